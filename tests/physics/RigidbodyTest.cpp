/*
 * Builds small headless scenes and checks rigid bodies and colliders against worked-out numbers:
 * how frames turn into fixed steps, what a push does to velocity, and when bodies sleep, wake,
 * rest or jump to a new place. A test sets up its own Scene, advances it through a frame loop and
 * reads the outcome back from transforms and bodies. Many expected values rest on a step of 0.02
 * s, boxes one unit high and a ground whose top is at zero. Where waking is the subject, the
 * bodies are first brought to sleep, since later motion would otherwise prove nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "physics/PhysicsScene.h"

using namespace eng;
using physics_test::Scene;

namespace {

// Frames and physics steps do not line up one to one, so this runs frames until the step counter
// moves. Time must be running: at a time scale of 0 no step ever comes and the loop would not end.
void StepPhysicsOnce(Scene& s) {
    const uint64_t before = s.Physics().StepCount();
    while (s.Physics().StepCount() == before) s.loop.Step();
}

// True only when no body in the whole scene is awake, so one restless body anywhere keeps it
// false.
bool Asleep(Scene& s) {
    return s.Physics().AwakeBodyCount() == 0;
}

// ---- Stepping ---------------------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    float timeScale;
    float frameSeconds;
    int frames;
    // At 0.02 s a step, 60 frames of 1/60 s make one second and 50 steps; a time scale of 0.5
    // halves that to 25. Three frames of a full second give 15 and not 150, so a single frame runs
    // at most five steps, or 0.1 s of game time.
    uint64_t steps;
};

class SteppingTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppingTable, FixedStepsOfScaledTime) {
    const StepCase& c = GetParam();
    Scene s;
    SceneObject& box = s.DynamicBox("Box", {0, 10, 0});
    s.world.GetTime().SetTimeScale(c.timeScale);
    // The frame length differs by case, so the test drives the world with a loop of its own and
    // leaves the scene's loop alone.
    HeadlessLoop loop(s.world, c.frameSeconds);
    loop.Step(c.frames);
    EXPECT_EQ(s.Physics().StepCount(), c.steps);
    if (c.steps == 0) {
        // Compared exactly, because without a step nothing may write to the transform, not even a
        // rounding error.
        EXPECT_EQ(Scene::Y(box), 10.0f) << "no step, no motion";
    } else {
        EXPECT_LT(Scene::Y(box), 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, SteppingTable,
                         ::testing::Values(StepCase{"Normal", 1, 1.0f / 60, 60, 50},
                                           StepCase{"Paused", 0, 1.0f / 60, 60, 0},
                                           StepCase{"HalfSpeed", 0.5f, 1.0f / 60, 60, 25},
                                           StepCase{"DoubleSpeed", 2, 1.0f / 60, 60, 100},
                                           // A stalled frame catches up a little, not for ever.
                                           StepCase{"LongFramesCapped", 1, 1.0f, 3, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsStepping, ResumesAfterAPause) {
    Scene s;
    SceneObject& box = s.DynamicBox("Box", {0, 10, 0});
    s.loop.Step(30);
    const float y = Scene::Y(box);
    s.world.GetTime().SetTimeScale(0);
    s.loop.Step(60);
    // Sixty frames at scale 0 must leave the height bit for bit the same. The later drop below y
    // then shows that the pause held the fall up without ending it.
    EXPECT_EQ(Scene::Y(box), y);
    s.world.GetTime().SetTimeScale(1);
    s.loop.Step(30);
    EXPECT_LT(Scene::Y(box), y);
}

// ---- Forces ----------------------------------------------------------------------------------------------

struct ForceCase {
    const char* name;
    ForceMode mode;
    // VelocityChange and Impulse act inside the call. Force and Acceleration are only gathered
    // there and show up with the next step, so their value here is 0.
    float expectedNow;        // x velocity right after the call
    float expectedAfterStep;  // x velocity after one step (linear damping 0.1 applied)
};

class ForceTable : public ::testing::TestWithParam<ForceCase> {};

// With a push of 10 on a mass of 2, VelocityChange gives 10 and Impulse 10 / 2 = 5. Over one step
// of 0.02 s, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration, which leaves the mass out, 10 *
// 0.02 = 0.2. After the step each is multiplied by kDamped.
TEST_P(ForceTable, ModesOnAMassOfTwo) {
    const ForceCase& c = GetParam();
    Scene s;
    SceneObject& box = s.DynamicBox("Box", {0, 10, 0});
    Rigidbody& body = Scene::Body(box);
    body.SetMass(2);
    body.SetUseGravity(false);
    body.AddForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(body.Velocity().x, c.expectedNow, 1e-5f);
    StepPhysicsOnce(s);
    // The tolerance is one percent of the expected value, so the 0.1 of a Force is held as tightly
    // as the 10 of a VelocityChange.
    EXPECT_NEAR(body.Velocity().x, c.expectedAfterStep, c.expectedAfterStep * 0.01f);
}

// Damping of 0.1 leaves 0.9 of the velocity after a second; spread over 50 steps that is the
// fiftieth root of 0.9 for one step.
constexpr float kDamped = 0.99789f;  // (1 - 0.1)^(1/50)

INSTANTIATE_TEST_SUITE_P(
    Physics, ForceTable,
    ::testing::Values(ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 10, 10 * kDamped},
                      ForceCase{"Impulse", ForceMode::Impulse, 5, 5 * kDamped},
                      ForceCase{"ForceOverAStep", ForceMode::Force, 0, 0.1f * kDamped},
                      ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 0, 0.2f * kDamped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRigidbody, KinematicAndInactiveBodiesIgnoreForces) {
    Scene s;
    SceneObject& box = s.DynamicBox("Box", {0, 10, 0});
    Rigidbody& body = Scene::Body(box);
    body.SetKinematic(true);
    body.AddForce({10, 0, 0}, ForceMode::VelocityChange);
    s.loop.Step(10);
    EXPECT_EQ(box.GetTransform().Position(), Vec3(0, 10, 0));
    box.SetActive(false);
    body.AddForce({10, 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(body.Velocity(), Vec3(0));
    // A body whose object is inactive reports itself as asleep, with zero velocity.
    EXPECT_TRUE(body.IsSleeping());
}

TEST(PhysicsRigidbody, RefusesBadNumbersWithALogLine) {
    Scene s;
    SceneObject& box = s.DynamicBox("Box", {0, 10, 0});
    std::vector<std::string> lines;
    // The sink writes into a local vector through a reference, so the previous sink has to be put
    // back before that vector goes out of scope.
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Scene::Body(box).SetMass(0);
    Scene::Body(box).SetMass(-3);
    Scene::Body(box).SetMass(NAN);
    box.GetComponent<BoxCollider>()->SetSize({1, -1, 1});
    Scene::Body(box).AddForce({INFINITY, 0, 0}, ForceMode::Impulse);
    Scene::Body(box).SetFriction(-0.1f);
    Scene::Body(box).SetFriction(1.5f);
    Scene::Body(box).SetFriction(NAN);
    Log::SetSink(previous);
    // Three masses, one box size, one force and three frictions are refused, with exactly one log
    // line for each of the eight calls. The getters below must still return the values from
    // before: friction 0.5, mass 1 and size 1.
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_EQ(Scene::Body(box).Friction(), 0.5f);
    EXPECT_NE(lines[0].find("'Box'"), std::string::npos) << lines[0];
    EXPECT_EQ(Scene::Body(box).Mass(), 1.0f);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->Size(), Vec3(1));
    s.loop.Step(10);
    EXPECT_TRUE(std::isfinite(Scene::Y(box)));
}

// A box pushed along the ground slides as far as its friction lets it: the smoother, the further.
TEST(PhysicsRigidbody, FrictionDecidesHowFarAPushedBoxSlides) {
    // Starting from 0, the first and roughest run only has to move forward at all; each later one
    // must slide more than half as far again as the run before.
    float last = 0;
    for (const float friction : {1.0f, 0.5f, 0.1f}) {
        Scene s;
        s.Ground();
        SceneObject& box = s.DynamicBox("Box", {0, 0.5f, 0});
        Scene::Body(box).SetFriction(friction);
        // Lets the box come to rest on the ground first, so that the slide starts from contact.
        s.loop.Step(30);
        Scene::Body(box).AddForce({4, 0, 0}, ForceMode::VelocityChange);
        s.loop.Step(180);
        const float x = box.GetTransform().Position().x;
        EXPECT_GT(x, last * 1.5f) << friction;
        last = x;
    }
}

// ---- Kinematic switch ------------------------------------------------------------------------------------

TEST(PhysicsRigidbody, KinematicSwitchOnARestingBody) {
    Scene s;
    s.Ground();
    SceneObject& bottom = s.DynamicBox("Bottom", {0, 0.5f, 0});
    SceneObject& top = s.DynamicBox("Top", {0, 1.5f, 0});
    // Both boxes must be asleep before the switch, so the checks that follow begin with a stack at
    // rest.
    ASSERT_TRUE(s.loop.RunUntil([&] { return Asleep(s); }, 10));

    // Held: it stays where it is, and so does what rests on it.
    Scene::Body(bottom).SetKinematic(true);
    const Vec3 held = bottom.GetTransform().Position();
    s.loop.RunSeconds(1);
    EXPECT_EQ(bottom.GetTransform().Position(), held);
    EXPECT_NEAR(Scene::Y(top), 1.5f, 0.02f);

    // Moved by the game: it follows its transform and carries the top box up.
    for (int i = 1; i <= 60; ++i) {
        // Sixty small lifts add up to one unit. The top box should ride along from 1.5 to 2.5,
        // with a short wait afterwards for the contact to calm down.
        bottom.GetTransform().SetPosition(held + Vec3(0, i / 60.0f, 0));
        s.loop.Step();
    }
    s.loop.RunSeconds(0.2);
    EXPECT_NEAR(Scene::Y(top), 2.5f, 0.05f);
    RaycastHit hit;
    // The lower box is now centred at 1.5 and the upper one at 2.5, so a ray along y = 1.5 can
    // only meet the lower one. A hit shows that queries see the collider where the transform moved
    // it.
    ASSERT_TRUE(Physics::Raycast(Ray{{3, 1.5f, 0}, {-1, 0, 0}}, 10, Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->GameObject(), &bottom);

    // Pulled out sideways: the top box drops to the ground.
    bottom.GetTransform().SetPosition(held + Vec3(3, 1, 0));
    s.loop.RunSeconds(2);
    EXPECT_NEAR(Scene::Y(top), 0.5f, 0.03f);

    // Dynamic again: it falls, from rest.
    Scene::Body(bottom).SetKinematic(false);
    // The moves made while it was kinematic must not turn into speed once it is dynamic again. It
    // therefore falls straight down and is still near x = 3 at the end.
    EXPECT_EQ(Scene::Body(bottom).Velocity(), Vec3(0));
    s.loop.RunSeconds(2);
    EXPECT_NEAR(Scene::Y(bottom), 0.5f, 0.03f);
    EXPECT_NEAR(bottom.GetTransform().Position().x, 3.0f, 0.05f);
}

// ---- Gravity ---------------------------------------------------------------------------------------------

TEST(PhysicsRigidbody, GravityChangeReachesSleepingBodies) {
    Scene s;
    s.Ground();
    SceneObject& resting = s.DynamicBox("Resting", {0, 0.5f, 0});
    SceneObject& floating = s.DynamicBox("Floating", {5, 3, 0});
    Scene::Body(floating).SetUseGravity(false);
    // Only the resting box has to be asleep here; the floating one is not waited for.
    ASSERT_TRUE(s.loop.RunUntil([&] { return Scene::Body(resting).IsSleeping(); }, 10));

    Physics::SetGravity({0, 10, 0});
    EXPECT_EQ(Physics::Gravity(), Vec3(0, 10, 0));
    s.loop.RunSeconds(0.5);
    EXPECT_TRUE(Scene::Body(resting).IsSleeping()) << "a change of gravity does not wake anything by itself";
    Scene::Body(resting).WakeUp();
    s.loop.RunSeconds(1);
    // Upward gravity of 10 for one second lifts the box by about 5 units from 0.5, well past the
    // limit of 3 even with damping.
    EXPECT_GT(Scene::Y(resting), 3.0f) << "it woke up under the new gravity";
    EXPECT_NEAR(Scene::Y(floating), 3.0f, 1e-4f) << "a body without gravity keeps floating";
    // Unlike a change of the global gravity, turning gravity on for a body needs no WakeUp call.
    // Half a second at 10 gives a rise of about 1.25, from 3 to roughly 4.25.
    Scene::Body(floating).SetUseGravity(true);
    s.loop.RunSeconds(0.5);
    EXPECT_GT(Scene::Y(floating), 3.5f);
}

// A body put to sleep as it is made (a pose laid back from a save) stays there until something wakes it,
// whether it was asleep before its first step or after.
TEST(PhysicsRigidbody, ABodyPutToSleepStaysWhereItIsUntilWoken) {
    // Sleep is asked for once before the body has taken part in any step and once after, as both
    // orders must hold the body still.
    for (const bool stepFirst : {false, true}) {
        SCOPED_TRACE(stepFirst ? "after a step" : "before its first step");
        Scene s;
        SceneObject& box = s.DynamicBox("Box", {0, 3, 0});
        if (stepFirst) StepPhysicsOnce(s);
        const float y = Scene::Y(box);
        Scene::Body(box).Sleep();
        s.loop.RunSeconds(1);
        EXPECT_TRUE(Scene::Body(box).IsSleeping());
        EXPECT_NEAR(Scene::Y(box), y, 1e-5f);
        Scene::Body(box).WakeUp();
        s.loop.RunSeconds(0.5);
        EXPECT_LT(Scene::Y(box), y - 0.5f);
    }
}

// ---- Removing a support ----------------------------------------------------------------------------------

enum class Removal { Deactivate, Destroy, DisableCollider, KinematicAway };

struct RemovalCase {
    const char* name;
    Removal how;
};

class SupportRemovalTable : public ::testing::TestWithParam<RemovalCase> {};

// The stack has to be fully asleep before the support goes: a sleeping top box that then drops to
// 0.5 can only have been woken by the removal.
TEST_P(SupportRemovalTable, WakesWhatRestedOnIt) {
    Scene s;
    s.Ground();
    SceneObject& bottom = s.DynamicBox("Bottom", {0, 0.5f, 0});
    SceneObject& top = s.DynamicBox("Top", {0, 1.5f, 0});
    ASSERT_TRUE(s.loop.RunUntil([&] { return Asleep(s); }, 10));
    ASSERT_NEAR(Scene::Y(top), 1.5f, 0.02f);

    switch (GetParam().how) {
        case Removal::Deactivate:
            bottom.SetActive(false);
            break;
        case Removal::Destroy:
            // The object is gone once the frames below have run, so from here on only the top box
            // may be read.
            s.world.Destroy(&bottom);
            break;
        case Removal::DisableCollider:
            bottom.GetComponent<BoxCollider>()->SetEnabled(false);
            break;
        case Removal::KinematicAway:
            // Made kinematic before it is moved, so the box stays at its new place, five units
            // aside and out of the way of the falling one.
            Scene::Body(bottom).SetKinematic(true);
            bottom.GetTransform().SetPosition({5, 0.5f, 0});
            break;
    }
    s.loop.RunSeconds(1.5);
    EXPECT_NEAR(Scene::Y(top), 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, SupportRemovalTable,
                         ::testing::Values(RemovalCase{"Deactivate", Removal::Deactivate},
                                           RemovalCase{"Destroy", Removal::Destroy},
                                           RemovalCase{"DisableCollider", Removal::DisableCollider},
                                           RemovalCase{"KinematicAway", Removal::KinematicAway}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Colliders scaled, offset, thin ----------------------------------------------------------------------

struct GrowCase {
    const char* name;
    float childHeight;  // the collider child's local y: off the body's origin it takes a compound shape
    // The body's origin settles where the collider touches the ground. Shrunk to a point, the
    // collider sits at origin + childHeight = 0, which gives 0 when centred and -0.25 when offset
    // by 0.25. At full size its centre rests at 0.25, which gives 0.25 and 0.
    float restingBefore;
    float restingAfter;
};

class GrowingChildTable : public ::testing::TestWithParam<GrowCase> {};

TEST_P(GrowingChildTable, LiftsItsBody) {
    const GrowCase& c = GetParam();
    Scene s;
    s.Ground();
    SceneObject& tile = s.Tile("Tile", {0, 1, 0});
    Transform& collider = *tile.GetTransform().Find("Collider");
    collider.SetLocalPosition({0, c.childHeight, 0});
    collider.SetLocalScale(Vec3(0));
    // Growth starts under a sleeping body, so the tile can only rise if a change of scale wakes
    // it.
    ASSERT_TRUE(s.loop.RunUntil([&] { return Scene::Body(tile).IsSleeping(); }, 10));
    EXPECT_NEAR(Scene::Y(tile), c.restingBefore, 0.01f) << "a zero-scale box is (almost) a point";

    for (int i = 1; i <= 60; ++i) {
        // Grows in sixty even parts, one a frame, so the contact pushes the tile up little by
        // little.
        collider.SetLocalScale(Vec3(i / 60.0f));
        s.loop.Step();
    }
    s.loop.RunSeconds(1);
    EXPECT_NEAR(Scene::Y(tile), c.restingAfter, 0.02f);
}

// The tile is 0.5 high.
INSTANTIATE_TEST_SUITE_P(Physics, GrowingChildTable,
                         ::testing::Values(GrowCase{"Centred", 0, 0, 0.25f},
                                           GrowCase{"Offset", 0.25f, -0.25f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsCollider, GrowingStaticColliderLiftsWhatRestsOnIt) {
    Scene s;
    // A riser standing on its base (its box centred half a unit up), squashed to a fifth of its height.
    SceneObject& riser = s.world.CreateObject("Riser");
    riser.AddComponent<BoxCollider>(Vec3(3, 1, 3), Vec3(0, 0.5f, 0));
    riser.GetTransform().SetLocalScale({1, 0.2f, 1});
    // The squashed riser is 0.2 high, so a unit box on it is centred at 0.2 + 0.5 = 0.7. At full
    // height the top is at 1 and the box ends at 1.5.
    SceneObject& box = s.DynamicBox("Box", {0, 0.7f, 0});
    ASSERT_TRUE(s.loop.RunUntil([&] { return Asleep(s); }, 10));
    ASSERT_NEAR(Scene::Y(box), 0.7f, 0.02f);
    for (int i = 1; i <= 60; ++i) {
        riser.GetTransform().SetLocalScale({1, 0.2f + 0.8f * i / 60.0f, 1});
        s.loop.Step();
    }
    s.loop.RunSeconds(1);
    EXPECT_NEAR(Scene::Y(box), 1.5f, 0.03f);
}

TEST(PhysicsCollider, OffsetChildrenMakeOneBody) {
    Scene s;
    s.Ground();
    // Two boxes 2 apart below a root: a dumbbell that lands level on both.
    SceneObject& root = s.world.CreateObject("Dumbbell");
    root.GetTransform().SetPosition({0, 3, 0});
    root.AddComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& end = s.world.CreateObject("End", &root.GetTransform());
        end.GetTransform().SetLocalPosition({x, -1, 0});
        end.AddComponent<BoxCollider>(Vec3(0.5f));
    }
    s.loop.RunSeconds(3);
    // The ends hang one unit below the root and are 0.25 from centre to face, so the root comes to
    // rest at 1.25.
    EXPECT_NEAR(Scene::Y(root), 1.25f, 0.02f);
    // A quaternion and its negative are the same rotation, so only the size of w matters: 1 means
    // no turn at all.
    EXPECT_NEAR(std::abs(root.GetTransform().Rotation().w), 1.0f, 1e-3f) << "it stays level";
    ASSERT_EQ(root.GetComponentsInChildren<BoxCollider>().size(), 2u);
    for (BoxCollider* c : root.GetComponentsInChildren<BoxCollider>()) {
        EXPECT_EQ(c->AttachedRigidbody(), root.GetComponent<Rigidbody>());
    }
}

TEST(PhysicsCollider, FastSmallBodyDoesNotTunnelThroughAThinFloor) {
    Scene s;
    // The top face lies exactly at zero (-0.025 + 0.025). Moving 2 units a step from 5, the pellet
    // would pass 3 and 1 and then be at -1, never touching a floor 0.05 thick unless the path
    // between steps is checked too.
    s.StaticBox("Floor", {0, -0.025f, 0}, {10, 0.05f, 10});
    SceneObject& pellet = s.DynamicBox("Pellet", {0, 5, 0}, Vec3(0.1f));
    Scene::Body(pellet).AddForce({0, -100, 0}, ForceMode::VelocityChange);  // 2 units a step
    s.loop.RunSeconds(1);
    EXPECT_GT(Scene::Y(pellet), 0.0f);
    EXPECT_LT(Scene::Y(pellet), 0.2f);
}

// ---- Activation ------------------------------------------------------------------------------------------

TEST(PhysicsRigidbody, MovingTheTransformTeleportsAndKeepsVelocity) {
    Scene s;
    SceneObject& box = s.DynamicBox("Box", {0, 5, 0});
    Rigidbody& body = Scene::Body(box);
    body.SetUseGravity(false);
    body.AddForce({2, 0, 0}, ForceMode::VelocityChange);
    s.loop.RunSeconds(0.5);
    const float vx = body.Velocity().x;
    ASSERT_GT(vx, 1.5f);
    box.GetTransform().SetPositionAndRotation({-10, 7, 0}, EulerToQuat({0, 90, 0}));
    StepPhysicsOnce(s);
    EXPECT_NEAR(body.Velocity().x, vx * kDamped, 1e-4f);
    // One step damps the velocity first and then moves the body by the damped value over 0.02 s.
    // With vx near 1.9 that is about 0.038 past the teleport target of -10.
    EXPECT_NEAR(box.GetTransform().Position().x, -10 + vx * kDamped * 0.02f, 1e-4f);
    EXPECT_NEAR(Scene::Y(box), 7.0f, 1e-4f);
    EXPECT_NEAR(box.GetTransform().EulerAngles().y, 90.0f, 0.01f);
}

TEST(PhysicsRigidbody, PooledBodyComesBackAtItsTransformAtRest) {
    Scene s;
    s.Ground();
    SceneObject& box = s.DynamicBox("Box", {0, 5, 0});
    Scene::Body(box).AddForce({3, 0, 0}, ForceMode::VelocityChange);
    s.loop.RunSeconds(0.3);
    ASSERT_GT(glm::length(Scene::Body(box).Velocity()), 1.0f);

    box.SetActive(false);
    EXPECT_FALSE(Scene::Body(box).InSimulation());
    // The ground has no part in this count, so with the only box switched off it drops to 0.
    EXPECT_EQ(s.Physics().BodyCount(), 0);
    s.loop.RunSeconds(0.5);
    box.GetTransform().SetPosition({-4, 3, 0});
    box.SetActive(true);
    EXPECT_EQ(Scene::Body(box).Velocity(), Vec3(0));
    RaycastHit hit;
    // No frame has run since the box was switched on, so a hit proves that activation itself puts
    // the body at its new transform. Centred at 3, its upper face is at 3.5.
    ASSERT_TRUE(Physics::Raycast(Ray{{-4, 10, 0}, {0, -1, 0}}, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->GameObject(), &box);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);

    s.loop.RunSeconds(2);
    EXPECT_NEAR(box.GetTransform().Position().x, -4.0f, 1e-3f) << "no velocity carried over";
    EXPECT_NEAR(Scene::Y(box), 0.5f, 0.03f);
    EXPECT_EQ(s.Physics().BodyCount(), 1);
}

// ---- Determinism -----------------------------------------------------------------------------------------

std::vector<float> PourAndSettle() {
    Scene s;
    s.Ground();
    for (int i = 0; i < 4; ++i) {
        const float a = i * 1.5707963f;
        // The walls stand a quarter turn apart, 3.5 from the middle. Even ones lie on the x axis
        // and are thin in x; odd ones lie on the z axis and are thin in z.
        s.StaticBox("Wall", {3.5f * std::cos(a), 2, 3.5f * std::sin(a)},
                    {i % 2 ? 7.5f : 0.5f, 4, i % 2 ? 0.5f : 7.5f});
    }
    s.Physics().SetGravity({0, -1, 0});
    std::vector<SceneObject*> tiles;
    float angle = 0;
    for (int i = 0; i < 40; ++i) {
        const float a = angle * 3.14f / 180;
        const Vec3 p(2 * std::cos(a), 1.5f + (i % 3), 2 * std::sin(a));
        SceneObject& tile = s.Tile("Tile", p);
        // Throws the tile outwards at twice its offset, so from a ring of radius 2 it leaves at 4
        // units a second, with a slight lift.
        Scene::Body(tile).AddForce(Vec3(p.x * 2, 1.5f, p.z * 2), ForceMode::VelocityChange);
        tiles.push_back(&tile);
        angle += 37;
        // One frame passes between tiles, so each new one enters a pile already in motion.
        s.loop.Step();
    }
    s.Physics().SetGravity({0, -10, 0});
    s.loop.RunSeconds(2);
    std::vector<float> out;
    for (SceneObject* t : tiles) {
        const Vec3 p = t->GetTransform().Position();
        const Quat q = t->GetTransform().Rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST(PhysicsDeterminism, TwoRunsAreBitIdentical) {
    const std::vector<float> first = PourAndSettle();
    const std::vector<float> second = PourAndSettle();
    ASSERT_EQ(first.size(), second.size());
    // Compares raw bytes, not values within a tolerance, so a difference in the last bit of one
    // float is enough to fail.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
