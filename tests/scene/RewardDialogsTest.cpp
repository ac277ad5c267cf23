#include <gtest/gtest.h>

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/RewardMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/SimVideoItem.h"
#include "scene/GameSceneFixture.h"
#include "support/ScopedHost.h"

namespace {

using Items = std::array<int, 4>;
using Kind = RewardMgr::Kind;

class RewardDialogs : public GameSceneFixture {
protected:
    void SetUp() override { ASSERT_TRUE(ReachMenu()); }
    RewardMgr& Dialogs() { return *RewardMgr::Instance; }
    static bool On(const eng::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    // A box record whose confirm grants its amounts, as the level result builds it.
    static Reward_Param Box(const Items& items, int* follow) {
        Reward_Param p;
        p.items = items;
        p.callback_Confirm = [items] {
            for (int i = 0; i < 4; ++i)
                DataMgr::SetPropCount(i + 1, DataMgr::PropCount(i + 1) + items[static_cast<size_t>(i)]);
        };
        p.callback_Gift = [follow] { ++*follow; };
        return p;
    }
    void Skip() { world->Find(SimVideoItem::kObjectName)->GetComponent<SimVideoItem>()->Skip(); }
};

// Amounts of 0 hide their prop; the others show with "x" and their amount, in both dialogs.
TEST_F(RewardDialogs, OnlyThePropsTheRecordGivesShow) {
    const Items cases[] = {{1, 1, 0, 1}, {2, 0, 0, 0}, {0, 3, 0, 3}, {1, 1, 1, 1}};
    for (const Items& items : cases) {
        for (const Kind kind : {Kind::Other, Kind::Box}) {
            SCOPED_TRACE(std::string(RewardMgr::KindName(kind)) + " " + std::to_string(items[0]) +
                         std::to_string(items[1]) + std::to_string(items[2]) + std::to_string(items[3]));
            Reward_Param p;
            p.items = items;
            if (kind == Kind::Box)
                Dialogs().ShowBoxReward(p);
            else
                Dialogs().ShowOtherReward(p);
            RunSeconds(1.3);
            const auto& icons = kind == Kind::Box ? Dialogs().obj_BoxRewards : Dialogs().obj_OtherRewards;
            const auto& texts = kind == Kind::Box ? Dialogs().text_BoxTexts : Dialogs().text_OtnerTexts;
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(On(icons[i]), items[i] > 0) << "prop " << i + 1;
                if (items[i] > 0) {
                    EXPECT_EQ(texts[i]->GetText(), "x" + std::to_string(items[i]));
                }
            }
            Dialogs().HideBoxReward();
            Dialogs().HideOtherReward();
            EXPECT_EQ(Dialogs().Showing(), Kind::None);
            EXPECT_FALSE(On(&Dialogs().mask->GameObject()));
        }
    }
}

// The box opens a second after the dialog, the buttons a moment later; a plain claim grants once, a
// watched video twice, the text stays the single amount and what follows the box runs once.
TEST_F(RewardDialogs, TheBoxGrantsOnceOrTwiceAfterAVideoAndThenWhatFollows) {
    ScopedHost host(SimHost::Answers{.videoSeconds = 0.2f});
    Constant::instance->isTest = false;
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "BoxDouble" : "BoxReward");
        int follow = 0;
        const int prop1 = DataMgr::Prop1_Count(), rewarded = DataMgr::Rewarded_Count();
        Dialogs().ShowBoxReward(Box({2, 0, 0, 0}, &follow));
        EXPECT_TRUE(On(&Dialogs().mask->GameObject()));
        RunSeconds(0.9);
        EXPECT_FALSE(On(Dialogs().row_BoxRewards));
        EXPECT_FALSE(On(Dialogs().obj_BoxButtons));
        RunSeconds(0.15);
        EXPECT_TRUE(On(Dialogs().row_BoxRewards));
        EXPECT_FALSE(On(Dialogs().obj_BoxButtons));
        RunSeconds(0.2);
        ASSERT_TRUE(On(Dialogs().obj_BoxButtons));
        if (doubled) {
            ASSERT_TRUE(Press("BoxDouble"));
            Skip();  // a skipped video grants nothing and leaves the offer
            RunSeconds(0.4);
            EXPECT_EQ(DataMgr::Prop1_Count(), prop1);
            EXPECT_TRUE(Dialogs().IsShowing(Kind::Box));
            ASSERT_TRUE(Press("BoxDouble"));
            RunSeconds(0.4);
        } else {
            ASSERT_TRUE(Press("BoxReward"));
        }
        EXPECT_EQ(DataMgr::Prop1_Count(), prop1 + (doubled ? 4 : 2));
        EXPECT_EQ(DataMgr::Rewarded_Count(), rewarded + (doubled ? 1 : 0));
        EXPECT_EQ(Dialogs().text_BoxTexts[0]->GetText(), "x2");
        EXPECT_EQ(follow, 1);
        EXPECT_FALSE(Dialogs().IsShowing(Kind::Box));
        // A stale press of the closed dialog spends nothing more.
        Dialogs().ButtonClick("BoxReward");
        EXPECT_EQ(DataMgr::Prop1_Count(), prop1 + (doubled ? 4 : 2));
        EXPECT_EQ(follow, 1);
    }
}

