/*
 * Checks the game's screens in a running game scene: which view is up, what its labels and markers
 * show, how the dialogs are set up, and whether taps over the tray get past the canvas. The tests
 * bring the scene to a known point, change stored data or a manager's field, call the canvas
 * method that shows it, and then read active flags and texts. Much of that state sits in
 * singletons and stored data, so a value has to be set before the call that displays it.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/PopupView.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/scene/PlayWorld.h"
#include "game/scene/TileArt.h"
#include "scene/GameSceneFixture.h"
#include "support/ScopedHost.h"

namespace {

class Views : public GameSceneFixture {
protected:
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    // A null label gives a marker text, so a missing one fails the comparison instead of crashing
    // the test.
    static std::string Text(const eng::Text* t) { return t ? t->GetText() : "<none>"; }
    // Null counts as off, so a false result does not prove the object exists. Only the object's
    // own flag is read, so an object under a hidden parent can still be on.
    static bool On(const eng::SceneObject* o) { return o && o->ActiveSelf(); }
};

// With the guide flag untouched, loading leads past the menu straight into level 0, which is ready
// to play.
TEST_F(Views, FirstLaunchLoadingFillsForTwoSecondsThenDealsTheTutorial) {
    Step();
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::LOADING));
    EXPECT_EQ(Game().state, GAME_STATE::LOADING);
    EXPECT_EQ(Text(Canvas().load_Info.text_Version), "版本:1.7.0");
    // The build's falling object picks the loading picture and the arcade rules page.
    EXPECT_EQ(Canvas().load_Info.img_LoadMask->GetSprite(), Canvas().load_Info.img_LoadSprites[1]);
    EXPECT_FALSE(On(Canvas().arcade_Info.obj_Rules[0]));
    EXPECT_TRUE(On(Canvas().arcade_Info.obj_Rules[1]));
    // Half of the two seconds. The bounds below are wide, so the fill may be uneven but must be
    // neither barely started nor finished.
    RunSeconds(1);
    const float half = Canvas().load_Info.img_Fill->FillAmount();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.0f);
    EXPECT_EQ(Game().state, GAME_STATE::LOADING);
    // One second has already run, so this limit allows about 2.1 seconds in all.
    ASSERT_TRUE(RunUntil([this] { return Game().state != GAME_STATE::LOADING; }, 1.1));
    // The tolerance is about 0.042 s, or two and a half frames at sixty a second.
    EXPECT_NEAR(world->GetTime().RealTime(), 2.0, 2.5 / 60);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    EXPECT_EQ(DataMgr::Level_Lv(), 0);
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::GAME));
}

TEST_F(Views, ReturningPlayersLoadIntoTheMenuBehindTheCurtain) {
    // Set before the first step, as is the falling object, so that loading sees both: the flag
    // sends the player to the menu, and the object selects picture 0 and rules page 0.
    DataMgr::SetGameGuide_1(false);
    GlobalMgr::Instance->arcedeFall = Arcade_FallType::金元宝;
    Step();
    EXPECT_EQ(Canvas().load_Info.img_LoadMask->GetSprite(), Canvas().load_Info.img_LoadSprites[0]);
    EXPECT_TRUE(On(Canvas().arcade_Info.obj_Rules[0]));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::MENU; }, 2.2));
    // The state changes first and the view follows later, so for a while the state is MENU while
    // the loading view is still up.
    EXPECT_TRUE(Game().transition->Running());
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::LOADING));  // until the screen is covered
    ASSERT_TRUE(RunUntil([this] { return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::MENU); }, 1));
    EXPECT_EQ(Text(Canvas().menu_Info.text_MenuLevel), "第 1 关");
}

TEST_F(Views, OneViewAtATimeWithThePlayControlsOnlyOverPlayAndTheHostTold) {
    ScopedHost host;
    Constant::instance->isTest = false;
    ASSERT_TRUE(ReachMenu());
    // Each row gives a view, whether the tile bar and the settings buttons show with it, and the
    // state codes the host should receive. Only the menu (1) and the challenge view (5) report
    // one.
    const struct {
        GAME_VIEW view;
        bool tileBar, settings;
        std::vector<int> states;
    } cases[] = {
        {GAME_VIEW::GAME, true, true, {}},         {GAME_VIEW::LOADING, false, false, {}},
        {GAME_VIEW::ARCADE, false, true, {}},      {GAME_VIEW::MENU, false, false, {1}},
        {GAME_VIEW::CHALLENGE, false, false, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameViewName(c.view));
        // Drops what reaching the menu or the previous row reported, so the comparison sees this
        // call alone.
        host->states.clear();
        Canvas().Show_GameView(c.view);
        // Walks over all the views, so a previous view left active fails as surely as a missing
        // new one.
        for (int v = 0; v < kGameViewCount; ++v)
            EXPECT_EQ(On(Canvas().views[static_cast<size_t>(v)]), v == static_cast<int>(c.view)) << v;
        EXPECT_EQ(On(Canvas().game_Info.obj_TileBar), c.tileBar);
        EXPECT_EQ(On(Canvas().menu_Info.obj_SettingBtns), c.settings);
        EXPECT_EQ(host->states, c.states);
    }
    // Switched on by hand to show that entering the game view hides a leftover effect.
    Canvas().Img_PropFx->GameObject().SetActive(true);
    Canvas().Show_GameView(GAME_VIEW::GAME);
    EXPECT_FALSE(Canvas().Img_PropFx->GameObject().ActiveSelf());
    // A number without a view leaves none active, reported as -1, instead of keeping the previous
    // one.
    Canvas().Show_GameView(static_cast<GAME_VIEW>(7));
    EXPECT_EQ(Canvas().ActiveView(), -1);
}

TEST_F(Views, ModeEntriesUnlockWithTheLevels) {
    ASSERT_TRUE(ReachMenu());
    // In the first mode the arcade opens at 2 unlocks and the challenge replaces its locked
    // picture at 3. In the other mode the arcade is open from 1; the rows only show that the
    // challenge opens somewhere after 1 and by 9.
    const struct {
        FirstGameMode first;
        int unlocks;
        bool challenge, locked, arcade;
    } cases[] = {
        {FirstGameMode::正常模式, 1, false, true, false}, {FirstGameMode::正常模式, 2, false, true, true},
        {FirstGameMode::正常模式, 3, true, false, true},  {FirstGameMode::娱乐模式, 1, false, true, true},
        {FirstGameMode::娱乐模式, 9, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.first)) + "/" + std::to_string(c.unlocks));
        GlobalMgr::Instance->firstMode = c.first;
        // The level gets the same number as the unlocks, so the title check below holds whichever
        // of the two feeds it.
        DataMgr::SetLevel_Unlocks(c.unlocks);
        DataMgr::SetLevel(c.unlocks);
        // Shown again for each row, because the entries are brought up to date by this call.
        Canvas().Show_Menu();
        EXPECT_EQ(On(Canvas().menu_Info.obj_Challenge), c.challenge);
        EXPECT_EQ(On(Canvas().menu_Info.obj_ChallengeLocked), c.locked);
        EXPECT_EQ(On(Canvas().menu_Info.obj_ArcadeMode), c.arcade);
        EXPECT_EQ(Text(Canvas().menu_Info.text_MenuLevel), "第 " + std::to_string(c.unlocks) + " 关");
    }
}

TEST_F(Views, LevelTitleByModeAndCountersUntilPlayStarts) {
    ASSERT_TRUE(ReachMenu());
    DataMgr::SetLevel(5);
    // A reference to the live struct, so later reads see what the canvas methods changed.
    const Game_Info& g = Canvas().game_Info;
    Game().mode = GAME_MODE::LEVEL;
    Canvas().Set_LevelInfo(RULE_TYPE::CHI);
    EXPECT_EQ(Text(g.text_Level), "关卡：5");
    Game().mode = GAME_MODE::CHALLENGE;
    Canvas().Set_LevelInfo(RULE_TYPE::CHI);
    EXPECT_EQ(Text(g.text_Level), "挑战关卡");
    // A known number is put in first, so the dashes expected below must have been written by
    // Set_LevelInfo and cannot be left over.
    g.text_Remain->SetText("12");
    Game().mode = GAME_MODE::ARCADE;
    Canvas().Set_LevelInfo(RULE_TYPE::CHI);
    EXPECT_EQ(Text(g.text_Level), "挑战关卡");  // the arcade keeps the previous title
    EXPECT_EQ(Text(g.text_Remain), "---");
    EXPECT_EQ(Text(g.text_Total), "---");
}

TEST_F(Views, RuleMarkersShowTheKindsEachRuleDeals) {
    ASSERT_TRUE(ReachMenu());
    // Bits: chi, peng, gang, kezi.
    const int expected[16] = {0b1000, 0b0100, 0b0010, 0b0001, 0b1100, 0b1010, 0b1001, 0b0110,
                              0b0101, 0b0011, 0b1110, 0b1101, 0b1011, 0b0111, 0b1111, 0b0001};
    const Game_Info& g = Canvas().game_Info;
    for (int r = 0; r < 16; ++r) {
        SCOPED_TRACE(r);
        // Nothing is reset between rules, so each call must also hide what the last one showed:
        // rule 14 lights all four markers, and rule 15 must then leave kezi alone.
        Canvas().Set_LevelInfo(static_cast<RULE_TYPE>(r));
        // Packs the four flags into one number to compare. Rule 4 shows chi and peng, so 8 + 4
        // gives 12, which is 0b1100.
        const int shown = (On(g.obj_RuleChi) << 3) | (On(g.obj_RulePeng) << 2) | (On(g.obj_RuleGang) << 1) |
                          static_cast<int>(On(g.obj_RuleKezi));
        EXPECT_EQ(shown, expected[r]);
    }
}

TEST_F(Views, TileCountersAndTheRulesPageFollowTheLevel) {
    StartLevel(2);
    // The rules page opens by itself once the level has started, so the test waits for it, up to
    // ten seconds.
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 10));
    const Game_Info& g = Canvas().game_Info;
    EXPECT_EQ(Text(g.text_Remain), std::to_string(Tiles().tiles_All.size()));
    EXPECT_EQ(Text(g.text_Total), std::to_string(Tiles().Get_TileKinds()));
    // The rules page shows the rows of the markers, stacked from the top.
    eng::Transform* sheet = PopupMgr::Instance->Find(GAME_POPUP::RULE)->content->Find("Rules/Sheet");
    ASSERT_NE(sheet, nullptr);
    const char* rows[4] = {"Chi", "Peng", "Gang", "Kezi"};
    const eng::SceneObject* markers[4] = {g.obj_RuleChi, g.obj_RulePeng, g.obj_RuleGang, g.obj_RuleKezi};
    std::vector<float> ys;
    // Row names and markers are listed in the same order, so one index pairs them.
    for (int i = 0; i < 4; ++i) {
        const eng::Transform* row = sheet->Find(rows[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Owner().ActiveSelf(), markers[i]->ActiveSelf()) << rows[i];
        // Hidden rows are left out, so ys holds the visible rows from top to bottom.
        if (row->Owner().ActiveSelf())
            ys.push_back(dynamic_cast<const eng::RectTransform*>(row)->AnchoredPosition().y);
    }
    ASSERT_FALSE(ys.empty());
    // The first visible row is at -250, the second at -388, the third at -526. The index counts
    // visible rows only, so a hidden row may not leave a gap.
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_FLOAT_EQ(ys[i], -250.0f - 138.0f * static_cast<float>(i));
    ASSERT_TRUE(CloseRules());
    const size_t before = Tiles().tiles_All.size();
    Tiles().Match_Tiles(1);
    EXPECT_LT(Tiles().tiles_All.size(), before);
    // Read without a step in between, so the counter has to change within the match call itself.
    EXPECT_EQ(Text(g.text_Remain), std::to_string(Tiles().tiles_All.size()));
}

TEST_F(Views, ClaimEntriesFollowTheirStoredFlags) {
    ASSERT_TRUE(ReachMenu());
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        // Both flags mean "already claimed". They get opposite values in each pass, so an entry
        // that read the other's flag would show the wrong text.
        DataMgr::SetInstalledReward(taken);
        DataMgr::SetCommonUseReward(!taken);
        Canvas().Show_Menu();
        EXPECT_EQ(On(Canvas().installed_Info.sign), !taken);
        EXPECT_EQ(Text(Canvas().installed_Info.receiveText), taken ? "已领取" : "前往领取");
        EXPECT_EQ(Canvas().installed_Info.receiveBtn->Interactable(), !taken);
        EXPECT_EQ(On(Canvas().commomUse_Info.sign), taken);
        EXPECT_EQ(Text(Canvas().commomUse_Info.receiveText), taken ? "前往领取" : "已领取");
    }
}

TEST_F(Views, BoxPopupTitlesItsBoxAndOpensNotReady) {
    ASSERT_TRUE(ReachMenu());
    const BoxReward_Info& b = Canvas().boxReward_Info;
    Canvas().Set_BoxReward(BoxType::StarBox);
    EXPECT_EQ(Text(b.textTile), "星星宝箱");
    EXPECT_TRUE(On(b.starReward));
    EXPECT_FALSE(On(b.levelReward));
    EXPECT_TRUE(On(b.unCompletedText));
    EXPECT_FALSE(On(b.completedText));
    EXPECT_FALSE(On(b.buttons));
    EXPECT_EQ(b.type, BoxType::StarBox);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::BOX));
    // Called while the popup is still open, so the star picture has to be hidden as well as the
    // level picture shown.
    Canvas().Set_BoxReward(BoxType::LevelBox);
    EXPECT_EQ(Text(b.textTile), "关卡宝箱");
    EXPECT_TRUE(On(b.levelReward));
    EXPECT_FALSE(On(b.starReward));
    Canvas().Set_BoxReward(static_cast<BoxType>(5));  // neither picture changes
    EXPECT_TRUE(On(b.levelReward));
    EXPECT_EQ(Text(b.textTile), "关卡宝箱");
}

TEST_F(Views, ArcadeCountersTakeTheFallingObjectsLabel) {
    ASSERT_TRUE(ReachMenu());
    const Arcade_Info& a = Canvas().arcade_Info;
    // This call chooses the label and Update_ArcadeFill writes it with the number, so after a
    // change of falling object the type comes first.
    Canvas().Update_ArcadeFillType();
    Canvas().Update_ArcadeFill(0);
    EXPECT_EQ(Text(a.text_Fill), "石块数量：0");
    EXPECT_EQ(Text(a.text_CurrFill), "石块数量：0");
    GlobalMgr::Instance->arcedeFall = Arcade_FallType::金元宝;
    Canvas().Update_ArcadeFillType();
    Canvas().Update_ArcadeFill(7);
    EXPECT_EQ(Text(a.text_Fill), "元宝数量：7");
    GlobalMgr::Instance->arcedeFall = static_cast<Arcade_FallType>(4);
    Canvas().Update_ArcadeFillType();                   // an unknown object keeps the label
    EXPECT_EQ(Canvas().str_Falltype, "arcade.ingots");  // the table key of "元宝数量："
    DataMgr::SetArcadeLevel(4);
    Canvas().Update_ArcadeLevel();
    EXPECT_EQ(Text(a.text_Level), "第 4 关");
}

TEST_F(Views, CountersShowTheStoredStock) {
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Text(Canvas().menu_Info.text_Vitality), "5");  // a fresh device
    VitalityMgr::SetVitality(7);                             // the counter follows every change
    EXPECT_EQ(Text(Canvas().menu_Info.text_Vitality), "7");
    DataMgr::SetPropCount(3, 4);
    // The stock is stored first and the counters are then refreshed from it; prop 1 was not set
    // here and still shows its starting 1.
    Canvas().Update_PropInfo();
    EXPECT_EQ(Text(Canvas().menu_Info.text_PropCount3), "4");
    EXPECT_EQ(Text(Canvas().menu_Info.text_PropCount1), "1");
}

TEST_F(Views, TheDelayedActionCountsRealTime) {
    Step();
    int ran = 0;
    // Game time stands still from here, so an action counted in game time would not run at all.
    world->GetTime().SetTimeScale(0);
    Canvas().DelayAction(0.25f, [&] { ++ran; });
    // 0.2 s is short of the 0.25 s delay; the next 0.1 s brings the total to 0.3 s and past it.
    RunSeconds(0.2);
    EXPECT_EQ(ran, 0);
    RunSeconds(0.1);
    EXPECT_EQ(ran, 1);
}

TEST_F(Views, EveryDialogIsRegisteredWithItsFrameAndAWayOut) {
    Step();
    const PopupMgr& popups = *PopupMgr::Instance;
    // Together with the lookup of each type below, the equal size means one entry per dialog and
    // no strays.
    EXPECT_EQ(popups.popupDict.size(), static_cast<size_t>(kGamePopupCount));
    for (int i = 0; i < kGamePopupCount; ++i) {
        const auto type = static_cast<GAME_POPUP>(i);
        SCOPED_TRACE(GamePopupName(type));
        const PopupView* v = popups.Find(type);
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->GameObject().ActiveSelf());
        ASSERT_NE(v->fade, nullptr);
        ASSERT_NE(v->content, nullptr);
        EXPECT_NE(v->mask, nullptr);
        const eng::Transform* title = v->content->Find("Ribbon/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->Owner().GetComponent<eng::Text>()->GetText().empty());
        // Every dialog but the level-up notice (it closes by itself) has a button that leads out.
        const auto buttons = v->GameObject().GetComponentsInChildren<CommandButton>(true);
        // The button search takes in inactive objects, which it must, since the dialogs are closed
        // at this point.
        if (type != GAME_POPUP::LVUP) {
            EXPECT_FALSE(buttons.empty());
        }
    }
    EXPECT_EQ(popups.Find(GAME_POPUP::RULE)->content->Find("Rules")->Owner().Name(), "Rules");
}

// Taps over the tray must reach the tiles: no part of the canvas there catches the pointer, on any of
// the screens the layout is made for.
TEST_F(Views, NothingOnTheCanvasCatchesATapOverTheTray) {
    ASSERT_TRUE(PlayOnEmptyTable());
    for (const auto& [w, h] :
         {std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        world->GetService<eng::Screen>().SetSize(w, h);
        // Lets the canvas and the camera take up the new screen size before any position is read.
        Step(2);
        const eng::Camera* cam = eng::Camera::Main();
        const eng::EventSystem& events = world->GetService<eng::EventSystem>();
        int samples = 0;
        // Samples the tray on a half-unit grid, both edges included, at height kThickness instead
        // of zero.
        for (float x = -PlayWorld::kTrayHalfWidth; x <= PlayWorld::kTrayHalfWidth; x += 0.5f) {
            for (float z = PlayWorld::kTrayNear; z <= PlayWorld::kTrayFar; z += 0.5f) {
                const eng::Vec3 s = cam->WorldToScreenPoint({x, TileArt::kThickness, z});
                const eng::Graphic* hit = events.Raycast({s.x, s.y});
                // The message is evaluated only when the check fails, and then hit is not null, so
                // reading its name is fine.
                EXPECT_EQ(hit, nullptr) << "at (" << x << ", " << z << ") " << hit->GameObject().Name();
                ++samples;
            }
        }
        // Guards against an empty or tiny grid, with which the loop above would pass without
        // testing much.
        EXPECT_GT(samples, 500);
        // The prop buttons sit under the slot bar, the top area above the tray.
        const eng::Vec3 barBottom =
            cam->WorldToScreenPoint({0, 0, PlayWorld::kBarZ - TileArt::kLength * 0.5f - 0.25f});
        const eng::Vec3 trayTop = cam->WorldToScreenPoint({0, 0, PlayWorld::kTrayFar + 0.4f});
        for (int i = 1; i <= 4; ++i) {
            const CommandButton* prop = CommandButton::FindActive(*world, "Prop_" + std::to_string(i));
            ASSERT_NE(prop, nullptr);
            eng::Vec3 c[4];
            // Corner 0 is used below as a bottom corner and corner 1 as a top one.
            prop->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
            const float top = eng::RectUtility::WorldToScreenPoint(
                                  Canvas().GetComponent<eng::Canvas>()->EventCamera(), c[1])
                                  .y;
            // Screen y grows upwards, so a smaller value means the button's top edge lies below
            // the slot bar.
            EXPECT_LT(top, barBottom.y) << "Prop_" << i;
            // The bottom edge must also be above 0, or the button would run off the lower end of a
            // short screen.
            EXPECT_GT(eng::RectUtility::WorldToScreenPoint(
                          Canvas().GetComponent<eng::Canvas>()->EventCamera(), c[0])
                          .y,
                      0);
        }
        for (const char* name : {"Rule", "Setting"}) {
            const CommandButton* b = CommandButton::FindActive(*world, name);
            ASSERT_NE(b, nullptr);
            eng::Vec3 c[4];
            b->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
            // The bottom edge of these two must clear the tray's far side, which is taken 0.4
            // units beyond kTrayFar.
            EXPECT_GT(eng::RectUtility::WorldToScreenPoint(
                          Canvas().GetComponent<eng::Canvas>()->EventCamera(), c[0])
                          .y,
                      trayTop.y)
                << name;
        }
    }
}

}  // namespace
