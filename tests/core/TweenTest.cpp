/*
 * Runs tweens on one scene object frame by frame and checks the values they have reached. Tests
 * start them through the static eng::Tweens calls and move time on with Step for single frames or
 * RunSeconds for longer spans. Timing, delay, time scale, control by id, removal with the target
 * and chaining are covered. The last parts check the ease curves alone and a tween made inside a
 * component's Update.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/SceneFixture.h"

namespace {

class Tweens : public SceneFixture {
protected:
    eng::SceneObject& obj = world->CreateObject("obj");
    eng::Transform& tr = obj.GetTransform();
};

TEST_F(Tweens, MoveTakesItsDurationAndCallsBackOnce) {
    int done = 0;
    eng::Tweens::Move(tr, {1, 2, 3}, 0.2f).OnComplete([&] { ++done; });
    // 0.2 s is 12 frames of 1/60 s, so after 11 the move is still under way and the twelfth ends
    // it.
    Step(11);
    EXPECT_EQ(done, 0);
    EXPECT_LT(tr.Position().x, 1.0f);
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(tr.Position().x, 1);
    EXPECT_FLOAT_EQ(tr.Position().z, 3);
    Step(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(eng::Tweens::Manager().Count(), 0u);
}

TEST_F(Tweens, SingleAxisMoveLeavesOtherAxes) {
    tr.SetPosition({5, 5, 5});
    eng::Tweens::MoveY(tr, 15, 0.1f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(tr.Position().x, 5);
    EXPECT_FLOAT_EQ(tr.Position().y, 15);
}

TEST_F(Tweens, DelayAndStartValueReadWhenDelayEnds) {
    eng::Tweens::Scale(tr, 2.0f, 0.1f).SetDelay(0.5f);
    // The checks fall at 0.55 s and 0.75 s. The tween starts at 0.5 s from scale 4, so it is first
    // about halfway to 2, and then past its end at 0.6 s.
    RunSeconds(0.3);
    tr.SetLocalScale(eng::Vec3(4));  // changed before the tween starts: it starts from here
    RunSeconds(0.25);
    EXPECT_GT(tr.LocalScale().x, 2.0f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 2.0f);
}

TEST_F(Tweens, UnscaledRunsAtTimeScaleZero) {
    world->GetTime().SetTimeScale(0);
    eng::Tweens::Scale(tr, 0.5f, 0.35f).SetUpdate(true);
    eng::Tweens::MoveX(tr, 9, 0.35f);
    // Both tweens would be over after 0.35 s; SetUpdate(true) lets the scaling run on, while the
    // plain move gets no time at time scale 0.
    RunSeconds(1);
    EXPECT_FLOAT_EQ(tr.LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(tr.Position().x, 0);
}

TEST_F(Tweens, RotateTakesShortestWay) {
    tr.SetEulerAngles({0, 350, 0});
    eng::Tweens::Rotate(tr, eng::Vec3(0, 10, 0), 1.0f).SetEase(eng::Ease::Linear);
    // One step and 0.5 s make 31 frames, so the 20 degree turn from 350 has gone about 10.3
    // degrees and just passed 0.
    Step();
    RunSeconds(0.5);
    const float y = tr.EulerAngles().y;
    EXPECT_TRUE(y < 1 || y > 359) << y;  // halfway is 0, not 180
}

TEST_F(Tweens, IdsPauseAndRestart) {
    float v = 0;
    // SetAutoKill(false) keeps the tween after it ends, so that Restart can still find it by its
    // id. After 31 of 60 frames v is about 5.17, inside the 0.2 tolerance.
    eng::Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 10, 1.0f)
        .SetId("bar")
        .SetEase(eng::Ease::Linear)
        .SetAutoKill(false);
    Step();
    RunSeconds(0.5);
    const float half = v;
    EXPECT_NEAR(half, 5, 0.2);
    eng::Tweens::Pause("bar");
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(v, half);
    eng::Tweens::Play("bar");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(v, 10);
    eng::Tweens::Restart("bar");
    Step();
    EXPECT_LT(v, 1);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(Tweens, KilledWithTargetWithoutCallback) {
    bool called = false;
    eng::Tweens::Move(tr, {1, 1, 1}, 0.2f).OnComplete([&] { called = true; });
    // The target goes before the 0.2 s are over, so its tween must leave the manager too, without
    // counting as completed.
    world->Destroy(&obj);
    RunSeconds(0.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(eng::Tweens::Manager().Count(), 0u);
}

TEST_F(Tweens, CallbackCanChainAnotherTween) {
    eng::Tweens::MoveX(tr, 1, 0.2f).OnComplete([this] { eng::Tweens::MoveX(tr, 3, 0.35f); });
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(tr.Position().x, 1);
    RunSeconds(0.36);
    EXPECT_FLOAT_EQ(tr.Position().x, 3);
}

TEST_F(Tweens, KillByTarget) {
    eng::Tweens::MoveX(tr, 1, 0.2f);
    eng::Tweens::Kill(obj);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(tr.Position().x, 0);
}

class EaseEnds : public ::testing::TestWithParam<eng::Ease> {};

TEST_P(EaseEnds, StartAtZeroEndAtOne) {
    EXPECT_FLOAT_EQ(eng::EaseValue(GetParam(), 0), 0);
    EXPECT_FLOAT_EQ(eng::EaseValue(GetParam(), 1), 1);
    // Catches a curve that reaches 1 only by a jump at the very end.
    EXPECT_NEAR(eng::EaseValue(GetParam(), 0.999f), 1, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Tweens, EaseEnds,
                         ::testing::Values(eng::Ease::Linear, eng::Ease::InSine, eng::Ease::OutSine,
                                           eng::Ease::InOutSine, eng::Ease::InQuad, eng::Ease::OutQuad,
                                           eng::Ease::InOutQuad, eng::Ease::InCubic, eng::Ease::OutCubic,
                                           eng::Ease::InOutCubic, eng::Ease::InQuart, eng::Ease::OutQuart,
                                           eng::Ease::InOutQuart, eng::Ease::InQuint, eng::Ease::OutQuint,
                                           eng::Ease::InOutQuint, eng::Ease::InExpo, eng::Ease::OutExpo,
                                           eng::Ease::InOutExpo, eng::Ease::InCirc, eng::Ease::OutCirc,
                                           eng::Ease::InOutCirc, eng::Ease::InBack, eng::Ease::OutBack,
                                           eng::Ease::InOutBack, eng::Ease::InElastic, eng::Ease::OutElastic,
                                           eng::Ease::InOutElastic, eng::Ease::InBounce, eng::Ease::OutBounce,
                                           eng::Ease::InOutBounce));

TEST(EaseShapes, BackCurvesOvershoot) {
    EXPECT_LT(eng::EaseValue(eng::Ease::InBack, 0.2f), 0);   // pulls back first
    EXPECT_GT(eng::EaseValue(eng::Ease::OutBack, 0.8f), 1);  // overshoots, then settles
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(eng::EaseValue(eng::Ease::OutQuad, 0.5f), 0.75f);
}

}  // namespace

namespace {

// A tween made during a frame's Update starts counting on the next frame.
class TweenOnUpdate : public eng::Component {
public:
    // Without this flag each Update would start another move.
    bool made = false;
    void Update() override {
        if (made) return;
        made = true;
        eng::Tweens::MoveX(GetTransform(), 1, 1.0f / 60.0f).SetEase(eng::Ease::Linear);
    }
};

TEST_F(Tweens, MadeDuringUpdateSkipsThatFrame) {
    obj.AddComponent<TweenOnUpdate>();
    Step();
    EXPECT_FLOAT_EQ(tr.Position().x, 0);
    // The move lasts one frame, so it ends here; had it counted the frame that made it, x would
    // have been 1 after the first step.
    Step();
    EXPECT_FLOAT_EQ(tr.Position().x, 1);
}

}  // namespace
