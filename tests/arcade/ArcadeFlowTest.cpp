/*
 * Plays arcade rounds in the real game scene, from the menu or the loading screen through pour,
 * time-out, revive and result, and back. The tests steer through the same entry points as the game
 * (buttons, Arcade_Result, Game_Retry, Game_Menu) and then read the HUD, the popups, the saved
 * level and the pools. Waits run frames until a state is reached, with a limit in seconds, because
 * the curtain, the pour and the popups take time.
 */
#include <gtest/gtest.h>

#include "arcade/ArcadeFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeCountdown.h"
#include "game/flow/GlobalMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/PoolMgr.h"

namespace {

class Flow : public ArcadeFixture {
protected:
    const Arcade_Info& Info() { return CanvasMgr::Instance->arcade_Info; }
};

// Level 3 asks for 80. Of 160 stones that is half, so the flag stands at 200 of 400; of 260 ingots
// it is about 0.31, so near 123.
TEST_F(Flow, TheHudShowsTheLevelTheCountAsAShareOfThePourAndTheTargetAsAFlag) {
    for (const Arcade_FallType fall : {Arcade_FallType::随机石块, Arcade_FallType::金元宝}) {
        // Chosen before the level starts, as the target's share and the wording of the count
        // depend on it.
        GlobalMgr::Instance->arcedeFall = fall;
        ASSERT_TRUE(StartArcade(3));
        const bool stones = fall == Arcade_FallType::随机石块;
        EXPECT_EQ(Info().text_Level->GetText(), "第 3 关");
        const float share = stones ? 80.0f / 160 : 80.0f / 260;
        EXPECT_FLOAT_EQ(Info().Obj_Flag->LocalPosition().x, share * 400);
        EXPECT_FLOAT_EQ(Info().obj_CurrFlag->LocalPosition().x, share * 400);
        // The count is handed to the HUD directly, so nothing has to be poured: 40 of 160 fills a
        // quarter.
        CanvasMgr::Instance->Update_ArcadeFill(40);
        EXPECT_EQ(Info().text_Fill->GetText(), stones ? "石块数量：40" : "元宝数量：40");
        EXPECT_FLOAT_EQ(Info().img_Fill->FillAmount(), stones ? 0.25f : 40.0f / 260);
        EXPECT_FLOAT_EQ(Info().img_CurrFill->FillAmount(), Info().img_Fill->FillAmount());
        Game().Game_Menu(false);
        ASSERT_TRUE(ReachMenu());
    }
}

TEST_F(Flow, TimeRunsOutTheOfferTellsWhatIsMissingAndARevivePlaysOnWithTenTilesFewer) {
    for (const Arcade_FallType fall : {Arcade_FallType::随机石块, Arcade_FallType::金元宝}) {
        GlobalMgr::Instance->arcedeFall = fall;
        ASSERT_TRUE(StartArcade(2));
        ASSERT_TRUE(Pour());
        // Cuts the level's 50 seconds short, so the time-out comes within a few frames.
        Game().timer = 0.2f;
        ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::SELECTED; }, 2));
        EXPECT_EQ(world->GetTime().TimeScale(), 0);
        EXPECT_TRUE(ArcadeMgr::Ended);
        EXPECT_FALSE(Game().arcadeTimer->lastTime);  // the clock stopped in its calm look
        // Worked out from the live counts, not written in, since pieces may have been collected
        // before the time ran out.
        const std::string n = std::to_string(Arcade().CollectCount() - Arcade().CurrentCount());
        EXPECT_EQ(Info().text_CurrDesc->GetText(), fall == Arcade_FallType::随机石块
                                                       ? "仅还需排出" + n + "块石头即可过关"
                                                       : "仅还需排出" + n + "个元宝即可过关");
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::ARCADESELECTED); }, 1));
        RunSeconds(0.5);  // the offer has opened (in real time)
        ASSERT_TRUE(TapButton("ArcadeSelectReward"));
        ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 2));
        EXPECT_EQ(world->GetTime().TimeScale(), 1);
        EXPECT_FALSE(ArcadeMgr::Ended);
        // The clock had run out, so a reading above 19 now and below 20 half a second later puts
        // the time given at about 20 seconds.
        EXPECT_GT(Game().timer, 19);
        RunSeconds(0.5);
        // The 80 tiles of a full grid less the ten the revive takes.
        EXPECT_EQ(Arcade().tileObjs.size(), 70u);
        EXPECT_LT(Game().timer, 20);  // the clock runs again
        // A second time out, and this time the player gives up.
        Game().timer = 0.1f;
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::ARCADESELECTED); }, 2));
        RunSeconds(0.5);
        // Read before giving up, to compare with the level after the result.
        const int level = DataMgr::ArcadeLevel();
        ASSERT_TRUE(TapButton("ArcadeSelectCancle"));
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::ARCADERESULT); }, 2));
        EXPECT_EQ(Game().state, GAME_STATE::RESULT);
        EXPECT_FALSE(Info().obj_Win->ActiveSelf());
        EXPECT_TRUE(Info().obj_Fail->ActiveSelf());
        EXPECT_EQ(DataMgr::ArcadeLevel(), level);  // a loss keeps the level
        Game().Game_Menu(false);
        ASSERT_TRUE(ReachMenu());
    }
}

