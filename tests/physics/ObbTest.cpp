/*
 * Checks the oriented box maths without a physics world: a table of box pairs goes through
 * Overlaps in both orders, and one turned box goes through Bounds. The pairs sit just on either
 * side of the contact distance, so a missing separating axis or a wrong extent changes a result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Obb.h"

using namespace eng;

namespace {

// An Obb lists its centre, rotation and half extents, so Vec3(0.5f) is a cube of side 1.
struct ObbCase {
    const char* name;
    Obb a;
    Obb b;
    bool overlap;
};

Quat Euler(float x, float y, float z) {
    return EulerToQuat({x, y, z});
}

class ObbTable : public ::testing::TestWithParam<ObbCase> {};

TEST_P(ObbTable, SeparatingAxes) {
    const ObbCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << "the test is symmetric";
}

// The real part comes first in this constructor.
const Quat kIdentity(1, 0, 0, 0);

// Boxes that only touch count as overlapping: half extents of 0.5 at a distance of 1. For the
// turned corner the limit is 0.5 + 0.707 = 1.207, so 1.2 overlaps and 1.25 does not. The crossed
// ridges meet at 1.414, between 1.35 and 1.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, ObbTable,
    ::testing::Values(
        ObbCase{"Inside", {{0, 0, 0}, kIdentity, Vec3(2)}, {{0.5f, 0, 0}, kIdentity, Vec3(0.1f)}, true},
        ObbCase{
            "ApartAlongX", {{0, 0, 0}, kIdentity, Vec3(0.5f)}, {{1.01f, 0, 0}, kIdentity, Vec3(0.5f)}, false},
        ObbCase{"Touching", {{0, 0, 0}, kIdentity, Vec3(0.5f)}, {{1, 0, 0}, kIdentity, Vec3(0.5f)}, true},
        // The corner of a box turned 45 degrees reaches further than its faces.
        ObbCase{"TurnedCornerReaches",
                {{0, 0, 0}, kIdentity, Vec3(0.5f)},
                {{1.2f, 0, 0}, Euler(0, 0, 45), Vec3(0.5f)},
                true},
        ObbCase{"TurnedCornerShort",
                {{0, 0, 0}, kIdentity, Vec3(0.5f)},
                {{1.25f, 0, 0}, Euler(0, 0, 45), Vec3(0.5f)},
                false},
        // Two cubes on edge, ridges crossing at right angles (z above, x below): only the edge-edge axis
        // separates them; the ridges meet at a height of 2 * 0.707.
        ObbCase{"CrossedRidgesApart",
                {{0, 0, 0}, Euler(0, 0, 45), Vec3(0.5f)},
                {{0, 1.5f, 0}, Euler(45, 0, 0), Vec3(0.5f)},
                false},
        ObbCase{"CrossedRidgesMeet",
                {{0, 0, 0}, Euler(0, 0, 45), Vec3(0.5f)},
                {{0, 1.35f, 0}, Euler(45, 0, 0), Vec3(0.5f)},
                true},
        ObbCase{"ZeroSizedPointInside",
                {{0, 0, 0}, kIdentity, Vec3(0.5f)},
                {{0.2f, 0.2f, 0.2f}, kIdentity, Vec3(0)},
                true},
        ObbCase{"ZeroSizedPointOutside",
                {{0, 0, 0}, kIdentity, Vec3(0.5f)},
                {{0.2f, 0.7f, 0.2f}, kIdentity, Vec3(0)},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning about y widens x and z from 1 to 1.414 and leaves y alone: x spans -0.414 to 2.414, y
// starts at 1 and z ends at 4.414.
TEST(PhysicsObb, BoundsOfATurnedBox) {
    Vec3 min, max;
    Bounds({{1, 2, 3}, EulerToQuat({0, 45, 0}), {1, 1, 1}}, min, max);
    const float r = std::sqrt(2.0f);
    EXPECT_NEAR(min.x, 1 - r, 1e-5f);
    EXPECT_NEAR(max.x, 1 + r, 1e-5f);
    EXPECT_NEAR(min.y, 1, 1e-5f);
    EXPECT_NEAR(max.z, 3 + r, 1e-5f);
}

}  // namespace
