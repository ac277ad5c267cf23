#pragma once

#include "engine/core/Math.h"

namespace eng {

class BoxCollider;

// What a ray cast reached. The collider pointer is valid until that collider is disabled or destroyed.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

}  // namespace eng