TEST_F(Flow, AResultIsSettledOnceEvenWhenTheTimeRunsOutInTheSameFrame) {
    ASSERT_TRUE(StartArcade(2));
    ASSERT_TRUE(Pour());
    Game().Arcade_Result(true);
    // A second settling would raise the level again, to 4 instead of 3.
    Game().Arcade_Result(true);
    EXPECT_EQ(DataMgr::ArcadeLevel(), 3);
    // The clock reaching 0 after the win opens no revive offer over the result.
    Game().Arcade_Select();
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::ARCADESELECTED));
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::ARCADERESULT));
}

// Retry has to rebuild a used machine: 80 tiles, nothing collected and, once poured, 160 stones.
// Home has to give all of it back to the pools.
TEST_F(Flow, RetryPlaysTheArcadeAgainAndHomeEmptiesTheMachine) {
    ASSERT_TRUE(StartArcade(2));
    ASSERT_TRUE(Pour());
    // Leaves the grid short of tiles, so the 80 awaited after the retry can't be the old grid left
    // as it was.
    Arcade().RemoveRandom(4);
    RunSeconds(0.5);
    Game().Arcade_Result(false);
    RunSeconds(0.5);
    Game().Game_Retry();
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    ASSERT_TRUE(
        RunUntil([this] { return Arcade().tileObjs.size() == 80u && !Game().transition->Running(); }, 5));
    EXPECT_EQ(world->GetTime().TimeScale(), 1);
    EXPECT_EQ(Arcade().CurrentCount(), 0);
    ASSERT_TRUE(Pour());
    EXPECT_EQ(Arcade().goldObjs.size(), 160u);
    Game().Game_Menu(true);
    ASSERT_TRUE(
        RunUntil([this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 5));
    EXPECT_TRUE(Arcade().tileObjs.empty());
    EXPECT_TRUE(Arcade().goldObjs.empty());
    // Exactly one grid and one pour lie idle. Pieces lost on the way would make these numbers
    // lower, pieces made needlessly on the retry higher.
    EXPECT_EQ(PoolMgr::Instance().IdleCount("arcade_Tile"), 80u);
    EXPECT_EQ(PoolMgr::Instance().IdleCount("arcade_Stone"), 160u);
}

// A player out of vitality after a lost level takes the refill offer's way into the arcade: the lost
// level's tiles leave the table with it.
TEST_F(Flow, TheRefillOffersArcadeAfterALostLevelLeavesNoLevelTilesBehind) {
    GlobalMgr::Instance->vitalitySystem = true;
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    // Makes sure the table held tiles at all, or finding it empty at the end would prove nothing.
    ASSERT_FALSE(Tiles().tiles_All.empty());
    Game().Game_Result(false, false);
    RunSeconds(1.5);
    // Emptied only after the level has been played and lost, so it is the retry that meets the
    // lack and opens the offer.
    VitalityMgr::SetVitality(0);
    ASSERT_TRUE(Press("Retry"));
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::VITALITY); }, 2));
    RunSeconds(0.5);
    ASSERT_TRUE(TapButton("ArcadeMode"));
    ASSERT_TRUE(
        RunUntil([this] { return !Game().transition->Running() && Arcade().tileObjs.size() == 80u; }, 5));
    EXPECT_EQ(Game().mode, GAME_MODE::ARCADE);
    EXPECT_TRUE(Tiles().tiles_All.empty());
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
}

// An arcade-first build whose player has not seen the arcade's guide goes from the loading screen
// straight into the arcade; once it has been seen, to the menu.
class ArcadeFirst : public ArcadeFixture {
protected:
    // Set while the fixture is built, before a test runs the loading screen to its end. These
    // tests don't call StartArcade, which goes by way of the menu.
    ArcadeFirst() { GlobalMgr::Instance->firstMode = FirstGameMode::娱乐模式; }
};

TEST_F(ArcadeFirst, TheLoadingScreenHandsOverToTheArcadeWhileItsGuideIsPending) {
    ASSERT_TRUE(RunUntil([this] { return Game().state != GAME_STATE::LOADING; }, 4));
    EXPECT_EQ(Game().mode, GAME_MODE::ARCADE);
    ASSERT_TRUE(RunUntil([this] { return !Game().transition->Running(); }, 3));
    EXPECT_EQ(CanvasMgr::Instance->ActiveView(), static_cast<int>(GAME_VIEW::ARCADE));
    EXPECT_EQ(Arcade().tileObjs.size(), 80u);
    // Nothing in this test sets the guide flag, so pending is how a new player starts.
    EXPECT_TRUE(Arcade().guide->guided);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ArcadeFirst, AfterItsGuideTheLoadingScreenHandsOverToTheMenu) {
    // Both flags must be set before frames run, as the loading screen picks its way out from them.
    DataMgr::SetArcadeGuide(false);
    DataMgr::SetGameGuide_1(false);
    ASSERT_TRUE(RunUntil([this] { return Game().state != GAME_STATE::LOADING; }, 4));
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
}

}  // namespace