// A plain dialog opened over an open box dialog (a grant shown while the box waits) leaves the box its
// own record: claiming the box then pays the box.
TEST_F(RewardDialogs, EachDialogKeepsItsOwnRecord) {
    int follow = 0;
    const int prop2 = DataMgr::Prop2_Count();
    Dialogs().ShowBoxReward(Box({0, 2, 0, 0}, &follow));
    Reward_Param shown;
    shown.items = {0, 0, 1, 0};
    Dialogs().ShowOtherReward(shown);
    EXPECT_EQ(Dialogs().Showing(), Kind::Other);
    EXPECT_EQ(Dialogs().reward_Param.items, (Items{0, 0, 1, 0}));
    RunSeconds(1.3);
    Dialogs().ButtonClick("OtherReward");
    EXPECT_EQ(Dialogs().Showing(), Kind::Box);
    EXPECT_TRUE(On(&Dialogs().mask->GameObject()));  // still dimmed under the box
    Dialogs().ButtonClick("BoxReward");
    EXPECT_EQ(DataMgr::Prop2_Count(), prop2 + 2);
    EXPECT_EQ(follow, 1);
}

// The plain dialog's light grows before its button and props show; its confirm runs once.
TEST_F(RewardDialogs, ThePlainDialogShowsAfterItsLightAndConfirmsOnce) {
    int confirmed = 0;
    Reward_Param p;
    p.items = {1, 1, 0, 1};
    p.callback_Confirm = [&] { ++confirmed; };
    Dialogs().ShowOtherReward(p);
    EXPECT_EQ(Played(eng::AudioEventKind::OneShot, "BOXOPEN"), 1u);
    RunSeconds(0.05);
    EXPECT_FALSE(On(Dialogs().obj_OtherButton));
    EXPECT_LT(Dialogs().obj_OtherLights->GetTransform().LocalScale().x, 1.0f);
    RunSeconds(0.4);
    EXPECT_TRUE(On(Dialogs().obj_OtherButton));
    EXPECT_TRUE(On(Dialogs().row_OtherRewards));
    ASSERT_TRUE(Press("OtherReward"));
    Dialogs().ButtonClick("OtherReward");
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Dialogs().Showing(), Kind::None);
}

// Declining the gift tile's offer runs only its cancel and resumes play; a watched video runs only
// its confirm; a skipped one leaves the offer and the pause.
TEST_F(RewardDialogs, TheGiftTileOfferPausesPlayUntilTakenOrDeclined) {
    ScopedHost host(SimHost::Answers{.videoSeconds = 0.2f});
    Constant::instance->isTest = false;
    std::vector<std::string> ran;
    Reward_Param p;
    p.callback_Confirm = [&] { ran.push_back("confirm"); };
    p.callback_Cancel = [&] { ran.push_back("cancel"); };
    for (const char* answer : {"PropCancel", "PropReward"}) {
        SCOPED_TRACE(answer);
        ran.clear();
        Game().state = GAME_STATE::GAME;
        Dialogs().ShowPropReward(p);
        EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
        RunSeconds(0.4);
        const int rewarded = DataMgr::Rewarded_Count();
        if (std::string(answer) == "PropReward") {
            ASSERT_TRUE(Press(answer));
            Skip();
            RunSeconds(0.4);
            EXPECT_TRUE(ran.empty());
            EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
            ASSERT_TRUE(Press(answer));
            RunSeconds(0.4);
            EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
            EXPECT_EQ(DataMgr::Rewarded_Count(), rewarded + 1);
        } else {
            ASSERT_TRUE(Press(answer));
            EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
            EXPECT_EQ(DataMgr::Rewarded_Count(), rewarded);
        }
        EXPECT_EQ(Game().state, GAME_STATE::GAME);
        EXPECT_EQ(Dialogs().Showing(), Kind::None);
    }
    // An offer still open when play stops (the bar filled under it) is declined, and the revive offer
    // keeps its state.
    ran.clear();
    Game().state = GAME_STATE::GAME;
    Dialogs().ShowPropReward(p);
    Game().Game_Select(false);
    EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    EXPECT_FALSE(Dialogs().IsShowing(Kind::Prop));
}

}  // namespace
