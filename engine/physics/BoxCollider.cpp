/*
 * Checks and stores a box's size and centre, then reports the change so a registered collider is
 * updated at the next sync. A rejected value changes nothing.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(const Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}
}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
    // One bad component rejects the whole vector. Zero is accepted, and NaN needs the Finite test
    // because NaN < 0 is false.
    if (!Finite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Error("BoxCollider: size must be finite and not negative, got " + Describe(size) + "; keeping " +
                   Describe(size_));
        return;
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    if (!Finite(center)) {
        Log::Error("BoxCollider: centre must be finite, got " + Describe(center) + "; keeping " +
                   Describe(center_));
        return;
    }
    center_ = center;
    ShapeChanged();
}

Obb BoxCollider::LocalBox() const {
    // Size (2, 4, 6) becomes half extents (1, 2, 3).
    return {center_, Quat(1, 0, 0, 0), size_ * 0.5f};
}

}  // namespace eng
