// The arcade mode rendered at phone sizes: the whole grid is on screen and its HUD covers none of it,
// and the machine's lip stands in view over its whole travel. With MELDHEAP_VIEW_SHOTS set to a folder,
// the arcade's views and dialogs are also written there as PNGs to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../support/StandInClips.h"
#include "GlTestSupport.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "game/arcade/ArcadeBoard.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/scene/ArcadeWorld.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"
#include "game/ui/CanvasMgr.h"

namespace gltest {
namespace {

// The name goes into the shot's file name and into the test's name, so it must be unique and hold
// just letters, digits and underscores, as googletest asks.
struct ScreenSize {
    int width, height;
    const char* name;
};

class ArcadeViews : public testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::WindowConfig cfg;
        cfg.hidden = true;
        cfg.width = GetParam().width;
        cfg.height = GetParam().height;
        window = eng::SdlWindow::Create(cfg);
        // Skipping returns from SetUp here. The test body is not run, but TearDown still is, and
        // its resets accept the pointers that are still null.
        if (!window) GTEST_SKIP() << "no GL context";
        renderer = std::make_unique<eng::Renderer>(window->Gl());
        DataMgr::ResetForLaunch();
        world = std::make_unique<eng::World>();
        // The window and the world's Screen get the same size: Render captures that many pixels,
        // and OnScreen tests projected points against them.
        world->GetService<eng::Screen>().SetSize(GetParam().width, GetParam().height);
        loop = std::make_unique<eng::HeadlessLoop>(*world);
        // Made once, by the first case that gets a GL context, and shared by the later sizes; the
        // pointer is to const, so one case cannot change them for another.
        static std::shared_ptr<const GameAssets> assets = [] { return GameAssets::Make(StandInClips()); }();
        eng::World::BuildScope scope(*world);
        GameScene::Options quiet;
        quiet.debug = false;
        GameScene::BuildGame(*world, assets, quiet);
    }
    // The renderer was made from the window's GL, so it has to go before the window. The final
    // reset keeps the next case from starting with this one's DataMgr state.
    void TearDown() override {
        world.reset();
        renderer.reset();
        window.reset();
        DataMgr::ResetForLaunch();
    }

    // Does not step the world, so two calls in a row show the same moment, with and without the
    // UI. The list is cleared first because it is reused from call to call.
    eng::RgbaImage Render(bool withUi) {
        list.Clear();
        if (withUi) builder.Build(*world, list);
        renderer->Render(*world, withUi ? &list : nullptr);
        return eng::Screenshot::Capture(window->Gl(), GetParam().width, GetParam().height);
    }
    // For example, the view "hurry" at the first size is written as p1080x1920_arcade_hurry.png.
    void Shot(const std::string& view) {
        const char* dir = std::getenv("MELDHEAP_VIEW_SHOTS");
        if (!dir) return;
        const std::string file =
            (std::filesystem::path(dir) / (std::string(GetParam().name) + "_arcade_" + view + ".png"))
                .string();
        eng::Screenshot::WritePng(Render(true), file);
    }
    bool RunUntil(const std::function<bool()>& pred, double seconds) { return loop->RunUntil(pred, seconds); }
    GameMgr& Game() { return *GameMgr::Instance; }
    ArcadeMgr& Arcade() { return *ArcadeMgr::Instance; }
    eng::Vec3 Screen(const eng::Vec3& world) { return eng::Camera::Main()->WorldToScreenPoint(world); }
    // The far edges are excluded: at a width of 1080, x = 1080 is already outside, while 1079.5
    // still falls on the last pixel.
    bool OnScreen(const eng::Vec3& s) {
        return s.x >= 0 && s.y >= 0 && s.x < GetParam().width && s.y < GetParam().height;
    }

