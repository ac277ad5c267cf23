#include <gtest/gtest.h>

#include "game/flow/PopupView.h"
#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

// Escape, the phone's back button, on every screen and dialog of a player's build (with the debug
// switch on the key belongs to the cheat panel).
class BackKey : public GameSceneFixture {
protected:
    BackKey() : GameSceneFixture(true, PlayerBuild()) {}
    void Escape() {
        GetInput().FeedKey(eng::Key::Escape);
        Step(2);
    }
    std::vector<std::string> Open() {
        std::vector<std::string> out;
        for (const PopupView* v : PopupMgr::Instance->enabledPopups) out.push_back(GamePopupName(v->type));
        return out;
    }
    // The stocks and the watched videos: what a claim, a purchase or a video would change.
    std::vector<int> Holdings() {
        return {DataMgr::Prop1_Count(), DataMgr::Prop2_Count(), DataMgr::Prop3_Count(),
                DataMgr::Prop4_Count(), DataMgr::Rewarded_Count()};
    }
};

TEST_F(BackKey, OnTheMenuItClosesTheTopDialogAsItsCloseButtonWouldAndOtherwiseDoesNothing) {
    hooks.Install();
    ASSERT_TRUE(ReachMenu());
    RunSeconds(0.5);
    hooks.Clear();
    const std::vector<int> holdings = Holdings();
    Escape();
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_EQ(CanvasMgr::Instance->ActiveView(), static_cast<int>(GAME_VIEW::MENU));
    EXPECT_TRUE(Open().empty());

    const GAME_POPUP dialogs[] = {GAME_POPUP::SETTING,   GAME_POPUP::MISSION,   GAME_POPUP::DAILY,
                                  GAME_POPUP::SHOP,      GAME_POPUP::LEVELRANK, GAME_POPUP::INSTALLED,
                                  GAME_POPUP::COMMONUSE, GAME_POPUP::VITALITY,  GAME_POPUP::TIMEGIFT,
                                  GAME_POPUP::GIFT_1,    GAME_POPUP::FIRSTGIFT, GAME_POPUP::BOX};
    for (GAME_POPUP p : dialogs) {
        SCOPED_TRACE(GamePopupName(p));
        PopupMgr::Show(p, false);
        Escape();  // while it opens, as a tap would, nothing
        EXPECT_TRUE(PopupMgr::IsOpen(p));
        RunSeconds(0.4);
        Escape();
        EXPECT_FALSE(PopupMgr::IsOpen(p));
        RunSeconds(0.4);
        EXPECT_EQ(Game().state, GAME_STATE::MENU);
    }
    EXPECT_EQ(Holdings(), holdings);

    // Of two dialogs only the top one closes.
    PopupMgr::Show(GAME_POPUP::SHOP, false);
    PopupMgr::Show(GAME_POPUP::VITALITY, false);
    RunSeconds(0.4);
    Escape();
    EXPECT_EQ(Open(), std::vector<std::string>{"SHOP"});
    RunSeconds(0.4);
    Escape();
    RunSeconds(0.4);

    // The settings' accessibility section goes back to the general page, then the settings close.
    PopupMgr::Show(GAME_POPUP::SETTING, false);
    RunSeconds(0.4);
    ASSERT_TRUE(Click("Access"));
    Step();
    Escape();
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    EXPECT_NE(CommandButton::FindActive(*world, "Access"), nullptr);
    Escape();
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    RunSeconds(0.4);

    // The challenge calendar goes back to the menu.
    CanvasMgr::Instance->Show_GameView(GAME_VIEW::CHALLENGE);
    Escape();
    EXPECT_EQ(CanvasMgr::Instance->ActiveView(), static_cast<int>(GAME_VIEW::MENU));
}

// A reward dialog lies over every popup and takes the key first: a plain dialog closes, the gift tile's
// offer is declined, the box dialog waits for the player's choice; the popup under them stays.
TEST_F(BackKey, ARewardDialogTakesItBeforeThePopupUnderIt) {
    ASSERT_TRUE(ReachMenu());
    RewardMgr& dialogs = *RewardMgr::Instance;
    PopupMgr::Show(GAME_POPUP::SHOP, false);
    RunSeconds(0.4);
    const std::vector<int> holdings = Holdings();
    int confirmed = 0, declined = 0;
    Reward_Param p;
    p.callback_Confirm = [&] { ++confirmed; };
    p.callback_Cancel = [&] { ++declined; };

    dialogs.ShowBoxReward(p);
    RunSeconds(1.3);
    Escape();
    EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Box));
    EXPECT_EQ(confirmed, 0);
    dialogs.HideBoxReward();

    dialogs.ShowOtherReward(p);
    Escape();  // its button is not there yet
    EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Other));
    RunSeconds(0.4);
    Escape();
    EXPECT_FALSE(dialogs.IsShowing(RewardMgr::Kind::Other));

    dialogs.ShowPropReward(p);
    RunSeconds(0.4);
    Escape();
    EXPECT_FALSE(dialogs.IsShowing(RewardMgr::Kind::Prop));
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(confirmed, 1);  // the plain dialog's only button
    EXPECT_EQ(Open(), std::vector<std::string>{"SHOP"});
    EXPECT_EQ(Holdings(), holdings);
}

TEST_F(BackKey, InPlayItClosesTheRulesPausesDeclinesTheOfferAndLeavesTheResult) {
    hooks.Install();
    StartLevel(2);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 30));
    RunSeconds(0.5);
    const struct {
        const char* what;
        std::function<void()> before;
        GAME_STATE state;
        std::vector<std::string> open;
    } steps[] = {
        {"the rules close and play runs", [] {}, GAME_STATE::GAME, {}},
        {"a running level pauses", [] {}, GAME_STATE::PAUSED, {"SETTING"}},
        {"the pause closes", [] {}, GAME_STATE::GAME, {}},
        {"a prop's page closes and play runs",
         [this] {
             Game().state = GAME_STATE::PAUSED;
             CanvasMgr::Instance->Set_PropContent(0);
             PopupMgr::Show(GAME_POPUP::PROP, false);
         },
         GAME_STATE::GAME,
         {}},
        {"the revive offer is declined",
         [this] { Game().Game_Select(true); },
         GAME_STATE::RESULT,
         {"RESULT"}},
        {"the failure page goes home, where the first gift is offered",
         [] {},
         GAME_STATE::MENU,
         {"FIRSTGIFT"}},
        {"that offer closes", [] {}, GAME_STATE::MENU, {}},
        {"a won level's ranking page has no close and stays",
         [this] {
             Game().mode = GAME_MODE::LEVEL;
             Game().state = GAME_STATE::RESULT;
             CanvasMgr::Instance->Show_CompleteRank(true);
         },
         GAME_STATE::RESULT,
         {"RESULT"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.before();
        RunSeconds(0.5);
        Escape();
        RunSeconds(1.5);
        EXPECT_EQ(GameStateName(Game().state), GameStateName(s.state));
        EXPECT_EQ(Open(), s.open);
    }
    EXPECT_EQ(DataMgr::Rewarded_Count(), 0);  // no video was played on the way
}

}  // namespace
