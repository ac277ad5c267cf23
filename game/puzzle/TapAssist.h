#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

// Finds the piece a tap that just missed was meant for: the one whose visible top face comes nearest
// the tap on the screen, within a radius in screen pixels. A piece is a box (its root transform and
// half extents); its top face is the side turned most towards the camera, and it counts only where
// the tap ray would reach it (a piece hidden under others is never chosen).
class TapAssist {
public:
    TapAssist(const eng::Camera& camera, float rayLength, uint32_t layerMask)
        : camera_(camera), rayLength_(rayLength), layerMask_(layerMask) {}

    // The nearest of the candidates that `eligible` accepts, or null; `half` gives a candidate's half
    // extents. Allocates nothing.
    template <class T, class Eligible, class Half>
    T* Nearest(const std::vector<T*>& candidates, const eng::Vec2& tap, float radius, Eligible eligible,
               Half half) const {
        T* best = nullptr;
        float bestDistance = radius;
        if (radius <= 0) return nullptr;
        for (T* c : candidates) {
            if (!c || !c->GameObject().ActiveInHierarchy() || !eligible(*c)) continue;
            const eng::Transform& root = c->GetTransform();
            Face f = FaceOf(root, half(*c), tap);
            if (f.distance > bestDistance || (best && f.distance == bestDistance)) continue;
            if (!InSight(root, f)) continue;
            best = c;
            bestDistance = f.distance;
        }
        return best;
    }

    // The top face of a box on the screen, measured from a tap: the distance (0 inside), the point of
    // the face nearest the tap and the face's middle.
    struct Face {
        float distance = 0;
        eng::Vec2 closest{0}, centre{0};
    };
    Face FaceOf(const eng::Transform& root, const eng::Vec3& half, const eng::Vec2& tap) const;

private:
    // The part of the face nearest the tap is in sight: just inside its edge, or its middle when the
    // near edge is hidden.
    bool InSight(const eng::Transform& root, const Face& f) const;
    bool Reaches(const eng::Transform& root, const eng::Vec2& screen) const;

    const eng::Camera& camera_;
    float rayLength_;
    uint32_t layerMask_;
};
