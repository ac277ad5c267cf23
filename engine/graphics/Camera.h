#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A camera looks along its transform's +Z with +Y up; +X is screen right (left-handed, Y up).
// Screen points are pixels with the origin at the bottom-left; z of a screen point is the distance in
// front of the camera. Cameras draw in ascending depth order.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0;
    bool clearColor = true;  // false: draw over what earlier cameras drew (clears depth only)
    Color background{0.1f, 0.1f, 0.12f, 1};
    uint32_t cullingMask = 0xffffffffu;

    // The enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main();
    static const std::vector<Camera*>& All();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ProjectionMatrix() const;  // at the current screen's aspect

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 ScreenSize() const;
    // The inverse of projection * view, kept for the matrix it was made from: the interface turns screen
    // points into rays many times a frame while the camera stands still.
    const Mat4& InverseViewProjection(const Mat4& viewProjection) const;

    mutable Mat4 inverseOf_{0}, inverse_{0};
    mutable bool hasInverse_ = false;
};

}  // namespace eng
