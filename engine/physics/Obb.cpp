/*
 * Tests two oriented boxes for overlap and computes a box's axis-aligned bounds. The overlap test
 * tries 15 axes: three face normals of each box, then nine edge cross products. The first axis
 * showing a gap ends it with false; passing all of them means overlap.
 */
#include "engine/physics/Obb.h"

#include <cmath>

namespace eng {

namespace {
// Absorbs the rounding of nearly parallel edges, whose cross product is close to zero.
constexpr float kParallelEpsilon = 1e-6f;
}  // namespace

bool Overlaps(const Obb& a, const Obb& b) {
    const glm::mat3 ua = glm::mat3_cast(a.rotation);
    const glm::mat3 ub = glm::mat3_cast(b.rotation);
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Component of b's axis j along a's axis i, reused by all three groups of axes below.
            r[i][j] = glm::dot(ua[i], ub[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, ua[0]), glm::dot(d, ua[1]), glm::dot(d, ua[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Unrotated unit cubes 1.2 apart on x are separated, as 1.2 exceeds 0.5 + 0.5; at 1.0 they
        // touch and pass.
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    // Edge-edge axes A_i x B_j.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cross product is not normalised: its length scales both sides of the comparison
            // equally.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

void Bounds(const Obb& box, Vec3& min, Vec3& max) {
    const glm::mat3 u = glm::mat3_cast(box.rotation);
    Vec3 extent(0);
    for (int axis = 0; axis < 3; ++axis) {
        // Half extents (1, 1, 1) turned 45 degrees about z give about (1.41, 1.41, 1).
        extent += glm::abs(u[axis]) * box.half[axis];
    }
    min = box.center - extent;
    max = box.center + extent;
}

}  // namespace eng
