/*
 * Measures how far a tap lies from a box's camera-facing side on the screen and checks by raycast
 * whether that side can be reached. FaceOf projects the side to a quad and finds its nearest
 * point; InSight then probes near that point and at the middle. Nearest runs the cheaper distance
 * test first, so rays are cast only for candidates that could win.
 */
#include "game/puzzle/TapAssist.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

eng::Vec2 ClosestOnSegment(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b) {
    const eng::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the point between a and b; an edge of zero length, which would divide by
    // zero, yields a.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

float Cross(const eng::Vec2& a, const eng::Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Whether p lies inside the convex quad (either winding).
bool InsideQuad(const std::array<eng::Vec2, 4>& q, const eng::Vec2& p) {
    int sign = 0;
    for (size_t i = 0; i < 4; ++i) {
        const float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
        // A point on an edge's line has no side, so taps exactly on the outline count as inside.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

}  // namespace

TapAssist::Face TapAssist::FaceOf(const eng::Transform& t, const eng::Vec3& half,
                                  const eng::Vec2& tap) const {
    Face f;
    const eng::Vec3 mid = t.Position();
    // The camera's ray through the box's centre, reversed, points from the box back to the camera.
    const eng::Vec3 toward = -camera_.ScreenPointToRay(eng::Vec2(camera_.WorldToScreenPoint(mid))).direction;
    // The side turned most towards the camera, as the unit axis of the box it faces along.
    eng::Vec3 axis(0);
    // Below any dot product of two unit vectors, so the first side tested is always taken.
    float facing = -2;
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            eng::Vec3 local(0);
            local[a] = s;
            const float d = glm::dot(glm::normalize(t.TransformDirection(local)), toward);
            if (d > facing) facing = d, axis = local;
        }
    // The face's four corners: the two other axes at their half extents.
    const int a = axis.x != 0 ? 0 : (axis.y != 0 ? 1 : 2);
    // The remaining axes in cyclic order: for a = 1, u is 2 and v is 0.
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    std::array<eng::Vec2, 4> quad;
    // The signs walk around the outline, so neighbouring indices share an edge; InsideQuad and the
    // edge loop below both rely on that order.
    const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        eng::Vec3 local = axis * half[a];
        local[u] = su[i] * half[u];
        local[v] = sv[i] * half[v];
        quad[i] = eng::Vec2(camera_.WorldToScreenPoint(t.TransformPoint(local)));
    }
    f.centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
    if (InsideQuad(quad, tap)) {
        f.closest = tap;
        return f;
    }
    f.distance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < 4; ++i) {
        const eng::Vec2 c = ClosestOnSegment(tap, quad[i], quad[(i + 1) % 4]);
        const float d = glm::length(c - tap);
        if (d < f.distance) f.distance = d, f.closest = c;
    }
    return f;
}

bool TapAssist::InSight(const eng::Transform& root, const Face& f) const {
    // Probes 15% of the way to the centre, because a ray exactly on the outline could slip past
    // the box: from x 100 towards 200 it aims at 115.
    return Reaches(root, f.closest + (f.centre - f.closest) * 0.15f) || Reaches(root, f.centre);
}

bool TapAssist::Reaches(const eng::Transform& root, const eng::Vec2& screen) const {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(camera_.ScreenPointToRay(screen), rayLength_, layerMask_, hit) ||
        !hit.collider)
        return false;
    const eng::Transform& struck = hit.collider->GetTransform();
    return struck.IsChildOf(&root);
}
