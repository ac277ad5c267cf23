#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics/PhysicsScene.h"

using namespace eng;
using physics_test::Scene;
using Log = std::vector<std::string>;

namespace {

// Writes "<self>+<other>(<other's tag>)" on enter and "-" on exit.
class TriggerLog : public Component {
public:
    explicit TriggerLog(Log& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { Write('+', other); }
    void OnTriggerExit(Collider& other) override { Write('-', other); }

private:
    void Write(char sign, Collider& other) {
        log_.push_back(GameObject().Name() + sign + other.GameObject().Name() + "(" +
                       other.GameObject().Tag() + ")");
    }
    Log& log_;
};

// A kinematic "Zone" body with a 4 x 4 x 4 trigger child "Volume"; tile "A" with its collider on a child
// "ColliderA"; box "B" with body and collider on one object. Everything is kinematic and placed by hand,
// as on the game's fixed layouts. Every object logs its trigger events.
struct TriggerScene : Scene {
    Log log;
    SceneObject* zone;
    SceneObject* volume;
    SceneObject* a;
    SceneObject* colliderA;
    SceneObject* b;

    TriggerScene() {
        zone = &world.CreateObject("Zone");
        zone->AddComponent<Rigidbody>()->SetKinematic(true);
        zone->AddComponent<TriggerLog>(log);
        volume = &world.CreateObject("Volume", &zone->GetTransform());
        volume->SetTag("Zone");
        volume->AddComponent<BoxCollider>(Vec3(4))->SetTrigger(true);
        volume->AddComponent<TriggerLog>(log);

        a = &world.CreateObject("A");
        a->GetTransform().SetPosition({10, 0, 0});
        a->AddComponent<Rigidbody>()->SetKinematic(true);
        a->AddComponent<TriggerLog>(log);
        colliderA = &world.CreateObject("ColliderA", &a->GetTransform());
        colliderA->SetTag("Tile");
        colliderA->AddComponent<BoxCollider>();
        colliderA->AddComponent<TriggerLog>(log);

        b = &DynamicBox("B", {20, 0, 0});
        b->SetTag("Tile");
        Body(*b).SetKinematic(true);
        b->AddComponent<TriggerLog>(log);
        Settle();
    }

    void Settle() { loop.Step(3); }  // at least one physics step
    Log Take() { return std::exchange(log, {}); }
};

TEST(PhysicsTrigger, EnterAndExitReachBothSidesInEnableOrder) {
    TriggerScene s;
    EXPECT_TRUE(s.Take().empty());

    s.b->GetTransform().SetPosition({1, 0, 0});
    s.a->GetTransform().SetPosition({-1, 0, 0});
    s.Settle();
    // A's collider was enabled before B's; per event: the trigger's object, its body's object, then the
    // other collider's object and its body's object. B is both, and hears each event once.
    EXPECT_EQ(s.Take(), (Log{"Volume+ColliderA(Tile)", "Zone+ColliderA(Tile)", "ColliderA+Volume(Zone)",
                             "A+Volume(Zone)", "Volume+B(Tile)", "Zone+B(Tile)", "B+Volume(Zone)"}));

    s.Settle();
    EXPECT_TRUE(s.Take().empty()) << "staying inside is not an event";

    // One leaves while the other comes back in the same step: exits go first.
    s.a->GetTransform().SetPosition({10, 0, 0});
    s.Settle();
    EXPECT_EQ(s.Take(), (Log{"Volume-ColliderA(Tile)", "Zone-ColliderA(Tile)", "ColliderA-Volume(Zone)",
                             "A-Volume(Zone)"}));
    s.b->GetTransform().SetPosition({20, 0, 0});
    s.a->GetTransform().SetPosition({0, 0, 0});
    s.Settle();
    EXPECT_EQ(s.Take(), (Log{"Volume-B(Tile)", "Zone-B(Tile)", "B-Volume(Zone)", "Volume+ColliderA(Tile)",
                             "Zone+ColliderA(Tile)", "ColliderA+Volume(Zone)", "A+Volume(Zone)"}));
}

TEST(PhysicsTrigger, IgnoresItsOwnBodyAndStaticPairs) {
    Scene scene;
    Log log;
    // A tile whose trigger child overlaps its own collider child.
    SceneObject& tile = scene.Tile("Tile", {0, 0, 0});
    scene.Body(tile).SetKinematic(true);
    SceneObject& own = scene.world.CreateObject("OwnTrigger", &tile.GetTransform());
    own.AddComponent<BoxCollider>(Vec3(2))->SetTrigger(true);
    own.AddComponent<TriggerLog>(log);
    // A static trigger over a static box.
    SceneObject& still = scene.StaticBox("StillTrigger", {10, 0, 0}, Vec3(2));
    still.GetComponent<BoxCollider>()->SetTrigger(true);
    still.AddComponent<TriggerLog>(log);
    scene.StaticBox("Block", {10, 0, 0}, Vec3(1));
    scene.loop.Step(3);
    EXPECT_TRUE(log.empty());

    // A body reaching the static trigger does count.
    SceneObject& visitor = scene.DynamicBox("Visitor", {10, 0, 0});
    scene.Body(visitor).SetKinematic(true);
    scene.loop.Step(3);
    EXPECT_EQ(log, (Log{"StillTrigger+Visitor(Untagged)"}));
}

enum class Leave {
    TriggerTurnedSolid,
    ColliderDisabled,
    ColliderObjectDeactivated,
    BodyDeactivated,
    BodyDestroyed,
    TriggerDisabled,
    TriggerDeactivated
};

struct LeaveCase {
    const char* name;
    Leave how;
    Log exits;     // logged at once (a destroy: by the end of the frame)
    bool returns;  // undoing it gives an enter again
};

class TriggerLeaveTable : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(TriggerLeaveTable, ExitIsSentWhileBothStillExist) {
    const LeaveCase& c = GetParam();
    TriggerScene s;
    s.a->GetTransform().SetPosition({0, 0, 0});
    s.Settle();
    s.Take();

