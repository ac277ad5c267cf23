#pragma once

#include "engine/core/Component.h"

namespace eng {
class Image;
class Transform;
}  // namespace eng

// The pop-in of a panel that other code switches on directly: its body grows from nothing and its
// backdrop fades in, on scaled time. The rules panel of the tutorial starts the first guide step when
// its pop-in is over.
class PopupItem : public eng::Component {
public:
    float duration = 0.35f;
    eng::Transform* content = nullptr;  // default: the first image among the children
    eng::Image* mask = nullptr;         // default: the image on this object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Opened();
};
