#pragma once

#include "engine/core/Math.h"

namespace eng {

// An oriented box: centre, rotation and half extents (all in one frame, usually the world).
struct Obb {
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 half{0.5f};

    bool operator==(const Obb&) const = default;
};

// Separating-axis test; boxes that only touch count as overlapping.
bool Overlaps(const Obb& a, const Obb& b);
// Axis-aligned bounds of the box.
void Bounds(const Obb& box, Vec3& min, Vec3& max);

}  // namespace eng
