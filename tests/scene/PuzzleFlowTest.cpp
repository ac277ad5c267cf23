#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/flow/GuideMask.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/puzzle/MeldRules.h"
#include "game/ui/CountdownItem.h"
#include "scene/GameSceneFixture.h"

namespace {

class PuzzleFlow : public GameSceneFixture {
protected:
    std::string Describe() {
        std::string out;
        for (TileItem* t : Tiles().tiles_All) {
            const eng::Vec3 p = t->GetTransform().Position();
            out += TileTypeName(t->type) + "/" + TileStateName(t->state) + "@" + std::to_string(p.x) + "," +
                   std::to_string(p.y) + "," + std::to_string(p.z) + " ";
        }
        return out;
    }
};

TEST_F(PuzzleFlow, LevelOneDealsPoursAndWaitsForTaps) {
    Step();
    StartLevel(1);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(Tiles().tiles_All.size(), Tiles().deal.temp_Tiles.size());
    EXPECT_GE(Tiles().tiles_All.size(), 12u);
    EXPECT_TRUE(Settled());
    for (TileItem* t : Tiles().tiles_All) {
        const eng::Vec3 p = t->GetTransform().Position();
        EXPECT_LT(std::abs(p.x), 8.5f);
        EXPECT_GT(p.y, -0.1f);
        EXPECT_EQ(t->state, TILE_STATE::NORMAL);
    }
}

TEST_F(PuzzleFlow, ClearingTheHeapWinsAndRecords) {
    Step();
    StartLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    const int melds = PlayOut();
    ASSERT_TRUE(Tiles().tiles_All.empty())
        << melds << " melds, " << Tiles().tiles_All.size() << " left, state " << GameStateName(Game().state)
        << ", bar " << Bar().slots << " " << Describe();
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 2);
    EXPECT_EQ(DataMgr::Completed_Count(), 1);
    EXPECT_EQ(LevelMgr::Instance->Get_LevelCompleted(1).level, 1);
    EXPECT_EQ(Bar().slots, 0);
    EXPECT_TRUE(Bar().tiles.empty());
}

// Level 1 won again by a player who has reached level 4: it counts and keeps its record, and unlocks
// nothing (the next level and the level box move only with the newest level).
TEST_F(PuzzleFlow, WinningAnOlderLevelRecordsItWithoutUnlockingTheNext) {
    hooks.Install();
    DataMgr::SetLevel_Unlocks(4);
    StartLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    PlayOut();
    ASSERT_TRUE(Tiles().tiles_All.empty());
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 4);
    EXPECT_EQ(DataMgr::Completed_Count(), 1);
    EXPECT_EQ(LevelMgr::Instance->Get_LevelCompleted(1).level, 1);
}

TEST_F(PuzzleFlow, SixTilesWithoutAMeldFillTheBar) {
    Step();
    StartLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    std::vector<TileItem*> chosen;
    int units = 0;
    while (units < 6) {
        TileItem* t = Reachable([&](const TileItem& x) {
            return !MeldsWithAny(x, chosen) && units + static_cast<int>(x.length) <= 6;
        });
        if (!t) {
            ASSERT_TRUE(Redeal());
            continue;
        }
        chosen.push_back(t);
        TapTile(*t);
        RunSeconds(0.3);
        units += static_cast<int>(t->length);
        if (units < 6) {
            EXPECT_EQ(Game().state, GAME_STATE::GAME);
        }
    }
    RunSeconds(0.5);
    EXPECT_EQ(Bar().slots, 6);
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    EXPECT_FALSE(GameMgr::TimeEnd);
}

}  // namespace

namespace {

class GameFlow : public PuzzleFlow {
protected:
    void FillBar() {
        // Cheaper than tapping six unrelated tiles: the bar reports itself full.
        Game().Game_Select(false);
    }
};

TEST_F(GameFlow, FullBarReviveRedealsAndResumes) {
    Step();
    StartLevel(3);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    const size_t before = Tiles().tiles_All.size();
    Play(MeldFinder(*this).Next());
    const size_t left = Tiles().tiles_All.size();
    ASSERT_LT(left, before);
    FillBar();
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    Game().Game_Select(true);  // a second trigger in the same state changes nothing
    EXPECT_FALSE(GameMgr::TimeEnd);
    const int prop2 = DataMgr::Prop2_Count();
    Game().Game_Revive();
    EXPECT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 10));
    EXPECT_EQ(Tiles().tiles_All.size(), left);
    EXPECT_EQ(DataMgr::Prop2_Count(), prop2);  // the revive's redeal is free
    EXPECT_EQ(Bar().slots, 0);
}

TEST_F(GameFlow, TimeOutReviveAddsSixtySeconds) {
    Step();
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    Game().timer = 0.3f;
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::SELECTED; }, 2));
    EXPECT_TRUE(GameMgr::TimeEnd);
    EXPECT_FALSE(Game().LevelTimerRunning());
    const double revived = world->GetTime().RealTime();
    Game().Game_Revive();
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);  // until the offer has closed
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    EXPECT_NEAR(world->GetTime().RealTime() - revived, 0.35, 1.5 / 60);
    EXPECT_NEAR(Game().timer, 60, 0.05);
    RunSeconds(1);
    EXPECT_NEAR(Game().timer, 59, 0.1);  // the timer runs again
}

