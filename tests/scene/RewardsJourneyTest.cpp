#include <gtest/gtest.h>

#include "engine/data/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using Items = std::array<int, 4>;
using Kind = RewardMgr::Kind;

// A player's first two levels with every reward on the way, each taken by its button: the props the
// menu counts at the end are the ones it started with plus everything the dialogs showed as given.
class Journey : public GameSceneFixture {
protected:
    Journey() : GameSceneFixture(false) {
        // Three won levels of box progress from an earlier install of this save.
        eng::PrefStore::Current().SetString("BoxData", "{\"levelCount\":3,\"starCount\":0}");
        eng::World::BuildScope scope(*world);
        GameScene::BuildGame(*world, Assets(), {});
    }
    RewardMgr& Dialogs() { return *RewardMgr::Instance; }
    void Add(const Items& items) {
        for (size_t i = 0; i < 4; ++i) expected[i] += items[i];
    }
    // Waits for a button to be there (a dialog growing, a page coming) and presses it.
    void PressWhenThere(const std::string& command, double seconds = 3) {
        ASSERT_TRUE(RunUntil([&] { return CommandButton::FindActive(*world, command) != nullptr; }, seconds))
            << command;
        RunSeconds(0.4);  // the open animation
        ASSERT_TRUE(Press(command));
    }
    // The plain dialog showing what was just given: counted, then closed by its button.
    void TakeShown() {
        ASSERT_TRUE(RunUntil([this] { return Dialogs().IsShowing(Kind::Other); }, 2));
        Add(Dialogs().reward_Param.items);
        PressWhenThere("OtherReward");
    }
    void WinLevel() {
        ASSERT_TRUE(Press("LevelMode"));
        ASSERT_TRUE(WaitForPlay());
        Game().propTimer = 1e6f;  // no gift tile here: it has a test of its own
        Settled();
        PlayOut();
        ASSERT_TRUE(Tiles().tiles_All.empty());
        PressWhenThere("RankContinue");
    }
    void Home() {
        PressWhenThere("Home");
        ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 3));
    }
    Items expected{1, 1, 1, 1};  // a fresh device's stock
};

TEST_F(Journey, EveryRewardOnTheWayAddsUpInTheMenu) {
    ASSERT_TRUE(ReachMenu(true));
    GiftMgr::Instance->prob_G2 = 10;

    // The sign-in greets the player: doubled after a video.
    ASSERT_TRUE(PopupMgr::IsOpen(GAME_POPUP::DAILY));
    PressWhenThere("DailyDouble");
    TakeShown();
    EXPECT_EQ(Dialogs().reward_Param.items, (Items{2, 0, 0, 0}));

    // Level 1: the result pages with the arcade invitation (declined) and the prop wheel; home to the
    // first gift.
    WinLevel();
    PressWhenThere("ArcadeCancle");
    PressWhenThere("MultiplierReward");
    TakeShown();
    Home();
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT); }, 1));
    PressWhenThere("FirstReward");
    TakeShown();

    // Level 2 pays its box on the result page, and gift 2 follows it.
    WinLevel();
    ASSERT_TRUE(RunUntil([this] { return Dialogs().IsShowing(Kind::Box); }, 1));
    const Items box = Dialogs().reward_Param.items;
    EXPECT_EQ(box, (Items{2, 0, 0, 0}));
    PressWhenThere("BoxReward", 2);
    Add(box);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::GIFT_2); }, 1));
    PressWhenThere("Gift2Reward");
    TakeShown();
    Home();

    // Back on the menu: gift 1, then the level box full with the two new levels.
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::GIFT_1); }, 1));
    PressWhenThere("Gift1Reward");
    TakeShown();
    EXPECT_EQ(BoxMgr::Instance->levelProgress->GetText(), "5/5");
    PressWhenThere("LevelBox");
    PressWhenThere("BoxReward");
    TakeShown();
    EXPECT_EQ(BoxMgr::Instance->levelProgress->GetText(), "0/5");
    // And the timed gift of this half hour.
    PressWhenThere("Gift");
    TakeShown();

    const Menu_Info& menu = CanvasMgr::Instance->menu_Info;
    const eng::Text* counts[4] = {menu.text_PropCount1, menu.text_PropCount2, menu.text_PropCount3,
                                  menu.text_PropCount4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(counts[i]->GetText(), std::to_string(expected[i])) << "prop " << i + 1;
        EXPECT_EQ(DataMgr::PropCount(static_cast<int>(i) + 1), expected[i]);
    }
    EXPECT_EQ(DataMgr::Rewarded_Count(), 6);  // the daily, wheel, first gift, gift 2, gift 1 and timed gift videos
}

}  // namespace
