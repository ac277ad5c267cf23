#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/flow/AccessMgr.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One row of the accessibility section: a button showing the option's value in words, tinted when the
// option is on. Follows the option while it shows (the words follow the language by themselves).
class AccessRowItem : public eng::Component {
public:
    ACCESS_OPTION option = ACCESS_OPTION::TAP_ASSIST;
    eng::Text* value = nullptr;
    eng::Image* valueImage = nullptr;
    eng::Color onColour{0.3f, 0.74f, 0.36f, 1};
    eng::Color offColour{0.64f, 0.66f, 0.68f, 1};

    void OnEnable() override;
    void Update() override;
    void Refresh();

private:
    int shownValue_ = -1;
};
