/*
 * Casts a ray from a screen point onto the plane of an interface rectangle and expresses the hit
 * in the rectangle's own space. The containment test builds on the local conversion and that on
 * the world one, so a missed plane comes out of all three as false. Nothing is kept between calls.
 */
#include "engine/ui/RectUtility.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                     const Camera* camera, Vec3& world) {
    // With no camera the ray starts at the pixel on z = 0 and runs along +z, so screen and world x
    // and y coincide.
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{Vec3(screen, 0), Vec3(0, 0, 1)};
    const Vec3 normal = rect.Rotation() * Vec3(0, 0, 1);
    const float denom = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below explode; world is left
    // unwritten.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = glm::dot(rect.Position() - ray.origin, normal) / denom;
    // Without a camera the screen is a plane, not an eye: both sides count.
    if (camera && t < 0) return false;
    world = ray.At(t);
    return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                     const Camera* camera, Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = Vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen,
                                               const Camera* camera) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.Rect().Contains(local);
}

Vec2 RectUtility::WorldToScreenPoint(const Camera* camera, const Vec3& world) {
    return camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(world);
}

void RectUtility::RelativeBounds(const Transform& space, const RectTransform& rect, Vec3& min, Vec3& max) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    const Mat4 toSpace = space.WorldToLocal();
    // Starts inverted so that the first corner replaces both limits.
    min = Vec3(1e30f);
    max = Vec3(-1e30f);
    for (const Vec3& c : corners) {
        const Vec3 p(toSpace * Vec4(c, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

}  // namespace eng
