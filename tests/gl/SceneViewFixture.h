#pragma once

// The whole game scene in a hidden window at a phone's size and language, for the view tests. With
// MELDHEAP_VIEW_SHOTS set to a folder, Shot writes what the screen shows there as a PNG to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/StandInClips.h"
#include "GlTestSupport.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "game/flow/DataMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"

namespace gltest {

struct ScreenSize {
    int width, height;
    const char* name;
    const char* lang = "zh";
};

inline std::vector<ScreenSize> PhoneShapes() {
    return {{1080, 1920, "p1080x1920"}, {1080, 2520, "p1080x2520"}, {540, 960, "w540x960"}};
}
// English is longer: the same views, for the eye on every shape and for the draw checks.
inline std::vector<ScreenSize> EnglishShapes() {
    return {{1080, 1920, "en_p1080x1920", "en"},
            {1080, 2520, "en_p1080x2520", "en"},
            {540, 960, "en_w540x960", "en"}};
}
inline std::string ShapeName(const testing::TestParamInfo<ScreenSize>& info) {
    return info.param.name;
}

class SceneViewFixture : public testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // English on the large shapes is for the eye; the small one runs every time.
        if (std::string(GetParam().lang) == "en" && GetParam().width > 540 &&
            !std::getenv("MELDHEAP_VIEW_SHOTS"))
            GTEST_SKIP() << "English on this shape only with MELDHEAP_VIEW_SHOTS";
        eng::WindowConfig cfg;
        cfg.hidden = true;
        cfg.width = GetParam().width;
        cfg.height = GetParam().height;
        window = eng::SdlWindow::Create(cfg);
        if (!window) GTEST_SKIP() << "no GL context";
        renderer = std::make_unique<eng::Renderer>(window->Gl());
        DataMgr::ResetForLaunch();
        BeforeBuild();
        world = std::make_unique<eng::World>();
        world->GetService<eng::Screen>().SetSize(GetParam().width, GetParam().height);
        loop = std::make_unique<eng::HeadlessLoop>(*world);
        static std::shared_ptr<const GameAssets> assets = [] { return GameAssets::Make(StandInClips()); }();
        store.Store().SetString("lang", GetParam().lang);
        eng::World::BuildScope scope(*world);
        GameScene::Options quiet;
        quiet.debug = false;
        GameScene::BuildGame(*world, assets, quiet);
    }
    void TearDown() override {
        world.reset();
        renderer.reset();
        window.reset();
        DataMgr::ResetForLaunch();
    }
    // Runs before the scene is built, for what its deal depends on.
    virtual void BeforeBuild() {}

    eng::RgbaImage Render(bool withUi) {
        list.Clear();
        if (withUi) builder.Build(*world, list);
        renderer->Render(*world, withUi ? &list : nullptr);
        return eng::Screenshot::Capture(window->Gl(), GetParam().width, GetParam().height);
    }
    void Shot(const std::string& view) {
        const char* dir = std::getenv("MELDHEAP_VIEW_SHOTS");
        if (!dir) return;
        const std::string file =
            (std::filesystem::path(dir) / (std::string(GetParam().name) + "_" + view + ".png")).string();
        eng::Screenshot::WritePng(Render(true), file);
    }
    bool RunUntil(const std::function<bool()>& pred, double seconds) { return loop->RunUntil(pred, seconds); }

    eng::ScopedPrefStore store;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessLoop> loop;
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
};

}  // namespace gltest
