#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/flow/GamePopup.h"

namespace eng {
class Image;
class SceneObject;
class Transform;
}  // namespace eng

// One dialog panel: pops its body in and out and dims the screen behind it with its own backdrop
// (unless the dialog shares the popup manager's backdrop). Animations run on unscaled time, so a
// dialog opens while the game is frozen.
class PopupView : public eng::Component {
public:
    GAME_POPUP type = GAME_POPUP::NONE;
    float duration = 0.35f;
    eng::Image* fade = nullptr;         // the panel's own backdrop
    eng::SceneObject* mask = nullptr;   // optional input blocker while the panel animates
    eng::Transform* content = nullptr;  // the body that scales

    void Show(bool combined, std::function<void()> callback = {});
    void Hide(bool combined, std::function<void()> callback = {});
    // On or off at once, without animation.
    void SetActive(bool active);

private:
    void StopAnimations();
};
