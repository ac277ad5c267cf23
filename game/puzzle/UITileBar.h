#pragma once

#include "engine/core/Component.h"

namespace eng {
class Camera;
class SceneObject;
class Transform;
}  // namespace eng

// The screen overlay of the slot bar: the two unlock buttons of the seventh and eighth slot and the
// hand that points at the next one when the bar has one unit left.
class UITileBar : public eng::Component {
public:
    eng::SceneObject* obj_Slot7Reward = nullptr;
    eng::SceneObject* obj_Slot8Reward = nullptr;
    eng::Transform* obj_Slot7 = nullptr;  // 3D anchors
    eng::Transform* obj_Slot8 = nullptr;
    eng::Transform* obj_Bar = nullptr;
    eng::Camera* uiCamera = nullptr;
    eng::SceneObject* obj_SlotHand = nullptr;

    void Start() override;
    // The 3D slots move on screen when the window or the camera changes: follow them.
    void Update() override;

    void Init();
    void SlotReward();
    void ShowSlotHand();
    void HideSlotHand();

    // Puts the overlay pieces over their 3D anchors again (after a resize).
    void PlaceOverAnchors();
};
