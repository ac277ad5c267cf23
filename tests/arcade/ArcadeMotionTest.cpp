/*
 * Checks that the reduced motion option stills the arcade clock's animations without hiding its
 * hurried look, by running the same clock with the option on and then off.
 */
#include <gtest/gtest.h>

#include "arcade/ArcadeFixture.h"
#include "engine/anim/Animation.h"
#include "game/arcade/ArcadeCountdown.h"
#include "game/flow/AccessMgr.h"

namespace {

class ArcadeMotion : public ArcadeFixture {};

// With reduced motion the clock neither ticks nor throbs, and the hurried clock still shows its red
// plate; without, both looks move.
TEST_F(ArcadeMotion, TheClockStandsStillButStillTurnsRed) {
    ASSERT_TRUE(StartArcade(2));
    ASSERT_NE(Game().arcadeTimer, nullptr);
    ArcadeCountdown& clock = *Game().arcadeTimer;
    ASSERT_NE(clock.ani_Timer, nullptr);
    eng::Transform* hurry = clock.GetTransform().Find("Hurry");
    ASSERT_NE(hurry, nullptr);

    AccessMgr::Instance->Set(ACCESS_OPTION::REDUCED_MOTION, 1);
    clock.Init(60);
    EXPECT_FALSE(clock.ani_Timer->IsPlaying(ArcadeCountdown::kNormalClip));
    // Ten seconds is within the hurried range, which begins at 15.
    clock.UpdateTime(10);
    RunSeconds(0.3);
    EXPECT_TRUE(hurry->Owner().ActiveSelf());
    EXPECT_FALSE(clock.ani_Timer->IsPlaying(ArcadeCountdown::kLastClip));
    // A throb would have moved the scale off 1.
    EXPECT_FLOAT_EQ(clock.GetTransform().LocalScale().x, 1);

    AccessMgr::Instance->Set(ACCESS_OPTION::REDUCED_MOTION, 0);
    // Starts the clock afresh at a calm time, so that the next update has to turn it hurried under
    // the new setting.
    clock.Init(60);
    clock.UpdateTime(10);
    EXPECT_TRUE(clock.ani_Timer->IsPlaying(ArcadeCountdown::kLastClip));
    RunSeconds(0.1);
    EXPECT_TRUE(hurry->Owner().ActiveSelf());
}

}  // namespace
