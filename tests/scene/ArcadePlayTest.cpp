#include <gtest/gtest.h>

#include "app/driver/ArcadeBot.h"
#include "arcade/ArcadeFixture.h"
#include "engine/data/RandomGenerator.h"
#include "engine/ui/Text.h"
#include "game/flow/PopupView.h"

namespace {

class ArcadePlay : public ArcadeFixture {
protected:
    explicit ArcadePlay(const GameScene::Options& options = {}) : ArcadeFixture(options) {}
    ArcadeBot::Grid Look() {
        ArcadeBot::Grid g;
        for (int i = 0; i < kArcadeCells; ++i)
            g[static_cast<size_t>(i)] = KindAt(i % kArcadeColumns, i / kArcadeColumns);
        return g;
    }
};

// A new arcade player, from the menu to the result and back, by taps and drags only: the guide's swap
// starts the clock, lines release falling objects, the machine pushes out the level's sixty stones.
TEST_F(ArcadePlay, FromTheMenuThroughTheFirstLevelToItsResultByTheFingerAlone) {
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(2);
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(TapButton("ArcadeMode"));
    ASSERT_TRUE(
        RunUntil([this] { return Arcade().tileObjs.size() == 80u && !Game().transition->Running(); }, 5));
    EXPECT_EQ(Game().mode, GAME_MODE::ARCADE);
    EXPECT_EQ(CanvasMgr::Instance->ActiveView(), static_cast<int>(GAME_VIEW::ARCADE));
    EXPECT_TRUE(Arcade().guide->guide->Owner().ActiveSelf());
    ASSERT_TRUE(Pour());
    EXPECT_EQ(Game().state, GAME_STATE::READY);  // the guide waits for its swap

    Drag(6, 0, 6, 1);
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    EXPECT_FALSE(DataMgr::ArcadeGuide());
    eng::RandomGenerator rng(7);
    int swaps = 1;
    while (Game().state == GAME_STATE::GAME) {
        const ArcadeBot::Swap s = ArcadeBot::BestSwap(Look(), rng);
        if (s.a < 0) {
            RunSeconds(0.5);
            continue;
        }
        Drag(s.a % kArcadeColumns, s.a / kArcadeColumns, s.b % kArcadeColumns, s.b / kArcadeColumns);
        RunSeconds(1);
        ++swaps;
    }
    ASSERT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_GE(swaps, 5);
    EXPECT_GE(Arcade().CurrentCount(), 60);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::ARCADERESULT); }, 1));
    RunSeconds(0.5);
    const Arcade_Info& a = CanvasMgr::Instance->arcade_Info;
    EXPECT_TRUE(a.obj_Win->ActiveSelf());
    EXPECT_EQ(DataMgr::ArcadeLevel(), 2);
    EXPECT_EQ(a.text_RewardDesc->GetText(), "获得奖励：        x1");
    ASSERT_TRUE(TapButton("ArcadeDouble"));
    EXPECT_EQ(a.text_RewardDesc->GetText(), "获得奖励：        x2");
    EXPECT_FALSE(a.obj_Double->ActiveSelf());

    ASSERT_TRUE(TapButton("Home"));
    ASSERT_TRUE(
        RunUntil([this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 5));
    EXPECT_TRUE(Arcade().tileObjs.empty());
    EXPECT_TRUE(Arcade().goldObjs.empty());
    EXPECT_EQ(world->GetTime().TimeScale(), 1);
}

// The prop button on the arcade HUD pauses play and offers five tiles for a video; the offer's cancel
// plays on with every tile in place.
TEST_F(ArcadePlay, ThePropButtonPausesAndOffersThePropAndItsCancelPlaysOn) {
    ASSERT_TRUE(StartArcade(1));
    ASSERT_TRUE(Pour());
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 5));
    ASSERT_TRUE(TapButton("ArcadePropOffer"));
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::ARCADEPROP); }, 1));
    const float timer = Game().timer;
    RunSeconds(1);
    EXPECT_EQ(Game().timer, timer);

    ASSERT_TRUE(TapButton("ArcadePropCancle"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 2));
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::ARCADEPROP));
    EXPECT_EQ(Arcade().tileObjs.size(), 80u);
    RunSeconds(1);
    EXPECT_LT(Game().timer, timer);
}

// In a player's build (with the debug switch the key belongs to the cheat panel).
class ArcadeBackKey : public ArcadePlay {
protected:
    ArcadeBackKey() : ArcadePlay(PlayerBuild()) {}
};

// Escape, the phone's back button, in the arcade: it pauses play and closes the pause, cancels the prop's
// offer, declines the revive, and leaves the result for the menu; it never plays a video.
TEST_F(ArcadeBackKey, EscapePausesCancelsTheOfferDeclinesTheReviveAndGoesHome) {
    ASSERT_TRUE(StartArcade(1));
    ASSERT_TRUE(Pour());
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 5));
    // Presses Escape and checks where it led.
    const auto back = [this](const char* what, GAME_STATE state, const std::vector<std::string>& open) {
        SCOPED_TRACE(what);
        RunSeconds(0.5);
        GetInput().FeedKey(eng::Key::Escape);
        Step(2);
        RunSeconds(1.5);
        EXPECT_EQ(GameStateName(Game().state), GameStateName(state));
        std::vector<std::string> shown;
        for (const PopupView* v : PopupMgr::Instance->enabledPopups) shown.push_back(GamePopupName(v->type));
        EXPECT_EQ(shown, open);
    };
    back("play pauses", GAME_STATE::PAUSED, {"SETTING"});
    back("the pause closes", GAME_STATE::GAME, {});
    ASSERT_TRUE(TapButton("ArcadePropOffer"));
    back("the prop's offer is cancelled", GAME_STATE::GAME, {});
    Game().Arcade_Select();
    back("the revive is declined", GAME_STATE::RESULT, {"ARCADERESULT"});
    back("the result goes home, where the first gift is offered", GAME_STATE::MENU, {"FIRSTGIFT"});
    EXPECT_EQ(DataMgr::Rewarded_Count(), 0);
    EXPECT_TRUE(Arcade().tileObjs.empty());
}

}  // namespace