TEST_F(GameFlow, DeclinedReviveEndsLostWithoutRecords) {
    Step();
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    FillBar();
    Game().Game_Result(false, false);
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 2);
    EXPECT_EQ(DataMgr::Completed_Count(), 0);
    EXPECT_TRUE(LevelMgr::Instance->completed.data.empty());
}

TEST_F(GameFlow, RetryClearsAndDealsTheSameLevelAgain) {
    Step();
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    Play(MeldFinder(*this).Next());
    Game().Game_Result(false, false);
    Game().Game_Retry();
    EXPECT_TRUE(Tiles().tiles_All.empty());
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::READY; }, 1));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(DataMgr::Level(), 2);
    EXPECT_EQ(Tiles().tiles_All.size(), Tiles().deal.temp_Tiles.size());
    EXPECT_EQ(Bar().slots, 0);
}

TEST_F(GameFlow, FirstLaunchDealsTheTutorialAndLevelsUpIntoTheFirstLevel) {
    ASSERT_TRUE(DataMgr::GameGuide_1());
    hooks.Install();
    // The loading bar hands over to the tutorial deal, which opens with its rules.
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 5));
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    ASSERT_EQ(Tiles().tiles_Guide.size(), 9u);
    EXPECT_EQ(DataMgr::Level_Lv(), 0);
    EXPECT_TRUE(GuideMgr::Guiding);
    // Once the rules have popped in, the guide points at their continue button.
    ASSERT_TRUE(RunUntil([] { return GuideMgr::Instance->mask->GameObject().ActiveSelf(); }, 1));
    EXPECT_EQ(GuideMgr::Instance->index, 0);
    Settled();
    ASSERT_TRUE(Press("RuleClose"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    EXPECT_EQ(GuideMgr::Instance->index, 1);
    EXPECT_TRUE(MessageMgr::ShowTips());  // the first tip, until the first tap
    // A tile other than the one pointed at is only un-highlighted.
    TapTile(*Tiles().tiles_Guide[4]);
    EXPECT_EQ(Tiles().tiles_Guide[4]->state, TILE_STATE::NORMAL);
    EXPECT_EQ(GuideMgr::Instance->index, 1);
    for (size_t i = 0; i < 9; ++i) {
        TapTile(*Tiles().tiles_Guide[i]);
        EXPECT_EQ(GuideMgr::Instance->index, static_cast<int>(i) + 2);
        if (i < 8) RunSeconds(0.4);
    }
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::LVUP; }, 2));
    EXPECT_FALSE(MessageMgr::ShowTips());
    EXPECT_FALSE(GuideMgr::Guiding);
    EXPECT_FALSE(DataMgr::GameGuide_1());
    const double levelUp = world->GetTime().RealTime();
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::LVUP); }, 2));
    EXPECT_NEAR(world->GetTime().RealTime() - levelUp, 1, 1.5 / 60);
    // The level-up burst plays its sound after its 51 steps of 0.01 s, one a frame at 60 frames a second.
    const double opened = world->GetTime().RealTime();
    ASSERT_TRUE(RunUntil([this] { return Played(eng::AudioEventKind::OneShot, "LVUP") == 1; }, 1));
    EXPECT_NEAR(world->GetTime().RealTime() - opened, 51.0 / 60, 1.5 / 60);
    ASSERT_TRUE(RunUntil([this] { return Game().state != GAME_STATE::LVUP; }, 5));
    EXPECT_NEAR(world->GetTime().RealTime() - levelUp, 3.5, 1.5 / 60);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    EXPECT_EQ(DataMgr::Level_Lv(), 1);
    EXPECT_EQ(DataMgr::Level(), 1);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::LVUP));  // the play view closes every dialog
    // The first regular level deals without a curtain and opens with its rules again; nothing on the
    // way charged vitality.
    EXPECT_FALSE(Game().transition->Running());
    EXPECT_TRUE(CloseRules());
    EXPECT_EQ(Game().countdown->timer, LevelMgr::Instance->Row(1)->timer_Lv1);
    EXPECT_EQ(hooks.reports, (std::vector<std::string>{"Guide 10000", "Guide 10001"}));

    // Every later launch skips the tutorial: the first level, left unfinished, comes back under its
    // prompt, and once it is left the next launch goes from the loading screen to the menu.
    for (const bool unfinished : {true, false}) {
        SCOPED_TRACE(unfinished ? "level 1 unfinished" : "level 1 left");
        GameScene::Register(*world, Assets(), {});
        DataMgr::ResetForLaunch();
        ASSERT_TRUE(world->LoadSceneNow(GameScene::kGameScene));
        EXPECT_FALSE(DataMgr::GameGuide_1());
        EXPECT_EQ(store.Store().GetInt("GameGuide", 0), 1);
        if (unfinished) {
            ASSERT_TRUE(RunUntil([] { return ResumeMgr::Instance->Prompting(); }, 3));
            EXPECT_EQ(DataMgr::Level(), 1);
            Game().Game_Menu(false);
            continue;
        }
        ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::MENU; }, 3));
        EXPECT_TRUE(Tiles().tiles_Guide.empty());
    }
}

}  // namespace
