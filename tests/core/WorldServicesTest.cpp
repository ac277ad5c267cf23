/*
 * Checks that each World makes its own services on demand, hands back the same one when asked
 * again, and runs them in the order they were made. GetService makes a missing service, while
 * FindService gives null for it. Clock and Sound write to a shared list in the Input phase, which
 * shows the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/core/World.h"

namespace {

// Services are built with only a World, so they reach the test's list through this pointer. It is
// set while a WorldServices fixture lives, and a world with these services may step only then.
std::vector<std::string>* gRan = nullptr;

struct Clock : eng::Service {
    explicit Clock(eng::World&) {}
    void OnPhase(eng::FramePhase phase, eng::World&) override {
        if (phase == eng::FramePhase::Input) gRan->push_back("clock");
    }
    int ticks = 0;
};

// Needs a Clock, so its constructor makes one first.
struct Sound : eng::Service {
    explicit Sound(eng::World& w) : clock(w.GetService<Clock>()) {}
    void OnPhase(eng::FramePhase phase, eng::World&) override {
        if (phase == eng::FramePhase::Input) gRan->push_back("sound");
    }
    Clock& clock;
};

struct Unused : eng::Service {
    explicit Unused(eng::World&) {}
};

class WorldServices : public testing::Test {
protected:
    WorldServices() { gRan = &ran; }
    ~WorldServices() override { gRan = nullptr; }
    std::vector<std::string> ran;
};

TEST_F(WorldServices, EachWorldHasItsOwnAndFindsOnlyThoseItMade) {
    eng::World a;
    a.GetService<Clock>().ticks = 7;
    eng::World b;
    EXPECT_EQ(b.FindService<Clock>(), nullptr) << "a service of another world";
    EXPECT_EQ(b.GetService<Clock>().ticks, 0);
    EXPECT_NE(&a.GetService<Clock>(), &b.GetService<Clock>());
    EXPECT_EQ(a.FindService<Clock>()->ticks, 7);
    EXPECT_EQ(a.FindService<Unused>(), nullptr);
    EXPECT_EQ(&a.GetService<Clock>(), a.FindService<Clock>()) << "asked again, the same one";
}

TEST_F(WorldServices, OneMadeInsideAnothersConstructorIsFoundAndRunsFirst) {
    eng::World w;
    // Clock is made while Sound's constructor runs, so it is complete first and comes first in the
    // order.
    Sound& sound = w.GetService<Sound>();
    EXPECT_EQ(w.FindService<Clock>(), &sound.clock);
    EXPECT_EQ(w.FindService<Sound>(), &sound);
    w.Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"clock", "sound"}));
}

TEST_F(WorldServices, AWorldMadeAfterAnotherIsGoneStartsWithout) {
    {
        eng::World first;
        first.GetService<Clock>().ticks = 3;
    }
    // May sit at the address the first world had, so services kept by address alone would turn up
    // here.
    eng::World second;
    EXPECT_EQ(second.FindService<Clock>(), nullptr);
    EXPECT_EQ(second.GetService<Clock>().ticks, 0);
}

}  // namespace
