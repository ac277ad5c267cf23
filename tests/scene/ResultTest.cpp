#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/RankMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/MultiplierItem.h"
#include "game/ui/StarsItem.h"
#include "scene/GameSceneFixture.h"

namespace {

using eng::AudioEventKind;

class Results : public GameSceneFixture {
protected:
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    const Result_Info& R() { return Canvas().result_Info; }
    static bool On(const eng::SceneObject* o) { return o && o->ActiveSelf(); }
};

// The whole end of a won level: stars by the time left, the records, the ranking page with its
// flying stars, the result page with time, place and stars, the box and what follows it.
TEST_F(Results, AWinRecordsTheStarsOfTheTimeLeftAndLeadsThroughRankingResultAndBox) {
    hooks.Install();
    GiftMgr::Instance->prob_G2 = 10;  // gift 2 follows whenever no invitation does
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    CountdownItem& countdown = *Game().countdown;
    EXPECT_EQ(countdown.timer, 150);
    EXPECT_EQ(countdown.stars, 3);
    Game().timer = 90;  // below three quarters of 150 s (112), above a half (75)
    Step(2);
    EXPECT_EQ(countdown.stars, 2);
    EXPECT_TRUE(On(countdown.obj_Stars[1]));
    EXPECT_FALSE(On(countdown.obj_Stars[2]));
    EXPECT_EQ(countdown.text_Timer->GetText(), GameMgr::GetTimeFormat(static_cast<int>(Game().timer)));

    PlayOut();
    ASSERT_TRUE(Tiles().tiles_All.empty());
    ASSERT_EQ(Game().state, GAME_STATE::RESULT);
    const int seconds = static_cast<int>(Game().levelTimer);
    EXPECT_EQ(LevelMgr::Instance->Get_LevelCompleted(2).stars, 2);
    EXPECT_EQ(BoxMgr::LevelCount(), 1);  // the newest level
    EXPECT_EQ(BoxMgr::StarCount(), 2);
    // The score list hears of the level before the last meld has scored on the combo meter.
    const RankMgr& ranks = *RankMgr::Instance;
    EXPECT_EQ(ranks.scoreRank, RankMgr::ScoreRank(seconds));
    const auto mine = std::find_if(ranks.list_ScoreRank.begin(), ranks.list_ScoreRank.end(),
                                   [](const RankInfo& e) { return e.player; });
    ASSERT_NE(mine, ranks.list_ScoreRank.end());
    EXPECT_EQ(mine->time, seconds);
    EXPECT_LT(mine->value, DataMgr::Game_Scores());
    EXPECT_EQ(DataMgr::Level_Unlocks(), 3);

    // A second later, the ranking page.
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::RESULT));
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RESULT); }, 1.1));
    EXPECT_TRUE(On(R().obj_Win));
    EXPECT_FALSE(On(R().obj_Fail));
    EXPECT_TRUE(On(R().obj_WinRank));
    EXPECT_FALSE(On(R().obj_WinResult));
    EXPECT_FALSE(On(R().obj_CancleBtn));
    EXPECT_EQ(R().text_WinTitles->GetText(), "恭喜通关");
    EXPECT_TRUE(R().ani_ScoreRanking->IsPlaying("ScoreRanking_Default"));
    EXPECT_EQ(Played(AudioEventKind::OneShot, "WIN"), 1u);
    // The two earned stars fly from the trophy into the score, a point each.
    const int score = DataMgr::Game_Scores();
    RunSeconds(2);
    EXPECT_EQ(DataMgr::Game_Scores(), score + 2);

    ASSERT_TRUE(Press("RankContinue"));
    EXPECT_FALSE(On(R().obj_WinRank));
    EXPECT_TRUE(On(R().obj_WinResult));
    EXPECT_TRUE(On(R().obj_RewardBtn));
    EXPECT_TRUE(On(R().obj_CancleBtn));
    EXPECT_TRUE(On(R().obj_LevelBtns));
    EXPECT_FALSE(On(R().obj_ChallengeBtns));
    EXPECT_EQ(R().text_Timer->GetText(), "用时: " + GameMgr::GetTimeFormat(seconds));
    EXPECT_EQ(R().text_Rank->GetText(), "排名: " + std::to_string(RankMgr::ScoreRank(seconds)));
    EXPECT_EQ(R().text_RankTips->GetText(), ranks.Get_ScoreRankTips());
    EXPECT_TRUE(R().ani_Stars->IsPlaying("ResultStars_2"));

    // Level 2 pays its box once: two of prop 1, then gift 2 a quarter second after the box closes.
    RewardMgr& dialogs = *RewardMgr::Instance;
    EXPECT_EQ(dialogs.Showing(), RewardMgr::Kind::Box);
    EXPECT_EQ(dialogs.reward_Param.items, (std::array<int, 4>{2, 0, 0, 0}));
    EXPECT_TRUE(LevelMgr::RewardRevived(2));
    const int prop1 = DataMgr::Prop1_Count();
    RunSeconds(1.3);  // the box opens, then its buttons come
    ASSERT_TRUE(Press("BoxReward"));
    EXPECT_EQ(DataMgr::Prop1_Count(), prop1 + 2);
    EXPECT_EQ(dialogs.Showing(), RewardMgr::Kind::None);
    RunSeconds(0.2);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::GIFT_2));
    RunSeconds(0.1);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::GIFT_2));
    // The prop wheel swings on the result page.
    RunSeconds(0.2);
    EXPECT_GT(Game().multiplier->currentAngle, 0);
}

