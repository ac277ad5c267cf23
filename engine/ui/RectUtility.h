#pragma once

#include "engine/core/Math.h"

namespace eng {

class Camera;
class RectTransform;
class Transform;

// Conversions between screen pixels (origin bottom-left) and interface rectangles. camera is the
// canvas's event camera (Canvas::EventCamera); null means world units are screen pixels.
class RectUtility {
public:
    // The point on the rectangle's plane under the screen point, in the rectangle's local space (the
    // same space as RectTransform::Rect). False when the plane is edge-on or behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                   const Camera* camera, Vec2& local);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                   const Camera* camera, Vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen,
                                             const Camera* camera);
    static Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);
    // The axis-aligned bounds of rect's corners in the local space of `space` (a cut-out in a mask).
    static void RelativeBounds(const Transform& space, const RectTransform& rect, Vec3& min, Vec3& max);
};

}  // namespace eng
