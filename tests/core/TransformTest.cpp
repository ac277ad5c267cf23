/*
 * Checks transform arithmetic in a left-handed, Y-up world: composing and inverting parent poses,
 * changing parents, and converting between Euler angles in degrees and quaternions. Poses are set
 * through one kind of coordinate, local or world, and read back through the other, so both
 * directions have to agree. Comparisons allow for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ParentingComposesAndInverts) {
    eng::World w;
    auto& parent = w.CreateObject("p");
    auto& child = w.CreateObject("c", &parent.GetTransform());
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The local point is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by (1, 2, 3),
    // giving (1, 2, 1). Any other order would give a different point.
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Yaw 90 turns +X into -Z in a left-handed, Y-up world.
    ExpectNear(child.GetTransform().Position(), {1, 2, 1});
    ExpectNear(parent.GetTransform().InverseTransformPoint(child.GetTransform().Position()), {1, 0, 0});
    // A world position has to be turned back through the parent's pose before it is stored; here
    // the local value becomes (-1, 1.5, 2).
    child.GetTransform().SetPosition({5, 5, 5});
    ExpectNear(child.GetTransform().Position(), {5, 5, 5});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
    eng::World w;
    auto& a = w.CreateObject("a");
    auto& b = w.CreateObject("b");
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({1, 1, 1});
    // With true the world position stays and the local one is worked out again, 1 - 10 = -9. With
    // false, further down, the local value stays and the object moves in the world, 10 + 1 = 11.
    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {1, 1, 1});
    ExpectNear(b.GetTransform().LocalPosition(), {-9, 1, 1});
    b.GetTransform().SetParent(nullptr, true);
    b.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetParent(&a.GetTransform(), false);
    ExpectNear(b.GetTransform().Position(), {11, 0, 0});
}

TEST(Transform, SetParentRefusesCycles) {
    eng::World w;
    auto& a = w.CreateObject("a");
    auto& b = w.CreateObject("b", &a.GetTransform());
    // The child can't become its parent's parent. The call leaves both links as they were, since a
    // walk up a ring of parents would never end.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

struct EulerCase {
    eng::Vec3 euler;
    eng::Vec3 forward;  // where +Z ends up
};

class EulerTable : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTable, RoundTripsAndRotates) {
    const auto& c = GetParam();
    const eng::Quat q = eng::EulerToQuat(c.euler);
    ExpectNear(q * eng::Vec3(0, 0, 1), c.forward);
    const eng::Quat back = eng::EulerToQuat(eng::QuatToEuler(q));
    // One rotation can have several sets of Euler angles, above all at a pitch of 90 degrees, so
    // quaternions are compared instead. q and -q are the same rotation, hence the absolute value.
    // This also covers roll, which the forward vector can't show.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
}

// For {30, 45, 60} the forward vector is (cos 30 * sin 45, -sin 30, cos 30 * cos 45). Roll turns
// about +Z first and so leaves it unchanged.
INSTANTIATE_TEST_SUITE_P(Transform, EulerTable,
                         ::testing::Values(EulerCase{{90, 0, 0}, {0, -1, 0}},  // camera looking down
                                           EulerCase{{0, 0, 0}, {0, 0, 1}},    // arcade camera
                                           EulerCase{{0, 0, 180}, {0, 0, 1}},  // a tile face down
                                           EulerCase{{0, 90, 0}, {1, 0, 0}},
                                           EulerCase{{0, -180, 0}, {0, 0, -1}},  // the mirrored hand
                                           EulerCase{{30, 45, 60}, {0.6124f, -0.5f, 0.6124f}},
                                           EulerCase{{-90, 0, 0}, {0, 1, 0}}));

TEST(Transform, EulerReadBackInRange) {
    const eng::Vec3 e = eng::QuatToEuler(eng::EulerToQuat({0, 0, 180}));
    EXPECT_NEAR(e.z, 180, 1e-3);
    // Angles read back are not negative here: -90 returns as 270.
    const eng::Vec3 n = eng::QuatToEuler(eng::EulerToQuat({0, -90, 0}));
    EXPECT_NEAR(n.y, 270, 1e-3);
}

}  // namespace
