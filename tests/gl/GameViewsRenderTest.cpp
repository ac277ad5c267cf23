// The real game scene rendered at phone sizes: the play view's HUD must leave the tray as the 3D
// camera shows it, and the curtain must cover the whole screen when it is closed. With
// MELDHEAP_VIEW_SHOTS set to a folder, every view is also written there as a PNG to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../support/StandInClips.h"
#include "SceneViewFixture.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/data/Clock.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/LocalizationManager.h"
#include "game/platform/SimHost.h"
#include "game/puzzle/TileBar.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"
#include "game/scene/PlayWorld.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"
#include "game/ui/CountdownItem.h"

namespace gltest {
namespace {

class GameViews : public SceneViewFixture {
protected:
    // The same deal every run: shots compare pixel by pixel.
    void BeforeBuild() override { eng::Random::Seed(4321); }

    void Click(const std::string& name) { CanvasMgr::Instance->Button_Click(name); }

    // For the eye: the play view's widgets at work, the revive offer, the result pages and the props.
    void PlayShots() {
        CanvasMgr& canvas = *CanvasMgr::Instance;
        TileMgr::Instance->tile_PropProb = 10;
        TileMgr::Instance->Create_PropTile(false);
        loop->RunSeconds(0.6);
        Shot("gift_tile_offer");
        RewardMgr::Instance->ButtonClick("PropCancel");
        loop->RunSeconds(1.5);
        Shot("gift_tile_heap");
        TileMgr::Instance->Remove_PropTile(false);
        canvas.Show_MatchFX(MATCH_TYPE::CHI, true);
        loop->RunSeconds(0.3);
        Shot("banner_chi");
        loop->RunSeconds(0.5);
        canvas.Show_MatchFX(MATCH_TYPE::GANG, true);
        loop->RunSeconds(0.2);
        Shot("banner_gang_combo");
        loop->RunSeconds(1.2);
        Game().Game_ShakeTip(true);
        loop->RunSeconds(0.3);
        Shot("idle_hints");
        Game().Game_ShakeTip(false);
        DataMgr::SetPropCount(4, 0);
        Game().state = GAME_STATE::PAUSED;
        Game().Game_Prop(3, false);
        loop->RunSeconds(0.25);
        Shot("prop_flight");
        loop->RunSeconds(0.5);
        Game().Game_Prop(4, true);
        loop->RunSeconds(0.7);
        Shot("combo_frozen");
        canvas.Set_PropContent(3);
        PopupMgr::Show(GAME_POPUP::PROP, false);
        loop->RunSeconds(0.5);
        Shot("prop_page_get");
        PopupMgr::Hide(GAME_POPUP::PROP, false);
        loop->RunSeconds(0.5);
        Game().state = GAME_STATE::GAME;
        Game().Game_Select(true);
        loop->RunSeconds(0.5);
        Shot("revive_time");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.5);
        Game().state = GAME_STATE::GAME;
        Game().countdown->SetStars(0);
        Game().countdown->UpdateTime(static_cast<int>(Game().countdown->timer * 0.6f));
        Game().levelTimer = 83;
        DataMgr::SetLevel(4);  // no invitation over the result
        DataMgr::SetArcadeUnlock(true);
        Game().Game_Result(true, false);
        loop->RunSeconds(0.8);
        Shot("result_rank");
        Click("RankContinue");
        loop->RunSeconds(1.5);
        Shot("result_win");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.5);
        Game().Game_Result(false, false);
        loop->RunSeconds(0.6);
        Shot("result_fail");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.5);
        PopupMgr::Show(GAME_POPUP::LVUP, false);
        loop->RunSeconds(0.7);
        Shot("levelup");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.5);
    }

    // For the eye: the missions' two tabs and a claim shrinking away, the level list entering, and the
    // score list of a challenge won in first and in a later place.
    void MissionAndRankShots() {
        Click("Mission");
        loop->RunSeconds(0.5);
        Shot("missions_daily");
        Press("DailyMission1");
        loop->RunSeconds(0.15);
        Shot("missions_claiming");
        loop->RunSeconds(0.5);
        Shot("missions_claimed");
        Press("OtherReward");
        loop->RunSeconds(0.4);
        // Each write of a counter is one step of its daily mission.
        for (int won = 21; won <= 25; ++won) DataMgr::SetCompleted_Count(won);
        DataMgr::SetRewarded_Count(4);
        Press("MissionAchievementTab");
        loop->RunSeconds(0.2);
        Shot("missions_achievements");
        Press("MissionDailyTab");
        for (const char* claim : {"DailyMission2", "DailyMission3"}) {
            Press(claim);
            loop->RunSeconds(0.5);
            Press("OtherReward");
            loop->RunSeconds(0.4);
        }
        Shot("missions_all_claimed");
        Click("MissionClose");
        loop->RunSeconds(0.4);
        Click("Ranking");
        loop->RunSeconds(0.35);
        Shot("levelrank_entering");
        loop->RunSeconds(1.5);
        Shot("levelrank");
        Click("RankingClose");
        loop->RunSeconds(0.4);
        Game().mode = GAME_MODE::CHALLENGE;
        for (const float seconds : {95.0f, 140.0f}) {
            Game().levelTimer = seconds;
            DataMgr::SetGame_Scores(48);
            Game().Game_Result(true, false);
            loop->RunSeconds(1.2);
            Shot(seconds < 120 ? "challenge_rank_first" : "challenge_rank_later");
            PopupMgr::Hide(GAME_POPUP::NONE);
            loop->RunSeconds(0.5);
        }
        Game().mode = GAME_MODE::LEVEL;
        Game().state = GAME_STATE::GAME;
    }
    void Press(const std::string& command) {
        CommandButton* b = CommandButton::FindActive(*world, command);
        ASSERT_NE(b, nullptr) << command;
        b->Press();
    }

    // For the eye: the gifts, the sign-in, the boxes and the three reward dialogs.
    void RewardShots() {
        CanvasMgr& canvas = *CanvasMgr::Instance;
        const auto shot = [&](const std::string& name, double settle = 0.6) {
            loop->RunSeconds(settle);
            Shot(name);
        };
        const auto closeAll = [&] {
            PopupMgr::Hide(GAME_POPUP::NONE);
            RewardMgr::Instance->HideBoxReward();
            RewardMgr::Instance->HideOtherReward();
            loop->RunSeconds(0.5);
        };
        GuideMgr::Instance->HideGuide();  // the tutorial shots leave it pointing
        BoxMgr::SetLevelCount(4);
        BoxMgr::SetStarCount(17);
        Game().Game_Menu(false);
        ASSERT_TRUE(RunUntil([&] { return Game().state == GAME_STATE::MENU && CurtainIdle(); }, 3));
        shot("rewards_menu_daily");
        Click("DailyReward");
        shot("rewards_daily_claimed", 0.8);
        Click("OtherReward");
        closeAll();
        Click("Daily");
        shot("rewards_daily_open");
        closeAll();
        shot("rewards_menu");
        Click("LevelBox");
        shot("rewards_box_level");
        closeAll();
        Click("StarBox");
        shot("rewards_box_star");
        Click("BoxDouble");
        shot("rewards_box_claimed", 0.8);
        closeAll();
        PopupMgr::Show(GAME_POPUP::TIMEGIFT, false);
        shot("rewards_timegift");
        closeAll();
        PopupMgr::Show(GAME_POPUP::FIRSTGIFT, false);
        shot("rewards_firstgift");
        closeAll();
        GiftMgr::Instance->ShowGift_1();
        shot("rewards_gift1");
        closeAll();
        GiftMgr::Instance->ShowGift_2();
        shot("rewards_gift2");
        closeAll();
        Reward_Param box;
        box.items = {2, 0, 0, 0};
        RewardMgr::Instance->ShowBoxReward(box);
        shot("rewards_dialog_box_closed", 0.5);
        shot("rewards_dialog_box_open", 1.0);
        closeAll();
        Reward_Param other;
        other.items = {1, 1, 0, 1};
        RewardMgr::Instance->ShowOtherReward(other);
        shot("rewards_dialog_other_burst", 0.15);
        shot("rewards_dialog_other", 0.6);
        closeAll();
        (void)canvas;
    }

    // For the eye: the level map further on with the vitality countdown, the calendar with days won and
    // an earlier day picked, and the refill offer over the menu.
    void MetaShots() {
        TileMgr::Instance->Clear_Tiles();
        TileBar::Instance->Clear_Tiles();
        DataMgr::SetLevel_Unlocks(13);
        LevelMgr::Instance->Set_LevelCompleted(11, 95, 2);
        LevelMgr::Instance->Set_LevelCompleted(12, 140, 1);
        Game().Game_Menu(false);
        ASSERT_TRUE(RunUntil([&] { return Game().state == GAME_STATE::MENU && CurtainIdle(); }, 3));
        Game().mode = GAME_MODE::LEVEL;
        VitalityMgr::UseVitality(3);
        loop->RunSeconds(0.5);
        Shot("menu_map");
        VitalityMgr::ShowVitalityReward();
        loop->RunSeconds(0.5);
        Shot("menu_vitality");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.5);
        ChallengeMgr& c = *ChallengeMgr::Instance;
        const eng::DateTime today = eng::Clock::Today();
        for (const int back : {3, 2}) {
            c.SelectDate(today.AddDays(-back));
            c.AddChallengeData();
        }
        c.SelectDate(today.AddDays(-1));
        Click("ChallengeMode");
        loop->Step(2);
        Shot("challenge_days");
        Click("ChallengeClose");
    }

    // For the eye: the first launch's tutorial, the hand on the continue button and on the tiles.
    void TutorialShots() {
        TileMgr::Instance->Clear_Tiles();
        TileBar::Instance->Clear_Tiles();
        loop->RunSeconds(0.3);
        DataMgr::SetGameGuide_1(true);
        Game().Game_Ready(true, false, false);
        ASSERT_TRUE(RunUntil([&] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 5));
        loop->RunSeconds(0.6);
        Shot("guide_rules");
        Click("RuleClose");
        loop->RunSeconds(0.6);
        Shot("guide_tile1");
        for (int i = 0; i < 4; ++i) {
            GuideMgr::Instance->ShowGuide(i + 2);
            loop->RunSeconds(0.1);
        }
        Shot("guide_tile5");
        for (int i = 4; i < 8; ++i) GuideMgr::Instance->ShowGuide(i + 2);
        loop->RunSeconds(0.1);
        Shot("guide_tile9");
    }
    GameMgr& Game() { return *GameMgr::Instance; }
    bool CurtainIdle() { return !Game().transition->Running(); }
};

