/*
 * Keeps a registry of the enabled cameras and converts between world space and screen pixels.
 * Towards the screen, a point passes through the view matrix, the projection and the divide by w;
 * the way back unprojects two depths through a cached inverse to form a ray. The registry has no
 * lock, and All exposes the live vector, so enabling or disabling a camera while looping over it
 * invalidates the loop.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace eng {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::Main() {
    // With several tagged cameras, the one enabled earliest wins, as the registry is in enabling
    // order.
    for (Camera* c : Registry())
        if (c->GameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Vec2 Camera::ScreenSize() const {
    const Screen& s = GetWorld().GetService<Screen>();
    return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}

Mat4 Camera::ViewMatrix() const {
    // World -> camera space with x right, y up, z forward (no scale).
    const Transform& t = GetTransform();
    const Mat4 rot = glm::mat4_cast(glm::inverse(t.Rotation()));
    // translate multiplies on the right, so a point is first moved relative to the camera and then
    // rotated.
    return glm::translate(rot, -t.Position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearClip, farClip);
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 s = ScreenSize();
    // A screen of zero height gets aspect 1 instead of a division by zero.
    return ProjectionMatrix(s.y > 0 ? s.x / s.y : 1.0f);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec2 s = ScreenSize();
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * view;
    // In perspective clip.w is the depth, zero on the camera's own plane. Points behind keep a
    // negative w and come out mirrored, so callers must check the returned z.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const Vec3 ndc = Vec3(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * s.x, (ndc.y * 0.5f + 0.5f) * s.y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Ray r = ScreenPointToRay({screen.x, screen.y});
    // screen.z is the distance along the camera's forward axis, not along the ray.
    const Vec3 fwd = GetTransform().Forward();
    const float along = glm::dot(r.direction, fwd);
    return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

const Mat4& Camera::InverseViewProjection(const Mat4& viewProjection) const {
    // Bit for bit: the same bits give the same inverse, where == would let -0 pass for 0.
    if (!hasInverse_ || std::memcmp(&viewProjection, &inverseOf_, sizeof(Mat4)) != 0) {
        inverseOf_ = viewProjection;
        inverse_ = glm::inverse(viewProjection);
        hasInverse_ = true;
    }
    return inverse_;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec2 s = ScreenSize();
    const Vec2 ndc((screen.x / s.x) * 2 - 1, (screen.y / s.y) * 2 - 1);
    const Mat4& inv = InverseViewProjection(ProjectionMatrix() * ViewMatrix());
    // -1 and 1 are the near and far depths of the _NO projections above; a projection with another
    // depth range would need other values here.
    Vec4 nearP = inv * Vec4(ndc, -1, 1);
    Vec4 farP = inv * Vec4(ndc, 1, 1);
    nearP /= nearP.w;
    farP /= farP.w;
    Ray r;
    r.origin = Vec3(nearP);  // on the near plane
    r.direction = glm::normalize(Vec3(farP) - Vec3(nearP));
    return r;
}

}  // namespace eng
