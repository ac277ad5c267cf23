#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasWalkCache.h"

namespace eng {

class Camera;
class RectTransform;

// The root of an interface tree, on an object with a RectTransform. The canvas drives its root
// rectangle: its size is the screen size divided by the scale factor (from a CanvasScaler on the same
// object, or 1), so layouts anchored to the edges follow the screen.
//
// ScreenSpaceCamera: the root stands planeDistance in front of the UI camera, facing it, scaled so that
// it fills the camera's view; interface elements then have world positions that the camera's
// WorldToScreenPoint/ScreenToWorldPoint convert. Without a camera, or in ScreenSpaceOverlay mode,
// world units are screen pixels (origin bottom-left) and conversions take a null camera.
//
// Canvases draw in ascending sortingOrder (ties: the order they were enabled); later ones are on top.
// A Canvas below another canvas is drawn as part of that canvas (it does not sort on its own).
// Layout is refreshed at the start of every frame (the EventSystem) and before drawing; call
// UpdateLayout after changing the screen, camera or scaler to see the result at once.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    Camera* GetCamera() const { return camera_.Get(); }
    void SetCamera(Camera* camera);
    // The camera that converts between screen and this canvas: null means screen pixels.
    Camera* EventCamera() const;

    // Pixels per canvas unit (of the root canvas when this one is nested).
    float ScaleFactor() const;
    RectTransform* Rect() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();

    void UpdateLayout();
    // World point -> screen pixels (x, y after dividing by w; z is not a depth).
    Mat4 WorldToScreenMatrix() const;

    // Whether the pointer of the current World is over a raycast-target graphic (see EventSystem).
    static bool IsPointerOverUI();

    // The shape of this canvas's tree for CanvasWalker (kept until the world's structure changes).
    CanvasWalkCache& WalkCache() const { return walk_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Place(RectTransform& rect, const Vec3& position, const Quat& rotation, float scale);

    Ref<Camera> camera_;
    float scaleFactor_ = 1;
    bool warned_ = false;
    mutable CanvasWalkCache walk_;
};

}  // namespace eng
