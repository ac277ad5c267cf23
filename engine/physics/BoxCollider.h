#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A box collider: `size` (full extents, default 1 x 1 x 1) around `center`, in the object's space.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0)) {
        SetSize(size);
        SetCenter(center);
    }

    const Vec3& Size() const { return size_; }
    // Negative or non-finite sizes are refused with a log line; the old size stays.
    void SetSize(const Vec3& size);
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    Obb LocalBox() const override;

private:
    Vec3 size_{1};
    Vec3 center_{0};
};

}  // namespace eng
