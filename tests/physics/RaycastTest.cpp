/*
 * Checks Physics::Raycast against small scenes of boxes along +z: which collider is reported for a
 * layer mask and reach, how bodies with child colliders are named, whether scene changes count
 * without a step, and how malformed rays are refused. Rays start at the origin with a unit
 * direction, so a hit's distance equals its z.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "physics/PhysicsScene.h"

using namespace eng;
using physics_test::Scene;

namespace {

// Along +z from the origin: a trigger at 1, then boxes at 2 (layer 0), 4 (layer 8, a tile body 1 deep with
// its collider on a child) and 6 (layer 9, static). Each box is 1 deep, so its near face is 0.5 closer.
struct RayScene : Scene {
    RayScene() {
        SceneObject& zone = StaticBox("Zone", {0, 0, 1}, Vec3(1), 8);
        // The trigger shares layer 8 with the tile, so a ray masked to that layer meets it first
        // and must pass through.
        zone.GetComponent<BoxCollider>()->SetTrigger(true);
        StaticBox("Near", {0, 0, 2}, Vec3(1), 0);
        SceneObject& mid = Tile("Mid", {0, 0, 4}, 8);
        // Without this the tile would start to fall during the step below and leave its exact
        // position.
        Body(mid).SetUseGravity(false);
        StaticBox("Far", {0, 0, 6}, Vec3(1), 9);
        loop.Step();
    }
};

// Bit n of the mask selects layer n.
struct RayCase {
    const char* name;
    uint32_t mask;
    float maxDistance;
    const char* expected;  // object hit, or "" for none
    float distance;
};

class RaycastTable : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastTable, NearestHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RayScene scene;
    RaycastHit hit;
    const bool got = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, c.maxDistance, c.mask, hit);
    // A miss has no distance or collider to compare, so the case ends here.
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(got);
        return;
    }
    // Both checks stop the test on failure, because the collider is dereferenced afterwards.
    ASSERT_TRUE(got);
    ASSERT_NE(hit.collider, nullptr);
    // The tile's collider sits on its child: the hit names the collider's own object.
    EXPECT_EQ(hit.collider->GameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    // The normal points back towards the ray's origin, out of the near face.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

// The tile's near face is at 4 - 0.5 = 3.5, so a reach of 3.4 misses it and 3.6 hits it.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastTable,
    ::testing::Values(RayCase{"AllLayersNearestSolid", Physics::kAllLayers, 100, "Near", 1.5f},
                      RayCase{"TriggerOnLayerIgnored", 1u << 8, 100, "Collider", 3.5f},
                      RayCase{"OnlyFarLayer", 1u << 9, 100, "Far", 5.5f},
                      RayCase{"TwoLayersNearestOfThem", (1u << 8) | (1u << 9), 100, "Collider", 3.5f},
                      RayCase{"NoLayerMatches", 1u << 5, 100, "", 0}, RayCase{"ZeroMask", 0, 100, "", 0},
                      RayCase{"TooShort", 1u << 8, 3.4f, "", 0},
                      RayCase{"JustLongEnough", 1u << 8, 3.6f, "Collider", 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRaycast, PicksTheLayerOfTheChildHitInACompoundBody) {
    Scene scene;
    // One body, two boxes on children at different depths and layers.
    SceneObject& root = scene.world.CreateObject("Body");
    // A kinematic body is not moved by gravity, so the children keep their depths through the
    // step.
    root.AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject& front = scene.world.CreateObject("Front", &root.GetTransform());
    front.GetTransform().SetLocalPosition({0, 0, 2});
    front.SetLayer(3);
    front.AddComponent<BoxCollider>();
    SceneObject& back = scene.world.CreateObject("Back", &root.GetTransform());
    back.GetTransform().SetLocalPosition({0, 0, 5});
    back.SetLayer(4);
    back.AddComponent<BoxCollider>();
    scene.loop.Step();

    RaycastHit hit;
    // Front is nearer but on layer 3, so this mask looks past it to Back, whose near face is at 5
    // - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << 4, hit));
    EXPECT_EQ(hit.collider->GameObject().Name(), "Back");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->GameObject().Name(), "Front");
    // The hit names the child, while the body it belongs to is the one on the root.
    EXPECT_EQ(hit.collider->AttachedRigidbody(), root.GetComponent<Rigidbody>());
}

// No step runs anywhere in this test, so each query itself has to take in the creation, move,
// disabling or deactivation made just before it.
TEST(PhysicsRaycast, SeesChangesMadeSinceTheLastStep) {
    Scene scene;
    SceneObject& box = scene.StaticBox("Box", {0, 0, 2}, Vec3(1));
    RaycastHit hit;
    // Created this frame, before any step.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10, Physics::kAllLayers, hit));
    box.GetTransform().SetPosition({0, 0, 7});
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10, Physics::kAllLayers, hit));
    // The collider is enabled again first, so that the next miss can only come from the inactive
    // object.
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    box.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10, Physics::kAllLayers, hit));
}

TEST(PhysicsRaycast, RefusesABrokenRayWithALogLine) {
    Scene scene;
    scene.StaticBox("Box", {0, 0, 2}, Vec3(1));
    std::vector<std::string> lines;
    // The sink refers to the local vector, so the previous one is put back before the ASSERT
    // below, which could leave the function early.
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    RaycastHit hit;
    // A zero direction points nowhere and a NaN origin has no position; both return false with one
    // log line each.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 10, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, NAN, 0}, {0, 0, 1}}, 10, Physics::kAllLayers, hit));
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Raycast"), std::string::npos);
    // A refused ray leaves no collider in the hit.
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
