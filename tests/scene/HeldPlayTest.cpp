#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/LevelMgr.h"
#include "game/ui/CanvasMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

// Play held by the revive offer: what the level clock and a last meld do until the player answers.
class HeldPlay : public GameSceneFixture {
protected:
    void Play(int level) {
        hooks.Install();
        StartLevel(level);
        ASSERT_TRUE(WaitForPlay());
        Settled();
    }
    bool Offer(bool timeEnd) {
        return Game().state == GAME_STATE::SELECTED && GameMgr::TimeEnd == timeEnd &&
               PopupMgr::IsOpen(GAME_POPUP::SELECTED);
    }
    // Melds until the tiles left are one meld; returns it (empty when the heap runs dry another way).
    std::vector<TileItem*> DownToTheLastMeld() {
        MeldFinder finder(*this);
        for (int tries = 0; tries < 200 && Game().state == GAME_STATE::GAME; ++tries) {
            std::vector<TileItem*> next = finder.Next();
            if (next.empty()) {
                Redeal();
                continue;
            }
            if (next.size() == Tiles().tiles_All.size()) return next;
            GameSceneFixture::Play(next);
        }
        return {};
    }
};

// The bar filled and the time ran out in the same frame: the clock saw its time-out with the offer of
// the full bar open. After that revive the time-out still comes, and after the second the clock runs.
TEST_F(HeldPlay, AClockThatRanOutBehindTheFullBarsOfferTimesOutOnceTheReviveHasRedealt) {
    Play(3);
    ASSERT_TRUE(FillBar());
    ASSERT_TRUE(Offer(false));
    Game().timer = 0;
    RunSeconds(0.5);
    ASSERT_TRUE(Offer(false));
    ASSERT_TRUE(Click("SelectReward"));
    ASSERT_TRUE(RunUntil([this] { return Offer(true); }, 15)) << "state " << GameStateName(Game().state);
    EXPECT_EQ(Bar().slots, 0);  // the redeal happened first
    EXPECT_EQ(CanvasMgr::Instance->select_Info.text_Titles->GetText(), "时间耗尽");
    RunSeconds(0.5);
    ASSERT_TRUE(Click("SelectReward"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 2));
    const float timer = Game().timer;
    EXPECT_GT(timer, 55);
    RunSeconds(2);
    EXPECT_NEAR(Game().timer, timer - 2, 0.1);
}

// The last tile was in flight when the time ran out: its meld empties the heap behind the offer. The
// win waits for the answer: a revive wins the level, a decline loses it; never both dialogs at once.
TEST_F(HeldPlay, ALastMeldLandingBehindTheTimeOutOfferWaitsForTheAnswer) {
    for (const bool revive : {true, false}) {
        SCOPED_TRACE(revive ? "revive" : "decline");
        if (!revive) {
            PopupMgr::Hide(GAME_POPUP::NONE);
            Tiles().Clear_Tiles();
            Bar().Clear_Tiles();
        }
        Play(2);
        const int unlocks = DataMgr::Level_Unlocks(), completed = DataMgr::Completed_Count();
        std::vector<TileItem*> last = DownToTheLastMeld();
        ASSERT_FALSE(last.empty());
        for (size_t i = 0; i + 1 < last.size(); ++i) {
            TapTile(*last[i]);
            RunSeconds(0.4);
        }
        TapTile(*last.back());
        Game().timer = 0.01f;
        ASSERT_TRUE(RunUntil([this] { return Offer(true); }, 0.5));
        ASSERT_TRUE(RunUntil([this] { return Tiles().tiles_All.empty(); }, 2));
        RunSeconds(1.5);
        EXPECT_TRUE(Offer(true));
        EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::RESULT));
        EXPECT_EQ(DataMgr::Level_Unlocks(), unlocks);
        ASSERT_TRUE(Click(revive ? "SelectReward" : "SelectCancle"));
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RESULT); }, 3));
        RunSeconds(0.5);
        EXPECT_EQ(Game().state, GAME_STATE::RESULT);
        EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SELECTED));
        EXPECT_EQ(CanvasMgr::Instance->result_Info.obj_Win->ActiveSelf(), revive);
        EXPECT_EQ(DataMgr::Level_Unlocks(), unlocks + (revive ? 1 : 0));
        EXPECT_EQ(DataMgr::Completed_Count(), completed + (revive ? 1 : 0));
        if (revive) DataMgr::SetLevel_Unlocks(unlocks);
    }
}

}  // namespace
