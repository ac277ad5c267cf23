#pragma once

#include "engine/core/Math.h"

namespace eng {

class Camera;

// Implemented by a component beside a graphic to narrow where the graphic catches the pointer. When
// it returns false the pointer passes through to whatever is drawn beneath. camera is the canvas's
// event camera (null: screen pixels are world units).
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vec2& screenPoint, const Camera* camera) const = 0;
};

}  // namespace eng
