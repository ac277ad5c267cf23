/*
 * Tests coroutine tasks owned by a component: how long waits last in frames, and what ends a task
 * early. Runner's coroutines record the frame number after each wait, and the tests start them,
 * advance the world and compare the recorded frames. Frames are counted from 1, the number seen
 * during the first Step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/SceneFixture.h"

namespace {

// Runs the task under test and records the frame of each resumption.
class Runner : public eng::Component {
public:
    std::vector<uint64_t> marks;

    // The coroutine keeps its own copy of the argument but only a pointer to the Runner, so it
    // must not be resumed after the Runner is gone.
    eng::Task Realtime(double s) {
        co_await eng::WaitRealtime{s};
        Mark();
    }
    eng::Task Scaled(double s) {
        co_await eng::WaitSeconds{s};
        Mark();
    }
    eng::Task Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await eng::NextFrame{};
            Mark();
        }
    }
    eng::Task ZeroWaits() {
        for (int i = 0; i < 3; ++i) {
            co_await eng::WaitRealtime{0};
            Mark();
        }
    }
    eng::Task StopsItself() {
        co_await eng::NextFrame{};
        Mark();
        // A coroutine can't be destroyed while it runs, so the stop takes effect once it suspends
        // at the next co_await.
        StopTask(selfId);
        co_await eng::NextFrame{};
        Mark();  // never reached
    }
    eng::TaskId selfId = 0;

private:
    void Mark() { marks.push_back(GetWorld().GetTime().FrameCount()); }
};

class Tasks : public SceneFixture {
protected:
    // This initialiser runs after the base fixture's constructor, so the world must already exist
    // by then.
    Runner* runner = world->CreateObject("runner").AddComponent<Runner>();
};

TEST_F(Tasks, ShortRealtimeWaitLastsAtLeastOneFrame) {
    // 0.015 s is shorter than a frame of about 0.0167 s, yet the wait neither ends inside
    // StartTask nor takes a second frame.
    runner->StartTask(runner->Realtime(0.015));
    EXPECT_TRUE(runner->marks.empty());
    Step();
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{1}));
}

TEST_F(Tasks, ZeroWaitsResumeOncePerFrame) {
    runner->StartTask(runner->ZeroWaits());
    // A zero wait still gives up the rest of the frame, so three of them take three frames instead
    // of finishing in one.
    Step(3);
    EXPECT_EQ(runner->marks, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(Tasks, ScaledWaitFreezesAtTimeScaleZeroRealtimeDoesNot) {
    world->GetTime().SetTimeScale(0);
    runner->StartTask(runner->Scaled(0.1));
    runner->StartTask(runner->Realtime(0.1));
    RunSeconds(1.0);
    ASSERT_EQ(runner->marks.size(), 1u);  // only the real-time wait ended
    EXPECT_EQ(runner->marks[0], 6u);      // 0.1 s at 60 frames per second
    world->GetTime().SetTimeScale(1);
    // The frozen wait still has its full 0.1 s to go.
    RunSeconds(0.1);
    EXPECT_EQ(runner->marks.size(), 2u);
}

TEST_F(Tasks, ScaledWaitFollowsTimeScale) {
    world->GetTime().SetTimeScale(0.5f);
    runner->StartTask(runner->Scaled(0.5));
    // At half speed, 0.5 s of scaled time takes 1 s of real time: 0.9 s is too short and 1.1 s is
    // enough.
    RunSeconds(0.9);
    EXPECT_TRUE(runner->marks.empty());
    RunSeconds(0.2);
    EXPECT_EQ(runner->marks.size(), 1u);
}

TEST_F(Tasks, StopByIdAndByDeactivation) {
    const eng::TaskId id = runner->StartTask(runner->Frames(10));
    Step(2);
    EXPECT_TRUE(runner->IsTaskRunning(id));
    runner->StopTask(id);
    EXPECT_FALSE(runner->IsTaskRunning(id));
    Step(2);
    EXPECT_EQ(runner->marks.size(), 2u);

    runner->StartTask(runner->Frames(10));
    Step();
    runner->GameObject().SetActive(false);
    // Deactivation ends the task for good. Switching the object back on doesn't resume it, so the
    // count stays at the third mark.
    runner->GameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(runner->marks.size(), 3u);
    EXPECT_EQ(world->Tasks().Count(), 0u);
}

TEST_F(Tasks, StoppedWithDestroyedOwner) {
    runner->StartTask(runner->Frames(10));
    world->Destroy(&runner->GameObject());
    // The runner is destroyed during these steps, so only the world may be asked afterwards.
    Step(3);
    EXPECT_EQ(world->Tasks().Count(), 0u);
}

TEST_F(Tasks, TaskMayStopItselfWhileRunning) {
    // The id is stored before the first Step, so it is in place when the task resumes and stops
    // itself.
    runner->selfId = runner->StartTask(runner->StopsItself());
    Step(3);
    EXPECT_EQ(runner->marks.size(), 1u);
    EXPECT_EQ(world->Tasks().Count(), 0u);
}

TEST_F(Tasks, InactiveComponentCannotStartTasks) {
    runner->GameObject().SetActive(false);
    // Zero is the id that means no task was started.
    EXPECT_EQ(runner->StartTask(runner->Frames(1)), 0u);
}

}  // namespace
