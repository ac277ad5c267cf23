/*
 * Feeds pointer, key and wheel events to a world's input service and checks what is reported after
 * the world steps. What is fed between two steps shows on the next one, except that a release fed
 * together with its press waits one step more. Recorded events can be fed to a second world, frame
 * by frame, to get the same answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

class InputLatch : public ::testing::Test {
protected:
    eng::World world;
    // Must follow world: members are initialised in declaration order.
    eng::Input& in = world.GetService<eng::Input>();
    void Step() { world.Step(1.0f / 60.0f); }
};

TEST_F(InputLatch, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    in.FeedPointerDown({10, 20});
    in.FeedPointerUp({12, 22});
    Step();
    EXPECT_TRUE(in.PointerDown());
    EXPECT_FALSE(in.PointerUp());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), eng::Vec2(10, 20));
    Step();
    EXPECT_FALSE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), eng::Vec2(12, 22));
    Step();
    EXPECT_FALSE(in.PointerUp());
    EXPECT_TRUE(in.Idle());
}

TEST_F(InputLatch, KeysAndWheelLastOneFrame) {
    in.FeedKey(eng::Key::Escape);
    in.FeedWheel(1.5f);
    in.FeedWheel(-0.5f);
    Step();
    EXPECT_TRUE(in.KeyPressed(eng::Key::Escape));
    EXPECT_FALSE(in.KeyPressed(eng::Key::Delete));
    // Wheel feeds within one frame add up: 1.5 - 0.5 = 1.0.
    EXPECT_FLOAT_EQ(in.Wheel(), 1.0f);
    Step();
    EXPECT_FALSE(in.KeyPressed(eng::Key::Escape));
    EXPECT_FLOAT_EQ(in.Wheel(), 0);
}

TEST_F(InputLatch, RecordedEventsReplayedBeforeTheSameFramesRepeatTheFrames) {
    std::vector<std::vector<eng::InputEvent>> frames(1);
    in.SetRecorder([&](const eng::InputEvent& e) { frames.back().push_back(e); });
    const auto step = [&] {
        Step();
        // Opened only after the step, so that events recorded during a step stay with that step's
        // frame.
        frames.emplace_back();
    };
    in.FeedPointerDown({1, 1});
    in.FeedPointerMove({5, 5});
    in.FeedPointerUp({9, 9});
    step();
    step();
    step();
    ASSERT_EQ(frames[0].size(), 2u);  // down and move
    ASSERT_EQ(frames[1].size(), 1u);  // the release waited a frame

    eng::World again;
    eng::Input& replay = again.GetService<eng::Input>();
    std::vector<bool> downs, ups;
    for (size_t f = 0; f < 3; ++f) {
        // The release sits in frames[1], so it is fed before the second step and shows there.
        for (const eng::InputEvent& e : frames[f]) replay.Feed(e);
        again.Step(1.0f / 60.0f);
        downs.push_back(replay.PointerDown());
        ups.push_back(replay.PointerUp());
    }
    EXPECT_EQ(downs, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ups, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(replay.PointerPosition(), eng::Vec2(9, 9));
}

}  // namespace