    // For the eye only: the countdown's hurried look, the dialogs of the arcade, its results.
    void DialogShots() {
        Game().timer = 12;
        loop->RunSeconds(0.5);
        Shot("hurry");
        CanvasMgr::Instance->Button_Click("Rule");
        loop->RunSeconds(0.6);
        Shot("rules");
        CanvasMgr::Instance->Button_Click("RuleClose");
        loop->RunSeconds(0.6);
        Game().state = GAME_STATE::PAUSED;
        PopupMgr::Show(GAME_POPUP::ARCADEPROP, false);
        loop->RunSeconds(0.6);
        Shot("prop");
        PopupMgr::Hide(GAME_POPUP::ARCADEPROP, false);
        loop->RunSeconds(0.6);
        Game().state = GAME_STATE::GAME;
        // 0.05 s runs out almost at once, so the dialog opens through the flow's own time-out and
        // not by a direct Show.
        Game().timer = 0.05f;
        ASSERT_TRUE(RunUntil([&] { return PopupMgr::IsOpen(GAME_POPUP::ARCADESELECTED); }, 2));
        loop->RunSeconds(0.6);
        Shot("time_out");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.6);
        Game().Arcade_Result(false);
        loop->RunSeconds(0.6);
        Shot("result_fail");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.6);
        Game().state = GAME_STATE::GAME;
        Game().Arcade_Result(true);
        loop->RunSeconds(0.6);
        Shot("result_win");
        PopupMgr::Hide(GAME_POPUP::NONE);
        loop->RunSeconds(0.6);
        PopupMgr::Show(GAME_POPUP::ARCADEMODE, false);
        loop->RunSeconds(0.6);
        Shot("invitation");
    }

    // Declared first, so it exists before SetUp touches DataMgr and is destroyed last, after
    // TearDown's final reset.
    eng::ScopedPrefStore store;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessLoop> loop;
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
};

TEST_P(ArcadeViews, TheGridShowsWholeAndUncoveredAndTheLipStaysInView) {
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(2);
    // The state turns to MENU while the curtain is still running, so both are awaited.
    ASSERT_TRUE(
        RunUntil([&] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 6));
    Game().mode = GAME_MODE::ARCADE;
    Game().Arcade_Ready();
    ASSERT_TRUE(
        RunUntil([&] { return Arcade().tileObjs.size() == 80u && !Game().transition->Running(); }, 5));
    loop->RunSeconds(0.4);
    Shot("guide_pour");
    ASSERT_TRUE(RunUntil([] { return ArcadeMgr::Readied; }, 10));
    // The guide's hand is meant to cover its tile; as after the first swap, it goes and play starts.
    Arcade().guide->Hide();
    Game().Arcade_Start();
    loop->RunSeconds(1.5);
    Shot("poured");

    // Every tile's face, and a little inside each of its corners, is on screen and under no HUD element.
    const eng::RgbaImage withUi = Render(true);
    const eng::RgbaImage without = Render(false);
    // 80 tiles with 5 points each give 400 samples. The tolerance is 0, so a HUD pixel that tints
    // the picture even slightly counts as covering.
    int covered = 0;
    const float dx = 0.55f, dy = 0.7f;
    for (const ArcadeTile* t : Arcade().tileObjs) {
        for (const eng::Vec3 offset : {eng::Vec3(0), eng::Vec3(-dx, -dy, 0), eng::Vec3(dx, -dy, 0),
                                       eng::Vec3(-dx, dy, 0), eng::Vec3(dx, dy, 0)}) {
            const eng::Vec3 s = Screen(t->Position() + offset);
            // Asserted before the images are read, since a point off the screen has no pixel to
            // compare.
            ASSERT_TRUE(OnScreen(s)) << ArcadeCellText(t->coord) << " is off screen";
            if (!Near(GlFixture::AtScreen(withUi, {s.x, s.y}), GlFixture::AtScreen(without, {s.x, s.y}), 0))
                ++covered;
        }
    }
    EXPECT_EQ(covered, 0) << "the HUD draws over " << covered << " points of the grid";
    // The lip, where the stones leave, is in view at both ends of its travel.
    eng::Transform& board = Arcade().board->GetTransform();
    eng::Transform& lip = *board.Find("Lip");
    // The board is put at each end by hand, at x = 2 and x = -4, with no frame in between; the
    // lip's world position has to follow its parent at once.
    for (const float x : {2.0f, -4.0f}) {
        board.SetLocalPosition({x, board.LocalPosition().y, board.LocalPosition().z});
        EXPECT_TRUE(OnScreen(Screen(lip.Position()))) << "the lip at " << x;
    }
    board.SetLocalPosition({2, board.LocalPosition().y, board.LocalPosition().z});

    if (!std::getenv("MELDHEAP_VIEW_SHOTS")) return;
    // For the eye: a while into the level, as the machine has begun to push.
    loop->RunSeconds(20);
    Shot("playing");
    DialogShots();
}

// Two shapes and two scales: 1080x2520 is taller than 1080x1920 at the same width, and 540x960 is
// half the first in both directions.
INSTANTIATE_TEST_SUITE_P(Phones, ArcadeViews,
                         testing::Values(ScreenSize{1080, 1920, "p1080x1920"},
                                         ScreenSize{1080, 2520, "p1080x2520"},
                                         ScreenSize{540, 960, "w540x960"}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gltest
