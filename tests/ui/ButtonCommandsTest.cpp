#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/platform/Constant.h"
#include "game/ui/ButtonCommands.h"
#include "scene/GameSceneFixture.h"
#include "support/ScopedHost.h"

namespace {

TEST(ButtonTable, RowsRunByExactNameAndReplaceEachOther) {
    ButtonCommands table;
    int a = 0, b = 0;
    table.Add("Rule", [&] { ++a; });
    EXPECT_TRUE(table.Run("Rule"));
    EXPECT_FALSE(table.Run("rule"));
    EXPECT_FALSE(table.Run("Rule "));
    table.Add("Rule", [&] { ++b; });
    table.Run("Rule");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

class Commands : public GameSceneFixture {
protected:
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    void Click(const std::string& name) { Canvas().Button_Click(name); }
    // A level dealt and waiting behind its rules popup.
    void DealLevel(int level) {
        StartLevel(level);
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 10));
    }
    // Screen point of a button's centre.
    eng::Vec2 ScreenOfButton(const std::string& command) {
        CommandButton* b = CommandButton::FindActive(*world, command);
        EXPECT_NE(b, nullptr) << command;
        eng::Vec3 c[4];
        b->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        return eng::RectUtility::WorldToScreenPoint(Canvas().GetComponent<eng::Canvas>()->EventCamera(),
                                                    (c[0] + c[2]) * 0.5f);
    }
};

TEST_F(Commands, EveryClickPlaysTheClickEvenWithoutARow) {
    ASSERT_TRUE(ReachMenu());
    int clicks = 0;
    Canvas().clickSound.AddListener([&] { ++clicks; });
    Click("NoSuchCommand");
    Click("Mission");
    Canvas().Prop_Click("Prop_9");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::MISSION));
}

TEST_F(Commands, SettingsPausePlayAndOnlyOpenFromTheMenu) {
    ASSERT_TRUE(ReachMenu());
    Click("Setting");
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    Click("SettingClose");
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    RunSeconds(0.4);

    DealLevel(2);
    Click("Setting");  // paused behind the rules: nothing
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    Click("Rule");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    ASSERT_TRUE(CloseRules());
    Click("Setting");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    Click("SettingClose");
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    Click("SettingClose");  // in play, with nothing open: nothing
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    RunSeconds(0.4);
    Click("Rule");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::RULE));
}

TEST_F(Commands, ClosingTheFirstRulesResumesAndShowsTheFirstTipForThreeSeconds) {
    DealLevel(1);
    ASSERT_TRUE(Tiles().first_Tips);
    Click("RuleClose");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);  // until the rules have closed
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.5));
    EXPECT_TRUE(MessageMgr::ShowTips());
    EXPECT_EQ(MessageMgr::Instance->text_Tips->GetText(), "点击选择麻将，进行匹配消除");
    RunSeconds(3.1);
    EXPECT_TRUE(Tiles().first_Tips);
    ASSERT_TRUE(RunUntil([this] { return !Tiles().first_Tips; }, 0.5));
    RunSeconds(0.3);
    EXPECT_FALSE(MessageMgr::ShowTips());
    // A later rules popup of the same level brings no tip.
    Click("Rule");
    RunSeconds(0.4);
    Click("RuleClose");
    RunSeconds(0.5);
    EXPECT_FALSE(MessageMgr::ShowTips());
}

TEST_F(Commands, ChallengeViewAndTheFreeChallenge) {
    DataMgr::SetLevel_Unlocks(3);
    ASSERT_TRUE(ReachMenu());
    Click("ChallengeMode");
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::CHALLENGE));
    Click("ChallengeClose");
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::MENU));
    Click("ChallengeMode");
    Click("ChallengeFree");
    EXPECT_EQ(Game().mode, GAME_MODE::CHALLENGE);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    EXPECT_EQ(Game().type, RULE_TYPE::PENG_GANG);
    ASSERT_TRUE(RunUntil([this] { return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::GAME); }, 1));
    EXPECT_EQ(Canvas().game_Info.text_Level->GetText(), "挑战关卡");
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(Commands, NextRaisesTheLevelBeforeItIsPrepared) {
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    ASSERT_FALSE(Tiles().tiles_All.empty());
    Game().Game_Result(false, false);
    Click("Next");
    EXPECT_TRUE(Tiles().tiles_All.empty());
    EXPECT_EQ(DataMgr::Level(), 3);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    ASSERT_TRUE(RunUntil(
        [this] {
            return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::GAME) &&
                   Canvas().game_Info.text_Level->GetText() == "关卡：3";
        },
        1));
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(Commands, HomeGoesBackBehindTheCurtainAndOffersTheFirstGift) {
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    Click("Home");
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_FALSE(Tiles().tiles_All.empty());  // cleared only once the screen is covered
    ASSERT_TRUE(RunUntil([this] { return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::MENU); }, 1));
    EXPECT_TRUE(Tiles().tiles_All.empty());
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT));
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT); }, 1));
    EXPECT_FALSE(Game().transition->Running());
}

TEST_F(Commands, DecliningTheReviveEndsTheLevelLostOnceTheOfferHasClosed) {
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    Game().Game_Select(false);
    PopupMgr::Show(GAME_POPUP::SELECTED, true);  // the revive screen's own opening
    RunSeconds(0.4);
    Click("SelectCancle");
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::RESULT; }, 0.5));
    EXPECT_TRUE(PopupMgr::Instance->masking);  // the shared backdrop waits for the result
    EXPECT_EQ(DataMgr::Completed_Count(), 0);
}

TEST_F(Commands, TheReviveVideoRevivesOnlyWhenWatched) {
    ScopedHost host;
    Constant::instance->isTest = false;
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    Game().timer = 0.1f;
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::SELECTED; }, 1));
    PopupMgr::Show(GAME_POPUP::SELECTED, true);
    RunSeconds(0.4);
    Click("SelectReward");
    ASSERT_NE(world->Find("SimHostVideo"), nullptr);
    world->Find("SimHostVideo")->GetTransform().Find("Skip")->Owner().GetComponent<eng::Button>()->Click();
    RunSeconds(4);
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    EXPECT_EQ(DataMgr::Rewarded_Count(), 0);
    Click("SelectReward");
    RunSeconds(3.2);  // watched to the end
    EXPECT_EQ(DataMgr::Rewarded_Count(), 1);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    EXPECT_NEAR(Game().timer, 60, 0.2);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SELECTED));
}

// The buttons answer real taps through the canvas, and the tutorial's mask lets a tap through only
// where the guide points.
TEST_F(Commands, TapsReachButtonsAndTheTutorialMaskPassesOnlyItsOpening) {
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 5));  // the tutorial's rules
    ASSERT_TRUE(RunUntil([] { return GuideMgr::Instance->index == 0 && GuideMgr::Guiding; }, 1));
    RunSeconds(0.5);
    Tap(ScreenOfButton("RuleClose"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    EXPECT_EQ(GuideMgr::Instance->index, 1);
    // Now the opening is the tray: the settings button outside it does not take the tap.
    Tap(ScreenOfButton("Setting"));
    RunSeconds(0.2);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
}

TEST_F(Commands, TheSettingsButtonOpensItsDialogWhenTapped) {
    ASSERT_TRUE(ReachMenu());
    Tap(ScreenOfButton("Setting"));
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    RunSeconds(0.4);
    Tap(ScreenOfButton("SettingClose"));
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
}

}  // namespace