    std::function<void()> back;
    switch (c.how) {
        case Leave::TriggerTurnedSolid:
            s.volume->GetComponent<BoxCollider>()->SetTrigger(false);
            back = [&] { s.volume->GetComponent<BoxCollider>()->SetTrigger(true); };
            break;
        case Leave::ColliderDisabled:
            s.colliderA->GetComponent<BoxCollider>()->SetEnabled(false);
            back = [&] { s.colliderA->GetComponent<BoxCollider>()->SetEnabled(true); };
            break;
        case Leave::ColliderObjectDeactivated:
            s.colliderA->SetActive(false);
            back = [&] { s.colliderA->SetActive(true); };
            break;
        case Leave::BodyDeactivated:
            s.a->SetActive(false);
            back = [&] { s.a->SetActive(true); };
            break;
        case Leave::BodyDestroyed:
            s.world.Destroy(s.a);
            s.loop.Step();
            break;
        case Leave::TriggerDisabled:
            s.volume->GetComponent<BoxCollider>()->SetEnabled(false);
            back = [&] { s.volume->GetComponent<BoxCollider>()->SetEnabled(true); };
            break;
        case Leave::TriggerDeactivated:
            s.volume->SetActive(false);
            back = [&] { s.volume->SetActive(true); };
            break;
    }
    EXPECT_EQ(s.Take(), c.exits);
    s.Settle();
    EXPECT_TRUE(s.Take().empty()) << "nothing further while it is gone";
    if (!c.returns) return;
    back();
    s.Settle();
    EXPECT_EQ(s.Take(), (Log{"Volume+ColliderA(Tile)", "Zone+ColliderA(Tile)", "ColliderA+Volume(Zone)",
                             "A+Volume(Zone)"}));
}

const Log kAllFour{"Volume-ColliderA(Tile)", "Zone-ColliderA(Tile)", "ColliderA-Volume(Zone)",
                   "A-Volume(Zone)"};

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerLeaveTable,
    ::testing::Values(LeaveCase{"TriggerTurnedSolid", Leave::TriggerTurnedSolid, kAllFour, true},
                      // The collider's own object stays active: its other components still hear it.
                      LeaveCase{"ColliderDisabled", Leave::ColliderDisabled, kAllFour, true},
                      // A switched-off object hears nothing; the side that stays does.
                      LeaveCase{"ColliderObjectDeactivated",
                                Leave::ColliderObjectDeactivated,
                                {"Volume-ColliderA(Tile)", "Zone-ColliderA(Tile)", "A-Volume(Zone)"},
                                true},
                      LeaveCase{"BodyDeactivated",
                                Leave::BodyDeactivated,
                                {"Volume-ColliderA(Tile)", "Zone-ColliderA(Tile)"},
                                true},
                      LeaveCase{"BodyDestroyed",
                                Leave::BodyDestroyed,
                                {"Volume-ColliderA(Tile)", "Zone-ColliderA(Tile)"},
                                false},
                      LeaveCase{"TriggerDisabled", Leave::TriggerDisabled, kAllFour, true},
                      LeaveCase{"TriggerDeactivated",
                                Leave::TriggerDeactivated,
                                {"Zone-ColliderA(Tile)", "ColliderA-Volume(Zone)", "A-Volume(Zone)"},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Disables another collider when it hears a given one enter.
class DisableOnEnter : public Component {
public:
    DisableOnEnter(std::string trigger, BoxCollider& victim, Log& log)
        : trigger_(std::move(trigger)), victim_(victim), log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back("+" + other.GameObject().Name());
        if (other.GameObject().Name() == trigger_) victim_.SetEnabled(false);
    }
    void OnTriggerExit(Collider& other) override { log_.push_back("-" + other.GameObject().Name()); }

private:
    std::string trigger_;
    BoxCollider& victim_;
    Log& log_;
};

TEST(PhysicsTrigger, ListenerSwitchingOffAPendingPairSkipsItsEnter) {
    TriggerScene s;
    Log heard;
    s.zone->AddComponent<DisableOnEnter>("ColliderA", *s.b->GetComponent<BoxCollider>(), heard);
    s.a->GetTransform().SetPosition({0, 0, 0});
    s.b->GetTransform().SetPosition({0, 0, 1});
    s.Settle();
    // B's enter was queued behind A's; B left before its turn, so it neither enters nor exits.
    EXPECT_EQ(heard, (Log{"+ColliderA"}));
    s.b->GetComponent<BoxCollider>()->SetEnabled(true);
    s.Settle();
    EXPECT_EQ(heard, (Log{"+ColliderA", "+B"}));
}

}  // namespace