TEST_F(Results, AfterTheResultComesTheArcadeInvitationOrGiftTwo) {
    ASSERT_TRUE(ReachMenu());
    hooks.Install();
    const struct {
        GAME_MODE mode;
        int level;
        bool box, unlocked;
        FirstGameMode first;
        int prob;
        bool invited, gift;
    } cases[] = {
        {GAME_MODE::LEVEL, 1, false, false, FirstGameMode::正常模式, 0, true, false},
        {GAME_MODE::LEVEL, 1, false, true, FirstGameMode::正常模式, 10, false, true},
        {GAME_MODE::LEVEL, 1, false, true, FirstGameMode::正常模式, 0, false, false},
        {GAME_MODE::LEVEL, 1, false, false, FirstGameMode::娱乐模式, 10, true, false},
        {GAME_MODE::LEVEL, 1, true, false, FirstGameMode::娱乐模式, 10, false, true},
        {GAME_MODE::LEVEL, 6, true, true, FirstGameMode::正常模式, 10, true, false},
        {GAME_MODE::LEVEL, 2, true, false, FirstGameMode::正常模式, 0, false, false},
        {GAME_MODE::CHALLENGE, 3, true, false, FirstGameMode::正常模式, 10, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.box ? " box" : "") +
                     (c.unlocked ? " unlocked" : "") + " prob " + std::to_string(c.prob));
        PopupMgr::Hide(GAME_POPUP::NONE);
        RunSeconds(0.4);
        Game().mode = c.mode;
        DataMgr::SetLevel(c.level);
        DataMgr::SetArcadeUnlock(c.unlocked);
        GlobalMgr::Instance->firstMode = c.first;
        GiftMgr::Instance->prob_G2 = c.prob;
        GameMgr::BoxReward = c.box;
        hooks.Clear();
        Canvas().Show_Result(true);
        EXPECT_EQ(On(R().obj_ChallengeBtns), c.mode == GAME_MODE::CHALLENGE);
        RewardMgr& dialogs = *RewardMgr::Instance;
        ASSERT_EQ(dialogs.IsShowing(RewardMgr::Kind::Box), c.box);
        if (c.box) {
            if (c.mode == GAME_MODE::CHALLENGE) {
                const auto items = dialogs.reward_Param.items;
                EXPECT_TRUE(items == (std::array{1, 0, 0, 1}) || items == (std::array{0, 1, 1, 0}));
            }
            EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::ARCADEMODE));  // nothing before the box closes
            dialogs.ButtonClick("BoxReward");
            RunSeconds(0.3);
        }
        EXPECT_EQ(PopupMgr::IsOpen(GAME_POPUP::ARCADEMODE), c.invited);
        EXPECT_EQ(PopupMgr::IsOpen(GAME_POPUP::GIFT_2), c.gift);
    }
    // Declining the invitation counts as having seen the arcade mode, and the stars play again.
    Game().mode = GAME_MODE::LEVEL;
    DataMgr::SetLevel(1);
    DataMgr::SetArcadeUnlock(false);
    GameMgr::BoxReward = false;
    Canvas().Show_Result(true);
    RunSeconds(0.4);
    ASSERT_TRUE(PopupMgr::IsOpen(GAME_POPUP::ARCADEMODE));
    Game().countdown->stars = 1;
    ASSERT_TRUE(Press("ArcadeCancle"));
    EXPECT_TRUE(DataMgr::ArcadeUnlock());
    RunSeconds(0.4);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::ARCADEMODE));
    EXPECT_TRUE(R().ani_Stars->IsPlaying("ResultStars_1"));
}

