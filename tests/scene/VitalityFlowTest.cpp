/*
 * Follows vitality points through a whole session: starting a level costs one, an empty balance
 * blocks the next level, and a watched video adds three. The balance runs 1, 0, 3, 2, and the
 * level number moves on only when the start is paid for.
 */
#include <gtest/gtest.h>

#include "engine/data/Clock.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/SimVideoItem.h"
#include "scene/GameSceneFixture.h"
#include "support/ScopedHost.h"

namespace {

class VitalityFlow : public GameSceneFixture {
protected:
    // Runs even after a failed ASSERT, so the frozen time does not reach later tests.
    ~VitalityFlow() override { eng::Clock::Reset(); }
};

// A player with one point plays a level, is refused the next with the refill offer, watches its
// video to the end and plays on.
TEST_F(VitalityFlow, OnePointOneLevelThenTheVideoPaysForTheNext) {
    // The same moment as lastTimer in the stored data, so no time has passed that could refill
    // points. Both are set before the menu is reached.
    eng::Clock::Freeze(*eng::DateTime::FromParts(2026, 3, 14, 20, 0, 0));
    store.Store().SetString("VitalityData", R"({"vitality":1,"lastTimer":"2026/3/14 20:00:00"})");
    DataMgr::SetLevel_Unlocks(4);
    ASSERT_TRUE(ReachMenu());
    ScopedHost host(SimHost::Answers{.videoSeconds = 0.3f});
    Constant::instance->isTest = false;

    ASSERT_TRUE(Press("LevelMode"));
    EXPECT_EQ(VitalityMgr::Vitality(), 0);
    ASSERT_TRUE(WaitForPlay());
    Game().Game_Result(true, false);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RESULT); }, 2));
    RunSeconds(2.5);
    ASSERT_TRUE(Press("RankContinue"));
    RunSeconds(0.5);

    ASSERT_TRUE(Press("Next"));
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
    // The refusal changes nothing else: the result stays open and the level is still 4.
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_EQ(DataMgr::Level(), 4);
    RunSeconds(0.5);

    ASSERT_TRUE(Press("VitalityReward"));
    ASSERT_NE(world->Find(SimVideoItem::kObjectName), nullptr);  // the video plays
    EXPECT_EQ(VitalityMgr::Vitality(), 0);
    // Outlasts the 0.3 s video; the points arrive at its end, not at the press.
    RunSeconds(1);
    EXPECT_EQ(VitalityMgr::Vitality(), 3);
    EXPECT_EQ(DataMgr::Rewarded_Count(), 1);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));

    ASSERT_TRUE(Press("Next"));
    EXPECT_EQ(DataMgr::Level(), 5);
    EXPECT_EQ(VitalityMgr::Vitality(), 2);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
}

}  // namespace
