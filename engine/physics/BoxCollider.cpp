#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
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
    return {center_, Quat(1, 0, 0, 0), size_ * 0.5f};
}

}  // namespace eng
