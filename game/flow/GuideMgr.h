#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace eng
class GuideMask;

// The first-launch tutorial: a mask that lets touches through one rectangle and a hand that points at
// the next thing to press (the rules' continue button, then the nine tutorial tiles).
class GuideMgr : public eng::Component {
public:
    static GuideMgr* Instance;
    static bool Guiding;

    eng::RectTransform* rect_Touched = nullptr;
    eng::RectTransform* rect_Continue = nullptr;
    std::array<eng::RectTransform*, 4> rect_Props{};  // rect_Prop1 .. rect_Prop4
    eng::RectTransform* rect_Used = nullptr;
    GuideMask* mask = nullptr;
    eng::Transform* hand = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Camera* camera = nullptr;
    eng::SceneObject* obj_Tips = nullptr;
    eng::Text* text_Tips = nullptr;
    int index = 0;
    eng::Vec3 offset{0};
    // Scene tuning: the hand's move from a button's corner point, so its finger rests on the button's
    // edge and leaves the caption readable.
    eng::Vec3 buttonOffset{0};
    std::array<eng::Vec3, 4> corners{};

    void Awake() override;
    void OnDestroy() override;

    void ShowGuide(int i);
    void HideGuide();
    void ShowGuideTips(const std::string& tips);
    void HideGuideTips();
    void SetMaskColor(const eng::Color& color);
    eng::Vec3 GetScreenPos(int tileIndex);
    eng::Vec3 GetCornerScreenPos(const eng::RectTransform& rt);

private:
    void PointAt(eng::RectTransform* target);
};