TEST_F(Results, TheReviveOfferSaysWhyAndALossShowsTheFailurePage) {
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    Game().Game_Select(false);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SELECTED));
    EXPECT_EQ(Canvas().select_Info.text_Titles->GetText(), "空槽满了");
    EXPECT_TRUE(On(Canvas().select_Info.obj_Props[0]));
    EXPECT_FALSE(On(Canvas().select_Info.obj_Props[1]));
    EXPECT_EQ(Played(AudioEventKind::OneShot, "POPUP"), 1u);
    RunSeconds(0.4);
    ASSERT_TRUE(Press("SelectCancle"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::RESULT; }, 0.5));
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::RESULT));  // at once after a loss
    EXPECT_TRUE(On(R().obj_Fail));
    EXPECT_FALSE(On(R().obj_Win));
    EXPECT_EQ(R().text_FailTitles->GetText(), "闯关失败");
    EXPECT_EQ(Played(AudioEventKind::OneShot, "FAIL"), 1u);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 2);

    RunSeconds(0.4);
    ASSERT_TRUE(Press("Retry"));
    ASSERT_TRUE(WaitForPlay());
    Game().timer = 0.1f;
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::SELECTED; }, 0.5));
    EXPECT_EQ(Canvas().select_Info.text_Titles->GetText(), "时间耗尽");
    EXPECT_FALSE(On(Canvas().select_Info.obj_Props[0]));
    EXPECT_TRUE(On(Canvas().select_Info.obj_Props[1]));
    Game().mode = GAME_MODE::CHALLENGE;
    Canvas().Show_CompleteRank(false);
    EXPECT_EQ(R().text_FailTitles->GetText(), "挑战失败");
}

// A second press of Retry before the curtain falls starts a second deal; the first one's tiles must
// not stay on the table outside play, where a tap would send them to the bar.
TEST_F(Results, RetryPressedTwiceLeavesOnlyTheNewDealOnTheTable) {
    hooks.Install();
    StartLevel(2);
    ASSERT_TRUE(WaitForPlay());
    Game().Game_Select(false);
    RunSeconds(0.4);
    ASSERT_TRUE(Press("SelectCancle"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::RESULT; }, 0.5));
    RunSeconds(0.4);
    const int vitality = VitalityMgr::Vitality();
    ASSERT_TRUE(Press("Retry"));
    Step(2);
    ASSERT_TRUE(Press("Retry"));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(VitalityMgr::Vitality(), vitality - 1);  // charged once
    Settled();
    size_t onTable = 0;
    for (const eng::SceneObject* root : world->Roots())
        for (const TileItem* t : root->GetComponentsInChildren<TileItem>()) {
            if (!t->GameObject().ActiveInHierarchy()) continue;
            ++onTable;
            EXPECT_NE(std::find(Tiles().tiles_All.begin(), Tiles().tiles_All.end(), t),
                      Tiles().tiles_All.end())
                << TileTypeName(t->type) << " is on the table but not in play";
        }
    EXPECT_EQ(onTable, Tiles().tiles_All.size());
    EXPECT_EQ(Tiles().tiles_All.size(), Tiles().deal.temp_Tiles.size());
}

