/*
 * Checks clip playback from single tracks up to trigger-driven clips. The fixture builds a small
 * object tree and logs events and ends with their frame number, so tests can compare order and
 * timing exactly. Time moves only through loop.Step, in fixed frames, which makes each expected
 * value a matter of simple arithmetic on the playhead.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiFixture.h"

using eng::Animation;
using eng::AnimProperty;
using eng::KeyInterpolation;
using eng::WrapMode;
using uitest::UiWorld;
using uitest::Vec2;
using uitest::Vec3;

namespace {

struct SampleCase {
    KeyInterpolation interp;
    float time;
    float expected;
};

class TrackSampling : public testing::TestWithParam<SampleCase> {};

}  // namespace

TEST_P(TrackSampling, InterpolatesFromEachKeyToTheNext) {
    const SampleCase& c = GetParam();
    eng::AnimationTrack track;
    track.Key(1, 10.0f, c.interp).Key(0, 0.0f, c.interp).Key(2, 30.0f, c.interp);  // out of order on purpose
    EXPECT_NEAR(track.Sample(c.time).x, c.expected, 1e-4f);
}

// Times before the first key or after the last hold that key's value. Smooth follows t * t * (3 -
// 2t): t = 0.25 gives 0.15625, times 10 is 1.5625, and t = 0.75 gives 0.84375. Step keeps the old
// value until the next key's exact time, hence 0 at 0.99 and 10 at 1.0.
INSTANTIATE_TEST_SUITE_P(Table, TrackSampling,
                         testing::Values(SampleCase{KeyInterpolation::Linear, -1, 0},
                                         SampleCase{KeyInterpolation::Linear, 0.5f, 5},
                                         SampleCase{KeyInterpolation::Linear, 1.5f, 20},
                                         SampleCase{KeyInterpolation::Linear, 9, 30},
                                         SampleCase{KeyInterpolation::Smooth, 0.25f, 1.5625f},
                                         SampleCase{KeyInterpolation::Smooth, 0.5f, 5},
                                         SampleCase{KeyInterpolation::Smooth, 1.75f, 10 + 20 * 0.84375f},
                                         SampleCase{KeyInterpolation::Step, 0.99f, 0},
                                         SampleCase{KeyInterpolation::Step, 1.0f, 10},
                                         SampleCase{KeyInterpolation::Step, 1.5f, 10}));

namespace {

// An object "panel" with a child "content/icon", an Animation on the panel, stepped at 0.1 s frames.
class AnimationTest : public testing::Test {
protected:
    // Both listeners write to one log, so the order between a clip's events and its end can be
    // checked too.
    AnimationTest() {
        panel = &ui.Box("panel", {100, 100});
        auto& content = ui.Box("content", {100, 100}, {0, 0}, panel);
        icon = &ui.Box("icon", {50, 50}, {0, 0}, &content);
        iconImage = icon->Owner().AddComponent<eng::Image>();
        anim = panel->Owner().AddComponent<Animation>();
        anim->onEvent.AddListener([this](const std::string& clip, const std::string& ev) {
            log.push_back(clip + ":" + ev + "@" + std::to_string(ui.world.GetTime().FrameCount()));
        });
        anim->onEnd.AddListener([this](const std::string& clip) {
            log.push_back(clip + ":end@" + std::to_string(ui.world.GetTime().FrameCount()));
        });
    }
    // Must stay declared before loop, which is built from ui.world; members are initialised in
    // declaration order.
    UiWorld ui;
    eng::HeadlessLoop loop{ui.world, 0.1f};
    eng::RectTransform* panel = nullptr;
    eng::RectTransform* icon = nullptr;
    eng::Image* iconImage = nullptr;
    Animation* anim = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(AnimationTest, OnceClipSamplesTracksFiresEventsAndEnds) {
    auto clip = eng::MakeClip("Pop", 0.5f);
    clip->AddTrack("content/icon", AnimProperty::LocalScale).Key(0, Vec3(0)).Key(0.5f, Vec3(1));
    clip->AddTrack("", AnimProperty::AnchoredPosition)
        .Key(0, Vec3(0, -100, 0))
        .Key(0.5f, Vec3(0, 0, 0))
        .Mask(0b010);
    clip->AddEvent(0, "start");
    clip->AddEvent(0.25f, "middle");
    int fnCalls = 0;
    clip->AddEvent(0.5f, "last", [&](eng::SceneObject& o) {
        EXPECT_EQ(&o, &panel->Owner());
        ++fnCalls;
    });
    anim->AddClip(clip);
    // A nonzero x reveals whether the masked track writes more than y.
    panel->SetAnchoredPosition({30, 0});

    EXPECT_TRUE(anim->Play("Pop"));
    EXPECT_EQ(icon->LocalScale(), Vec3(0));                // first pose at once
    EXPECT_EQ(panel->AnchoredPosition(), Vec2(30, -100));  // x is outside the mask
    loop.Step(2);                                          // playhead 0.1 s, 0.2 s
    // The playhead is at 0.2 of 0.5 s, so the scale has covered 0.4 of its way.
    EXPECT_NEAR(icon->LocalScale().x, 0.4f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    loop.Step(3);  // ... 0.5 s
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(icon->LocalScale(), Vec3(1));
    EXPECT_EQ(panel->AnchoredPosition(), Vec2(30, 0));
    // Extra frames after the end show that nothing fires twice.
    loop.Step(3);
    // The event at time 0 fires in the first step. The one at 0.25 s lies between the playheads
    // 0.2 and 0.3, so it comes in frame 3. An event on the last instant still fires, and before
    // the end signal of the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Pop:start@1", "Pop:middle@3", "Pop:last@5", "Pop:end@5"}));
    EXPECT_EQ(fnCalls, 1);
}

TEST_F(AnimationTest, LoopClipRepeatsItsEventsAndNeverEnds) {
    auto clip = eng::MakeClip("Spin", 0.3f, WrapMode::Loop);
    clip->AddTrack("", AnimProperty::LocalRotation).Key(0, Vec3(0, 0, 0)).Key(0.3f, Vec3(0, 0, 90));
    clip->AddEvent(0.15f, "half");
    anim->AddClip(clip);
    anim->Play();
    // After three turns of 0.3 s, 0.1 s remains, a third of the clip, so the angle is 30 of 90
    // degrees. The event falls at 0.15, 0.45 and 0.75 s, reached in frames 2, 5 and 8; the next,
    // at 1.05 s, is not reached. No end entry may appear in the log.
    loop.Step(10);  // 1.0 s: 3 full turns and a third
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(panel->LocalEulerAngles().z, 30, 1e-2f);
    EXPECT_EQ(log, (std::vector<std::string>{"Spin:half@2", "Spin:half@5", "Spin:half@8"}));
}

TEST_F(AnimationTest, AlphaFillAndActiveTracks) {
    auto* group = panel->Owner().AddComponent<eng::CanvasGroup>();
    auto clip = eng::MakeClip("Show", 0.4f);
    clip->AddTrack("", AnimProperty::Alpha).Key(0, 0.0f).Key(0.4f, 1.0f);
    clip->AddTrack("content/icon", AnimProperty::Alpha).Key(0, 1.0f).Key(0.4f, 0.5f);
    clip->AddTrack("content/icon", AnimProperty::FillAmount).Key(0, 0.0f).Key(0.4f, 1.0f);
    // This track switches the icon's parent, which is why the checks ask for the icon's state in
    // the hierarchy.
    clip->AddTrack("content", AnimProperty::Active).Key(0, 0.0f).Key(0.2f, 1.0f);
    anim->AddClip(clip);
    anim->Play("Show");
    EXPECT_EQ(group->Alpha(), 0);  // the group, not the graphics, carries the panel's alpha
    EXPECT_FALSE(icon->Owner().ActiveInHierarchy());
    loop.Step(1);
    EXPECT_FALSE(icon->Owner().ActiveInHierarchy());
    // Now at 0.2 s: the second Active key is reached, and the 0.4 s tracks are halfway.
    loop.Step(1);
    EXPECT_TRUE(icon->Owner().ActiveInHierarchy());
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(iconImage->FillAmount(), 0.5f, 1e-4f);
    loop.Step(2);
    EXPECT_NEAR(iconImage->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(iconImage->FillAmount(), 1, 1e-4f);
}

TEST_F(AnimationTest, ScaledTimeStopsWithTheGameUnscaledKeepsGoing) {
    auto clip = eng::MakeClip("Move", 1.0f);
    clip->AddTrack("", AnimProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(100, 0, 0));
    anim->AddClip(clip);
    ui.world.GetTime().SetTimeScale(0);
    anim->Play("Move");
    loop.Step(5);
    EXPECT_EQ(panel->LocalPosition().x, 0);
    // Switched in the middle of playback: the five frozen frames must not be made up for, so 5 *
    // 0.1 s of the 1 s clip gives 50.
    anim->useUnscaledTime = true;
    loop.Step(5);
    EXPECT_NEAR(panel->LocalPosition().x, 50, 1e-3f);
}

// A callback on the last instant may stop and replay its own clip, the pattern ShakeTipItem relies
// on for its repeating hint.
TEST_F(AnimationTest, EndEventMayRestartTheClip) {
    auto clip = eng::MakeClip("Shake", 0.2f);
    clip->AddTrack("", AnimProperty::LocalPosition).Key(0, Vec3(0)).Key(0.2f, Vec3(10, 0, 0));
    bool shaking = true;
    int rounds = 0;
    clip->AddEvent(0.2f, "ShakeEnding", [&](eng::SceneObject&) {
        ++rounds;
        if (!shaking) return;
        anim->Stop("Shake");
        anim->Play("Shake");
    });
    anim->AddClip(clip);
    anim->Play("Shake");
    // One round takes two frames of 0.1 s, so six frames make three rounds.
    loop.Step(6);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(anim->IsPlaying("Shake"));
    // A restart from the callback must suppress the end signal. The search is case-sensitive, so
    // it matches the ":end@" entries but not the "ShakeEnding" ones.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& l) { return l.find("end") != std::string::npos; }));
    // The callback captured this flag by reference, so the fourth round returns early and the clip
    // finishes.
    shaking = false;
    loop.Step(2);
    EXPECT_EQ(rounds, 4);
    EXPECT_FALSE(anim->IsPlaying());
}

// An unknown clip makes Play fail, while an unknown path costs only its own track. Each mistake is
// expected in the log exactly once.
TEST_F(AnimationTest, BadNamesAndPathsAreReported) {
    LogCapture capture;
    auto clip = eng::MakeClip("Broken", 0.2f);
    clip->AddTrack("no/such/child", AnimProperty::LocalScale).Key(0, Vec3(3));
    clip->AddTrack("content", AnimProperty::LocalScale).Key(0, Vec3(2));
    anim->AddClip(clip);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(anim->Play("Broken"));
    EXPECT_EQ(icon->Parent()->LocalScale(), Vec3(2));  // the good track still plays
    EXPECT_EQ(capture.Count("no clip 'Missing'"), 1);
    EXPECT_EQ(capture.Count("no/such/child"), 1);
}

// Frames last 0.25 s here, so the show clip needs three of them and the hide clip two.
TEST(Animator, TriggersPlayTheirClips) {
    UiWorld ui;
    eng::HeadlessLoop loop(ui.world, 0.25f);
    auto& curtain = ui.Box("curtain", {1080, 1920});
    auto* group = curtain.Owner().AddComponent<eng::CanvasGroup>();
    auto* animator = curtain.Owner().AddComponent<eng::Animator>();
    auto show = eng::MakeClip("CurtainShow", 0.75f);
    show->AddTrack("", AnimProperty::Alpha).Key(0, 0.0f).Key(0.75f, 1.0f);
    auto hide = eng::MakeClip("CurtainHide", 0.5f);
    hide->AddTrack("", AnimProperty::Alpha).Key(0, 1.0f).Key(0.5f, 0.0f);
    animator->MapTrigger("Show", show);
    animator->MapTrigger("Hide", hide);
    std::vector<std::string> ended;
    animator->onEnd.AddListener([&](const std::string& clip) { ended.push_back(clip); });

    animator->SetTrigger("Show");
    loop.Step(1);
    // One frame is 0.25 of 0.75 s, a third of the fade.
    EXPECT_NEAR(group->Alpha(), 1.0f / 3, 1e-4f);
    loop.Step(3);
    EXPECT_NEAR(group->Alpha(), 1, 1e-5f);
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetTrigger("Hide");
    // The trigger takes effect at once, before any frame has run.
    EXPECT_EQ(animator->CurrentClip(), hide);
    loop.Step(1);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    animator->SetTrigger("Show");  // interrupts the hide
    loop.Step(4);
    EXPECT_NEAR(group->Alpha(), 1, 1e-5f);
    // Two completed shows are listed, but no hide: an interrupted clip does not report an end.
    EXPECT_EQ(ended, (std::vector<std::string>{"CurtainShow", "CurtainShow"}));

    LogCapture capture;
    animator->SetTrigger("Open");
    EXPECT_EQ(capture.Count("no trigger 'Open'"), 1);
    // An unknown trigger is logged and leaves the current clip in place.
    EXPECT_EQ(animator->CurrentClip(), show);
}
