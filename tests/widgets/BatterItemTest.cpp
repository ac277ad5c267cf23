/*
 * Checks the combo counter: quick melds score one point more each time up to five, a pause drops
 * the score back to one, and a freeze holds the count. Two named timers, a six-second lapse and a
 * thirty-second freeze, take turns on one bar. The fixture builds the item and starts it, Meld
 * plays one meld, and the tests let time run between melds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/BatterItem.h"

namespace {

class Combo : public widgettest::WidgetFixture {
protected:
    Combo() {
        item = HudWidgets::BuildBatter(*world, Root(), widgettest::Art());
        // Reset holds both timers and Init sets the lapse going, so the bar is already draining
        // when a test begins.
        item->Reset();
        item->Init();
        Step();
    }

    // One meld; the points it scored.
    int Meld() {
        // The stored score is a running total, so the gain is taken as a difference.
        const int before = DataMgr::Game_Scores();
        item->Battering();
        lines.push_back(item->text_AddEff->GetText());
        return DataMgr::Game_Scores() - before;
    }
    float Fill() const { return item->batter_Fill->FillAmount(); }
    const eng::Color& BarColor() const { return item->batter_Fill->GetColor(); }

    BatterItem* item = nullptr;
    std::vector<std::string> lines;
};

TEST_F(Combo, QuickMeldsClimbToFiveAndAPauseStartsAgain) {
    std::vector<int> points;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) RunSeconds(2);
        points.push_back(Meld());
    }
    EXPECT_EQ(points, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(lines, (std::vector<std::string>{"+1", "连击+2", "连击+3", "连击+4", "连击+5"}));
    EXPECT_EQ(DataMgr::Game_Scores(), 15);
    EXPECT_TRUE(item->ani_Scores->IsPlaying(HudWidgets::kScoreClip));

    RunSeconds(2);
    // The count stops at five, so a sixth quick meld adds 5 to 15.
    EXPECT_EQ(Meld(), 5);
    EXPECT_EQ(DataMgr::Game_Scores(), 20);

    // Longer than the six-second lapse.
    RunSeconds(7);
    EXPECT_EQ(Meld(), 1);
    EXPECT_EQ(lines.back(), "+1");
    EXPECT_EQ(DataMgr::Game_Scores(), 21);
}

TEST_F(Combo, EachMeldRefillsTheBarWhichDrainsOverSixSeconds) {
    RunSeconds(3);
    EXPECT_NEAR(Fill(), 0.5f, 0.03f);
    Meld();
    EXPECT_FLOAT_EQ(Fill(), 1);
    // 4.5 of 6 seconds gone leaves a quarter of the bar.
    RunSeconds(4.5);
    EXPECT_NEAR(Fill(), 0.25f, 0.03f);
    // Holds what the next meld will score, hence 2 after one meld.
    EXPECT_EQ(item->batter_Count, 2);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(item->batter_Count, 1);
    Meld();  // a finished timer is restarted by name, not lost
    EXPECT_FLOAT_EQ(Fill(), 1);
    RunSeconds(3);
    EXPECT_NEAR(Fill(), 0.5f, 0.03f);
}

TEST_F(Combo, FreezeHoldsTheComboForThirtySecondsThenTheLapseBarRestarts) {
    item->SetBatterState(true);  // prop 4
    EXPECT_TRUE(item->freezing);
    EXPECT_EQ(BarColor(), item->color_Disable);
    std::vector<int> points;
    for (int i = 0; i < 4; ++i) {
        points.push_back(Meld());
        RunSeconds(7);  // longer than a lapse
    }
    EXPECT_EQ(points, (std::vector<int>{1, 2, 3, 4}));
    // Four rounds of 7 s make 28 of 30.
    EXPECT_NEAR(Fill(), 1 - 28.0f / 30.0f, 0.03f);  // the freeze bar drains over 30 s
    EXPECT_TRUE(item->freezing);

    // At 30.5 s the freeze has been over for half a second.
    RunSeconds(2.5);
    EXPECT_FALSE(item->freezing);
    EXPECT_EQ(BarColor(), item->color_Normal);
    EXPECT_NEAR(Fill(), 1 - 0.5f / 6.0f, 0.03f);  // the lapse bar started full at the thaw
    EXPECT_EQ(Meld(), 5);
    RunSeconds(3);
    EXPECT_NEAR(Fill(), 0.5f, 0.03f);
    RunSeconds(3.5);
    EXPECT_EQ(Meld(), 1);
}

TEST_F(Combo, AnotherFreezeDuringAFreezeStartsThirtySecondsAgain) {
    item->SetBatterState(true);
    RunSeconds(20);
    item->SetBatterState(true);
    EXPECT_FLOAT_EQ(Fill(), 1);
    // 45 s after the first freeze, whose own end would have come at 30.
    RunSeconds(25);
    EXPECT_TRUE(item->freezing);
    RunSeconds(5.5);
    EXPECT_FALSE(item->freezing);
}

TEST_F(Combo, ResetHoldsBothTimersUntilPlayStarts) {
    Meld();
    Meld();
    item->SetBatterState(true);
    item->Reset();
    EXPECT_FALSE(item->freezing);
    EXPECT_EQ(item->batter_Count, 1);
    EXPECT_EQ(BarColor(), item->color_Normal);
    // Outlasts both timers, so one still running would show.
    RunSeconds(40);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FALSE(item->freezing);

    item->Init();
    RunSeconds(3);
    EXPECT_NEAR(Fill(), 0.5f, 0.03f);
}

TEST_F(Combo, ALevelAfterLevelKeepsOneTimerOfEachName) {
    for (int level = 0; level < 3; ++level) {
        item->Reset();
        item->Init();
    }
    Step();
    EXPECT_NE(eng::Tweens::Manager().Find(BatterItem::kBatterTimer), nullptr);
    EXPECT_NE(eng::Tweens::Manager().Find(BatterItem::kFreezeTimer), nullptr);
    // Three rounds must reuse the timers; adding new ones each time would leave six.
    EXPECT_EQ(eng::Tweens::Manager().Count(), 2u);
}

}  // namespace