TEST_F(Results, AnArcadeWinRaisesTheArcadeLevelAndPaysOneUnit) {
    ASSERT_TRUE(ReachMenu());
    hooks.Install();
    Arcade_Info& a = Canvas().arcade_Info;
    const int level = DataMgr::ArcadeLevel();
    GlobalMgr::Instance->vitalitySystem = true;
    const int vitality = VitalityMgr::Vitality();
    Canvas().Show_ArcedeResult(true);
    EXPECT_EQ(DataMgr::ArcadeLevel(), level + 1);
    EXPECT_EQ(a.reward, 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(On(a.obj_Rewards[static_cast<size_t>(i)]), i == 4);
    EXPECT_EQ(VitalityMgr::Vitality(), vitality + 1);
    EXPECT_EQ(a.text_RewardDesc->GetText(), "获得奖励：        x1");
    EXPECT_TRUE(On(a.obj_Double));
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::ARCADERESULT));
    EXPECT_EQ(Played(AudioEventKind::OneShot, "WIN"), 1u);

    GlobalMgr::Instance->vitalitySystem = false;
    for (int round = 0; round < 12; ++round) {
        const int p1 = DataMgr::Prop1_Count(), p2 = DataMgr::Prop2_Count();
        Canvas().Show_ArcedeResult(true);
        ASSERT_GE(a.reward, 0);
        ASSERT_LE(a.reward, 3);
        EXPECT_EQ(DataMgr::Prop1_Count() - p1, a.reward == 0 ? 1 : 0);
        EXPECT_EQ(DataMgr::Prop2_Count() - p2, a.reward == 0 ? 0 : 1);
        EXPECT_TRUE(On(a.obj_Rewards[static_cast<size_t>(a.reward)]));
    }
    Canvas().Show_ArcedeResult(false);
    EXPECT_TRUE(On(a.obj_Fail));
    EXPECT_FALSE(On(a.obj_Win));
    EXPECT_FALSE(On(a.obj_Double));  // a loss has no reward to double
    EXPECT_TRUE(PopupMgr::Instance->masking);
    EXPECT_EQ(Played(AudioEventKind::OneShot, "FAIL"), 1u);
}

// Score stars still flying when the player moves on land on the last level's result, not on the
// next level's score.
TEST_F(Results, StartingTheNextLevelStopsTheLastResultsStarFlights) {
    hooks.Install();
    GiftMgr::Instance->prob_G2 = 0;
    DataMgr::SetArcadeUnlock(true);
    StartLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    PlayOut();
    ASSERT_EQ(Game().state, GAME_STATE::RESULT);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RESULT); }, 1.1));
    // The stars leave the trophy 0.6 s after the page opens and land 1.1 s later.
    RunSeconds(0.7);
    ASSERT_FALSE(Game().stars->usedItems.empty());
    ASSERT_TRUE(Click("RankContinue"));
    ASSERT_TRUE(Click("Next"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::READY; }, 1));
    EXPECT_EQ(DataMgr::Game_Scores(), 0);
    RunSeconds(2);
    EXPECT_EQ(DataMgr::Game_Scores(), 0);  // no meld yet
    EXPECT_TRUE(Game().stars->usedItems.empty());
    for (const eng::SceneObject* star : Game().stars->stars) EXPECT_FALSE(star->ActiveSelf());
}

// A won challenge pays a box of its own; the level the player stands on keeps its box for its win.
TEST_F(Results, AChallengeWonWithABoxLeavesTheCurrentLevelsBoxUnpaid) {
    ASSERT_TRUE(ReachMenu());
    hooks.Install();
    DataMgr::SetLevel_Unlocks(2);
    DataMgr::SetLevel(2);
    ASSERT_FALSE(LevelMgr::RewardRevived(2));
    Game().mode = GAME_MODE::CHALLENGE;
    GameMgr::BoxReward = true;
    Canvas().Show_CompleteRank(true);
    RunSeconds(0.5);
    ASSERT_TRUE(Click("RankContinue"));
    ASSERT_TRUE(RewardMgr::Instance->IsShowing(RewardMgr::Kind::Box));
    EXPECT_FALSE(LevelMgr::RewardRevived(2));
    Game().mode = GAME_MODE::LEVEL;
    Game().SetUpLevel(false);
    EXPECT_TRUE(GameMgr::BoxReward);  // level 2 still pays when it is won
}

}  // namespace
