#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

// Shortcuts to the PhysicsWorld of World::Current().
class Physics {
public:
    // Closest non-trigger hit within maxDistance on the layers of layerMask (bit 1 << layer);
    // false (and hit untouched) when nothing is hit or there is no current World.
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);

    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
};

}  // namespace eng
