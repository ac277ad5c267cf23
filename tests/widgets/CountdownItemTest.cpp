/*
 * Drives a countdown widget built on a headless canvas and checks what it shows for a given
 * starting time and time left. Init sets the starting time and from it three star thresholds.
 * UpdateTime then derives the star count, the marker objects, the text and the bar fill from the
 * seconds passed in. Init must come first, because the later results are measured against the
 * starting time it stores.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/CountdownItem.h"

namespace {

class Countdown : public widgettest::WidgetFixture {
protected:
    Countdown() { item = HudWidgets::BuildCountdown(*world, Root(), widgettest::Art()); }

    // Counts the active markers and also checks that they have no gaps. While the markers fill
    // from index 0, n equals i at each active one. With only 0 and 2 active, n is 1 at i = 2 and
    // the expectation fails, though the count is still returned.
    int MarkersShown() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            if (!item->obj_Stars[i]->ActiveSelf()) continue;
            EXPECT_EQ(n, i) << "markers show from the first up";
            ++n;
        }
        return n;
    }

    CountdownItem* item = nullptr;
};

struct StarCase {
    int start;
    int left;
    int stars;
};

class CountdownStars : public Countdown, public ::testing::WithParamInterface<StarCase> {};

TEST_P(CountdownStars, FollowTheQuartersOfTheStartingTimeLeft) {
    const StarCase c = GetParam();
    item->Init(c.start);
    item->UpdateTime(c.left);
    EXPECT_EQ(item->stars, c.stars);
    EXPECT_EQ(MarkersShown(), c.stars);
}

// Each threshold is tested on the value itself and one second below, since reaching a threshold
// still earns its star: 90 of 120 gives three, 89 gives two. The 510 rows cover a start that does
// not divide by four, where 382.5 is cut to 382.
INSTANTIATE_TEST_SUITE_P(Thresholds, CountdownStars,
                         ::testing::Values(StarCase{120, 120, 3}, StarCase{120, 90, 3}, StarCase{120, 89, 2},
                                           StarCase{120, 60, 2}, StarCase{120, 59, 1}, StarCase{120, 30, 1},
                                           StarCase{120, 29, 0}, StarCase{120, 0, 0}, StarCase{510, 382, 3},
                                           StarCase{510, 381, 2}, StarCase{510, 255, 2},
                                           StarCase{510, 254, 1}, StarCase{510, 127, 1},
                                           StarCase{510, 126, 0}));

TEST_F(Countdown, ThresholdsAreTruncatedQuarters) {
    item->Init(510);
    EXPECT_EQ(item->timing1, 127);
    EXPECT_EQ(item->timing2, 255);
    EXPECT_EQ(item->timing3, 382);
}

TEST_F(Countdown, TimeTextAndBarFollowTheSecondsLeft) {
    item->Init(510);
    EXPECT_EQ(item->text_Timer->GetText(), "08:30");
    EXPECT_FLOAT_EQ(item->img_TimeFill->FillAmount(), 1);
    EXPECT_TRUE(item->ani_Timer->IsPlaying(CountdownItem::kNormalClip));
    // 425 is 7 * 60 + 5, so both fields of the text need their leading zero.
    item->UpdateTime(425);
    EXPECT_EQ(item->text_Timer->GetText(), "07:05");
    EXPECT_FLOAT_EQ(item->img_TimeFill->FillAmount(), 425.0f / 510.0f);
}

TEST_F(Countdown, StarsComeBackWhenBonusTimeLiftsTheClock) {
    item->Init(120);
    // Counts down a second at a time through 90, 60 and 30, so the markers go out one after
    // another before the clock is lifted.
    for (int t = 120; t >= 25; --t) item->UpdateTime(t);
    EXPECT_EQ(item->stars, 0);
    EXPECT_EQ(MarkersShown(), 0);
    // 85 lies between the thresholds 60 and 90, so two stars return and not three.
    item->UpdateTime(25 + 60);  // +60 s from prop 3 or a revive
    EXPECT_EQ(item->stars, 2);
    EXPECT_EQ(MarkersShown(), 2);
}

TEST_F(Countdown, ANewLevelStartsWithThreeStarsAndAFullBar) {
    item->Init(120);
    item->UpdateTime(10);
    // Init runs again on a used widget, so it has to undo the zero-star state and replace the old
    // thresholds: 300 * 3 / 4 is 225.
    item->Init(300);
    EXPECT_EQ(item->stars, 3);
    EXPECT_EQ(MarkersShown(), 3);
    EXPECT_FLOAT_EQ(item->img_TimeFill->FillAmount(), 1);
    EXPECT_EQ(item->timing3, 225);
}

TEST_F(Countdown, ABadStartingTimeIsLoggedAndCannotDivideByZero) {
    item->Init(0);
    EXPECT_TRUE(LoggedError("倒计时的初始时间无效: 0"));
    // Zero over zero in floating point would be NaN, which EXPECT_FLOAT_EQ does not accept, so
    // this also shows that the division is avoided.
    item->UpdateTime(0);
    EXPECT_FLOAT_EQ(item->img_TimeFill->FillAmount(), 0);
}

}  // namespace
