/*
 * Checks a hint that shakes a button in repeated clips for as long as it is wanted. ShakeTip
 * stores the wish and starts a clip only when none is playing and the object is active. After
 * that, the event at the end of each shake decides whether another cycle follows. The tests
 * measure time in clip lengths, so they do not depend on how long the shake lasts.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/anim/Animation.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/ShakeTipItem.h"

namespace {

class ShakeTip : public widgettest::WidgetFixture {
protected:
    ShakeTip() {
        eng::SceneObject& button = world->CreateObjectWith<eng::RectTransform>("Prop1", &Root());
        item = HudWidgets::AttachShakeTip(button, "Prop1");
        anim = item->animation;
        // Counts finished shakes by the same end event that drives the repeat, so cycles shows how
        // often that decision was reached.
        anim->onEvent.AddListener([this](const std::string&, const std::string& e) {
            if (e == ShakeTipItem::kEndEvent) ++cycles;
        });
        length = anim->GetClip(item->showAni)->Length();
    }
    bool Shaking() const { return anim->IsPlaying(item->showAni); }

    ShakeTipItem* item = nullptr;
    eng::Animation* anim = nullptr;
    float length = 0;
    int cycles = 0;
};

TEST_F(ShakeTip, RepeatsWhileWantedAndStopsAtTheEndOfTheCycle) {
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(item->showAni, "Prop1_Shake");
    EXPECT_EQ(item->defaultAni, "Prop1_Default");
    item->ShakeTip(true);
    EXPECT_TRUE(Shaking());
    // After 3.5 lengths three shakes have ended and the fourth is halfway through, clear of any
    // cycle boundary.
    RunSeconds(length * 3.5);
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(Shaking());

    item->ShakeTip(false);  // mid-cycle: this shake runs out
    EXPECT_TRUE(Shaking());
    // 0.5 + 0.6 = 1.1 lengths into the fourth shake, just past its end.
    RunSeconds(length * 0.6);
    EXPECT_EQ(cycles, 4);
    EXPECT_FALSE(anim->IsPlaying());
    RunSeconds(length * 2);
    EXPECT_EQ(cycles, 4);
    EXPECT_NEAR(item->GetTransform().LocalEulerAngles().z, 0, 1e-3);  // at rest
}

TEST_F(ShakeTip, WantedAgainDuringTheLastCycleKeepsShaking) {
    item->ShakeTip(true);
    RunSeconds(length * 0.5);
    item->ShakeTip(false);
    item->ShakeTip(true);  // a clip plays: only the wish changes, the end event does the rest
    // 0.5 + 2 = 2.5 lengths in all, so two ends have passed and a third shake is under way.
    RunSeconds(length * 2);
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(cycles, 2);
}

TEST_F(ShakeTip, ARequestWhileTheRestingClipPlaysDoesNotStartTheShake) {
    // With nothing playing, an unwanted hint plays the resting clip, which then blocks the request
    // below.
    item->ShakeTip(false);
    EXPECT_TRUE(anim->IsPlaying(item->defaultAni));
    item->ShakeTip(true);
    EXPECT_TRUE(item->shaking);
    EXPECT_FALSE(Shaking());
    RunSeconds(length);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ShakeTip, AHiddenHintDoesNotPlay) {
    item->GameObject().SetActive(false);
    item->ShakeTip(true);
    EXPECT_TRUE(item->shaking);
    EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
