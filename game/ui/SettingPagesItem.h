#pragma once

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

// The settings popup's two pages: the general one and the accessibility section, each with its title.
// The popup always opens on the general page.
class SettingPagesItem : public eng::Component {
public:
    eng::SceneObject* general = nullptr;
    eng::SceneObject* access = nullptr;
    eng::Text* title = nullptr;

    void OnEnable() override;
    void ShowAccess(bool on);
    bool AccessShowing() const;
};
