/*
 * Sizes and places the root rectangle of an interface tree and converts its world points to screen
 * pixels. UpdateLayout derives the scale factor from the screen, sets the rectangle's size from
 * it, then places it in pixels or in front of the camera. Nested canvases do no layout of their
 * own: camera, render mode and scale factor are looked up on the outermost canvas.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Canvas::SetCamera(Camera* camera) {
    // While inactive only the camera is stored; OnEnable does the layout later.
    camera_ = camera;
    if (IsActiveAndEnabled()) UpdateLayout();
}

Camera* Canvas::EventCamera() const {
    // The cast is needed because RootCanvas is not const; nothing is modified.
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->camera_.Get();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return root->scaleFactor_;
}

RectTransform* Canvas::Rect() const {
    return GameObject().TransformAs<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

// Does not stop at the first canvas above but keeps the last one found, which is the outermost.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->Owner().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::Place(RectTransform& rect, const Vec3& position, const Quat& rotation, float scale) {
    // Only on a change: moving the root marks the whole interface tree for recomputation.
    if (rect.Position() != position || rect.Rotation() != rotation)
        rect.SetPositionAndRotation(position, rotation);
    if (rect.LocalScale() != Vec3(scale)) rect.SetLocalScale(Vec3(scale));
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    RectTransform* rect = Rect();
    if (!rect) {
        // Layout runs again and again, so the error is logged once per canvas.
        if (!warned_)
            Log::Error("Canvas on '" + GameObject().Name() + "' needs a RectTransform; it lays out nothing");
        warned_ = true;
        return;
    }
    const Screen& screen = GetWorld().GetService<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ComputeScale(w, h) : 1.0f;
    // The centred pivot matters because Place is given the centre of the screen or view.
    rect->SetPivot(Vec2(0.5f));
    // For a 1920 x 1080 screen and a factor of 1.5 the rectangle is 1280 x 720 units; scaled by
    // 1.5 in the overlay case, it covers the screen again.
    rect->SetSizeDelta(Vec2(w, h) / scaleFactor_);

    const Camera* cam = EventCamera();
    if (!cam) {
        Place(*rect, {w * 0.5f, h * 0.5f, 0}, Quat(1, 0, 0, 0), scaleFactor_);
        return;
    }
    const Transform& camT = cam->GetTransform();
    // Height of the view at planeDistance. A perspective view grows with distance; an orthographic
    // one does not.
    const float viewHeight = cam->orthographic
                                 ? 2 * cam->orthographicSize
                                 : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * kDegToRad);
    Place(*rect, camT.Position() + camT.Forward() * planeDistance, camT.Rotation(),
          viewHeight * scaleFactor_ / h);
}

Mat4 Canvas::WorldToScreenMatrix() const {
    const Screen& screen = GetWorld().GetService<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    const Camera* cam = EventCamera();
    if (!cam) return Mat4(1);
    // Maps -1..1 to 0..w and 0..h: at w = 1920, x = -0.5 becomes 480. The offset is multiplied by
    // the point's w, so it comes out right after the division.
    Mat4 toPixels = glm::translate(Mat4(1), Vec3(w * 0.5f, h * 0.5f, 0));
    toPixels = glm::scale(toPixels, Vec3(w * 0.5f, h * 0.5f, 1));
    return toPixels * cam->ProjectionMatrix(w / h) * cam->ViewMatrix();
}

bool Canvas::IsPointerOverUI() {
    World* world = World::Current();
    return world && world->GetService<EventSystem>().IsPointerOverUI();
}

void Canvas::OnEnable() {
    GetWorld().GetService<EventSystem>().Register(this);
    // Lays out at once, so the rectangle is right before the next refresh.
    UpdateLayout();
}

void Canvas::OnDisable() {
    // Looks the service up by pointer, as there may be none to unregister from.
    if (auto* events = GetWorld().FindService<EventSystem>()) events->Unregister(this);
}

}  // namespace eng
