#include "game/puzzle/TapAssist.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/puzzle/TileItem.h"

namespace {

eng::Vec2 ClosestOnSegment(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b) {
    const eng::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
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
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

}  // namespace

float TapAssist::FaceDistance(const TileItem& tile, const eng::Vec2& tap, eng::Vec2& closest,
                              eng::Vec2& centre) const {
    const eng::Transform& t = tile.GetTransform();
    const eng::Vec3 half = (tile.colliderCom ? tile.colliderCom->Size() : eng::Vec3(1)) * 0.5f;
    const eng::Vec3 mid = t.Position();
    const eng::Vec3 toward = -camera_.ScreenPointToRay(eng::Vec2(camera_.WorldToScreenPoint(mid))).direction;
    // The side turned most towards the camera, as the unit axis of the tile it faces along.
    eng::Vec3 axis(0);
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
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    std::array<eng::Vec2, 4> quad;
    const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        eng::Vec3 local = axis * half[a];
        local[u] = su[i] * half[u];
        local[v] = sv[i] * half[v];
        quad[i] = eng::Vec2(camera_.WorldToScreenPoint(t.TransformPoint(local)));
    }
    centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
    if (InsideQuad(quad, tap)) {
        closest = tap;
        return 0;
    }
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < 4; ++i) {
        const eng::Vec2 c = ClosestOnSegment(tap, quad[i], quad[(i + 1) % 4]);
        const float d = glm::length(c - tap);
        if (d < nearest) nearest = d, closest = c;
    }
    return nearest;
}

bool TapAssist::Reaches(const TileItem& tile, const eng::Vec2& screen) const {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(camera_.ScreenPointToRay(screen), rayLength_, layerMask_, hit) ||
        !hit.collider)
        return false;
    return hit.collider->GameObject().GetComponentInParent<TileItem>() == &tile;
}

TileItem* TapAssist::Nearest(const std::vector<TileItem*>& candidates, const eng::Vec2& tap,
                             float radius) const {
    if (radius <= 0) return nullptr;
    TileItem* best = nullptr;
    float bestDistance = radius;
    for (TileItem* c : candidates) {
        if (!c || c->state > TILE_STATE::HIGHLIGHT || !c->GameObject().ActiveInHierarchy()) continue;
        eng::Vec2 closest, centre;
        const float d = FaceDistance(*c, tap, closest, centre);
        if (d > bestDistance || (best && d == bestDistance)) continue;
        // The part of the face nearest the tap must be in sight: just inside its edge, or its middle
        // when the near edge is hidden. Rays only for faces nearer than the best so far.
        const eng::Vec2 inside = closest + (centre - closest) * 0.15f;
        if (!Reaches(*c, inside) && !Reaches(*c, centre)) continue;
        best = c;
        bestDistance = d;
    }
    return best;
}