// The tray's inner area on screen, a little inside its rim.
struct ScreenBox {
    eng::Vec2 min, max;
};
ScreenBox TrayOnScreen() {
    const eng::Camera* cam = eng::Camera::Main();
    const eng::Vec3 a =
        cam->WorldToScreenPoint({-PlayWorld::kTrayHalfWidth + 0.3f, 0, PlayWorld::kTrayNear + 0.3f});
    const eng::Vec3 b =
        cam->WorldToScreenPoint({PlayWorld::kTrayHalfWidth - 0.3f, 0, PlayWorld::kTrayFar - 0.3f});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

TEST_P(GameViews, EveryViewDrawsAndThePlayHudLeavesTheTrayClear) {
    loop->Step();
    Shot("loading");
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(3);
    ASSERT_TRUE(RunUntil([&] { return Game().state == GAME_STATE::MENU; }, 3));
    // Curtain closed over the loading view: nothing of what is behind shows at the edges or middle.
    ASSERT_TRUE(
        RunUntil([&] { return CanvasMgr::Instance->ActiveView() == static_cast<int>(GAME_VIEW::MENU); }, 1));
    const eng::RgbaImage covered = Render(true);
    const eng::RgbaImage bare = Render(false);
    const int w = GetParam().width, h = GetParam().height;
    for (const eng::Vec2 p : {eng::Vec2(2, 2), eng::Vec2(w - 3, h - 3), eng::Vec2(w / 2, h / 2 + h / 8),
                              eng::Vec2(w / 4, h / 3), eng::Vec2(w - 3, h / 2 - h / 10)})
        EXPECT_FALSE(Near(GlFixture::AtScreen(covered, p), GlFixture::AtScreen(bare, p), 1))
            << "the curtain leaves (" << p.x << ", " << p.y << ") uncovered";
    Shot("curtain");
    ASSERT_TRUE(RunUntil([&] { return CurtainIdle(); }, 2));
    Shot("menu");
    CanvasMgr::Instance->Button_Click("ChallengeMode");
    loop->Step(2);
    Shot("challenge");
    CanvasMgr::Instance->Button_Click("ChallengeClose");
    CanvasMgr::Instance->Button_Click("Setting");
    loop->RunSeconds(0.5);
    Shot("settings");
    CanvasMgr::Instance->Button_Click("SettingClose");
    loop->RunSeconds(0.5);

    DataMgr::SetLevel(3);
    CanvasMgr::Instance->Button_Click("LevelMode");
    ASSERT_TRUE(RunUntil([&] { return Game().state == GAME_STATE::PAUSED; }, 10));
    loop->RunSeconds(0.5);
    Shot("rules");
    CanvasMgr::Instance->Button_Click("RuleClose");
    ASSERT_TRUE(RunUntil([&] { return Game().state == GAME_STATE::GAME; }, 2));
    loop->RunSeconds(0.5);
    Shot("tip");
    loop->RunSeconds(3.5);  // the first tip goes
    Shot("game");

    // A frame looks up the shadow map drawn the frame before: once more first, and the two frames
    // below show the heap's shadows as they are now, both of them.
    Render(false);
    const eng::RgbaImage withUi = Render(true);
    const eng::RgbaImage without = Render(false);
    const ScreenBox tray = TrayOnScreen();
    int differing = 0, total = 0;
    for (float y = tray.min.y; y < tray.max.y; y += 4)
        for (float x = tray.min.x; x < tray.max.x; x += 4, ++total)
            if (!Near(GlFixture::AtScreen(withUi, {x, y}), GlFixture::AtScreen(without, {x, y}), 0))
                ++differing;
    ASSERT_GT(total, 1000);
    EXPECT_EQ(differing, 0) << "the HUD draws over " << differing << " of " << total << " tray samples";

    PopupMgr::Show(GAME_POPUP::SELECTED, true);
    loop->RunSeconds(0.5);
    Shot("revive");
    PopupMgr::Hide(GAME_POPUP::NONE);
    MessageMgr::ShowMessage(LocalizationManager::Text("msg.tile_blocked"));
    loop->RunSeconds(0.4);
    Shot("message");
    if (!std::getenv("MELDHEAP_VIEW_SHOTS")) return;

    // For the eye only: the other dialogs, the simulated host's video and the tutorial's guide.
    for (const GAME_POPUP p : {GAME_POPUP::SHOP, GAME_POPUP::BOX, GAME_POPUP::DAILY, GAME_POPUP::RESULT,
                               GAME_POPUP::PROP, GAME_POPUP::INSTALLED, GAME_POPUP::VITALITY}) {
        PopupMgr::Show(p, false);
        loop->RunSeconds(0.5);
        Shot("popup_" + GamePopupName(p));
        PopupMgr::Hide(p, false);
        loop->RunSeconds(0.5);
    }
    MissionAndRankShots();
    auto previous = eng::HostBridge::Install(std::make_unique<SimHost>());
    Constant::instance->isTest = false;
    Constant::openVideo({});
    loop->RunSeconds(0.5);
    Shot("video");
    loop->RunSeconds(3);
    eng::HostBridge::Install(std::move(previous));
    Constant::instance->isTest = true;

    PlayShots();
    MetaShots();
    TutorialShots();
    RewardShots();
}

INSTANTIATE_TEST_SUITE_P(Phones, GameViews, testing::ValuesIn(PhoneShapes()), ShapeName);
INSTANTIATE_TEST_SUITE_P(English, GameViews, testing::ValuesIn(EnglishShapes()), ShapeName);

}  // namespace
}  // namespace gltest
