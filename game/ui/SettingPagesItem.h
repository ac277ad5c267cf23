#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

// The settings popup's two pages: the general one and the accessibility section. The popup always
// opens on the general page.
class SettingPagesItem : public eng::Component {
public:
    eng::SceneObject* general = nullptr;
    eng::SceneObject* access = nullptr;
    eng::Text* title = nullptr;
    std::string generalTitle;
    // Labels of the section's own buttons, by their text key.
    struct Label {
        eng::Text* text;
        const char* key;
    };
    std::vector<Label> labels;

    void OnEnable() override;
    void ShowAccess(bool on);
    bool AccessShowing() const;
};
