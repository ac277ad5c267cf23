/*
 * Checks a pointer that swings to and fro over four sectors and grants the prop it stops on. The
 * pointer moves by 3 each frame between -3 and 183, and the sector under it selects the reward.
 * The tests step the world until the pointer stands at a chosen angle, stop it with
 * SetMultiplier(false) and then call GetReward. That call raises the stock in DataMgr and, if a
 * RewardMgr exists, hands it the items to show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "WidgetFixture.h"
#include "game/meta/RewardMgr.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/MultiplierItem.h"

namespace {

class Wheel : public widgettest::WidgetFixture {
protected:
    Wheel() {
        item = HudWidgets::BuildMultiplier(*world, Root(), widgettest::Art());
        dialogs = world->CreateObject("RewardDialogs").AddComponent<RewardMgr>();
    }

    // Frames until the pointer stands at `angle`; false if it never does within two swings.
    bool RunTo(float angle) {
        // A full swing takes 124 steps, so 260 tries cover two of them. Comparing floats exactly
        // works because the angles are small whole numbers.
        for (int i = 0; i < 260; ++i) {
            if (item->currentAngle == angle) return true;
            Step();
        }
        return false;
    }
    static std::array<int, 4> Stock() {
        return {DataMgr::Prop1_Count(), DataMgr::Prop2_Count(), DataMgr::Prop3_Count(),
                DataMgr::Prop4_Count()};
    }

    MultiplierItem* item = nullptr;
    RewardMgr* dialogs = nullptr;  // no dialogs built: it keeps what it was asked to show
};

TEST_F(Wheel, AFullSwingSpendsItsStepsInTheSectorsByTheirWidth) {
    std::array<int, 4> steps{};
    float lo = 0, hi = 0;
    for (int i = 0; i < 124; ++i) {
        if (i > 0) Step();  // the first step is taken as the widget shows
        ++steps[item->currentReward];
        lo = std::min(lo, item->currentAngle);
        hi = std::max(hi, item->currentAngle);
        const eng::Quat expected = eng::EulerToQuat({0, 0, item->currentAngle});
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        ASSERT_NEAR(std::abs(glm::dot(item->pointer->LocalRotation(), expected)), 1.0f, 1e-5f);
    }
    // The turning points are met once and the other angles twice. The lowest sector has -3 once
    // and the 21 angles from 0 to 60 twice, which makes 43; the highest has 162 to 180 twice and
    // 183 once, which makes 15.
    EXPECT_EQ(steps, (std::array<int, 4>{43, 42, 24, 15}));
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 183);
    EXPECT_EQ(item->currentAngle, 0);  // back where it began, heading up
    EXPECT_EQ(item->currentDir, 1);
}

struct StopCase {
    float angle;
    int prop;
};

class WheelStop : public Wheel, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WheelStop, GrantsThePropUnderThePointer) {
    const StopCase c = GetParam();
    ASSERT_TRUE(RunTo(c.angle));
    item->SetMultiplier(false);  // the video's command stops the wheel first
    Step(10);
    EXPECT_EQ(item->currentAngle, c.angle);
    // Taken before GetReward, so that the expected stock is the old one plus a single prop.
    std::array<int, 4> expected = Stock();
    expected[c.prop - 1] += 1;

    item->GetReward();
    EXPECT_EQ(Stock(), expected);
    std::array<int, 4> items{};
    items[c.prop - 1] = 1;
    EXPECT_EQ(dialogs->reward_Param.items, items);
    // The stock has already risen at this point, so the dialog gets no callback that could grant
    // the prop again.
    EXPECT_FALSE(dialogs->reward_Param.callback_Confirm);
}

// The pairs 60 and 63, 123 and 126, and 159 and 162 are neighbouring stops on either side of a
// sector edge; -3 and 183 are the turning points.
INSTANTIATE_TEST_SUITE_P(Angles, WheelStop,
                         ::testing::Values(StopCase{-3, 4}, StopCase{0, 4}, StopCase{60, 4}, StopCase{63, 3},
                                           StopCase{123, 3}, StopCase{126, 2}, StopCase{159, 2},
                                           StopCase{162, 1}, StopCase{183, 1}));

TEST_F(Wheel, ShowingItAgainStartsTheSwingOver) {
    ASSERT_TRUE(RunTo(150));
    item->GameObject().SetActive(false);
    Step(5);
    EXPECT_EQ(item->currentAngle, 150);
    item->GameObject().SetActive(true);
    // No frame has run since the widget was shown: activation itself resets the angle and takes
    // the first step, from 0 to 3.
    EXPECT_EQ(item->currentAngle, 3);
    EXPECT_EQ(item->currentDir, 1);
}

TEST_F(Wheel, WithoutADialogTheStockStillRises) {
    world->Destroy(&dialogs->GameObject());
    Step();
    // With a live Instance the rest would not exercise the case without a dialog, so the test ends
    // here if one remains.
    ASSERT_EQ(RewardMgr::Instance, nullptr);
    ASSERT_TRUE(RunTo(30));
    item->SetMultiplier(false);
    item->GetReward();
    EXPECT_EQ(DataMgr::Prop4_Count(), 2);
}

}  // namespace
