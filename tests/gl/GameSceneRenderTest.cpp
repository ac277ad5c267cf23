#include <gtest/gtest.h>

#include <set>

#include "GlTestSupport.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/PoolMgr.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"

namespace {

using gltest::Rgb;

// The real play scene drawn offscreen: tiles with faces, the outline of a highlighted tile, and a
// Chinese label over it.
class GameSceneRender : public ::testing::Test, public gltest::GlFixture {
protected:
    void SetUp() override {
        if (!Open()) GTEST_SKIP() << "no GL context on this machine";
        {
            eng::World::BuildScope scope(*world);
            GameScene::Options quiet;
            quiet.debug = false;
            GameScene::BuildGame(*world, GameAssets::Make(), quiet);
        }
        world->Step(1.0f / 60.0f);
        // Only the play field and this test's label: the game's own screens would cover the table.
        for (eng::SceneObject* root : world->Roots())
            if (root->GetComponentInChildren<eng::Canvas>(true)) root->SetActive(false);
        eng::SceneObject& o =
            PoolMgr::Instance().Get(*TileMgr::Instance->tile_Single, {0, 0.36f, -1}, eng::Quat(1, 0, 0, 0));
        tile = o.GetComponent<TileItem>();
        tile->Init(TILE_TYPE::DRAGON_RED, eng::Vec3(0));
        MakeLabel();
    }

    void MakeLabel() {
        eng::SceneObject& c = world->CreateObjectWith<eng::RectTransform>("Canvas");
        c.AddComponent<eng::CanvasScaler>();
        auto* canvas = c.AddComponent<eng::Canvas>();
        canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
        eng::SceneObject& l = world->CreateObjectWith<eng::RectTransform>("Label", &c.GetTransform());
        label = l.TransformAs<eng::RectTransform>();
        label->SetAnchors({0.5f, 1}, {0.5f, 1});
        label->SetPivot({0.5f, 1});
        label->SetSizeDelta({800, 160});
        label->SetAnchoredPosition({0, -100});
        auto* text = l.AddComponent<eng::Text>();
        text->SetText("第 1 关");
        text->SetFontSize(120);
        text->alignment = eng::TextAnchor::MiddleCenter;
        text->SetColor({1, 1, 1, 1});
        canvas->UpdateLayout();
    }

    eng::RgbaImage Frame() {
        ui.Clear();
        world->Step(1.0f / 60.0f);
        builder.Build(*world, ui);
        renderer->Render(*world, &ui);
        return eng::Screenshot::Capture(window->Gl(), kWidth, kHeight);
    }

    // Pixels of the outline colour within a box around the tile's screen position.
    int OutlinePixels(const eng::RgbaImage& img) {
        const eng::Vec3 c = eng::Camera::Main()->WorldToScreenPoint(tile->GetTransform().Position());
        int n = 0;
        for (int y = static_cast<int>(c.y) - 60; y < static_cast<int>(c.y) + 60; ++y)
            for (int x = static_cast<int>(c.x) - 60; x < static_cast<int>(c.x) + 60; ++x) {
                const Rgb p = AtScreen(img, {static_cast<float>(x), static_cast<float>(y)});
                if (p[0] > 220 && p[1] > 170 && p[1] < 235 && p[2] < 110) ++n;
            }
        return n;
    }

    eng::ScopedPrefStore store;  // a fresh device, never the player's save
    TileItem* tile = nullptr;
    eng::RectTransform* label = nullptr;
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D ui;
};

TEST_F(GameSceneRender, TableTileLabelAndOutline) {
    tile->ChangeState(TILE_STATE::HIGHLIGHT);
    const eng::RgbaImage lit = Frame();

    // Not blank: the felt, the rim, the ivory tile and its red face all show.
    std::set<int> colours;
    for (size_t i = 0; i < lit.pixels.size(); i += 4 * 97)
        colours.insert(lit.pixels[i] / 16 * 256 + lit.pixels[i + 1] / 16 * 16 + lit.pixels[i + 2] / 16);
    EXPECT_GT(colours.size(), 20u);

    // The label's white strokes stand out where it was placed, and nowhere near the bottom.
    const auto brightIn = [&](int yTop, int yBottom) {
        int n = 0;
        for (int y = yTop; y < yBottom; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (gltest::Brightness(gltest::ToRgb(lit.At(x, y))) > 720) ++n;
        return n;
    };
    EXPECT_GT(brightIn(50, 130), 300);  // 100..260 reference pixels from the top, at half scale
    EXPECT_LT(brightIn(kHeight - 80, kHeight), 50);

    EXPECT_GT(OutlinePixels(lit), 40);
    tile->ChangeState(TILE_STATE::NORMAL);
    EXPECT_EQ(OutlinePixels(Frame()), 0);
}

}  // namespace
