/*
 * Builds the countdown, combo and multiplier widgets and three control toggles on an overlay
 * canvas, draws them through the real renderer and checks colours at points worked out from the
 * widgets' own rectangles. Each test changes a widget's state, draws a frame and samples it. Frame
 * steps the world, turns the canvas into a draw list and hands that list to the renderer, so a
 * state change shows only in a frame drawn after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/HudArt.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/BatterItem.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/MultiplierItem.h"

namespace {

using eng::Vec2;
using gltest::Rgb;

// The play view's widgets drawn offscreen: the bars show what is left and the star markers go with
// the count.
class HudRender : public ::testing::Test, public gltest::GlFixture {
protected:
    // A skip here leaves the method at once, and GoogleTest then doesn't run the test body, so the
    // tests can use the widget pointers without checking them.
    void SetUp() override {
        if (!Open()) GTEST_SKIP() << "no GL context on this machine";
        AddCamera({0, 0, -10}, {0, 0, 0}).background = {0.12f, 0.16f, 0.14f, 1};
        eng::SceneObject& c = world->CreateObjectWith<eng::RectTransform>("Canvas");
        c.AddComponent<eng::CanvasScaler>();
        auto* canvas = c.AddComponent<eng::Canvas>();
        canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
        canvas->UpdateLayout();
        art = HudArt::Make();
        countdown = HudWidgets::BuildCountdown(*world, c.GetTransform(), *art);
        batter = HudWidgets::BuildBatter(*world, c.GetTransform(), *art);
        wheel = HudWidgets::BuildMultiplier(*world, c.GetTransform(), *art);
        // Spreads the three toggles side by side: t = 0, 1, 2 gives x = -180, 0, 180.
        for (int t = 0; t < 3; ++t) {
            ControlTool* tool =
                HudWidgets::BuildControlToggle(*world, c.GetTransform(), *art, static_cast<CONTROL_TYPE>(t));
            tool->GameObject().TransformAs<eng::RectTransform>()->SetAnchoredPosition(
                {-180.0f + 180.0f * static_cast<float>(t), -600});
        }
        // A second layout pass, because the widgets were added after the first one and the tests
        // read their corners.
        canvas->UpdateLayout();
    }

    eng::RgbaImage Frame() {
        // The list is a member reused between frames, so it is emptied first; otherwise the last
        // frame's quads would be drawn again.
        ui.Clear();
        world->Step(1.0f / 60.0f);
        builder.Build(*world, ui);
        renderer->Render(*world, &ui);
        return eng::Screenshot::Capture(window->Gl(), kWidth, kHeight);
    }
    // Screen pixel at a point of the countdown bar's fill, 0..1 along it.
    static Vec2 AlongBar(const eng::Image& fill, float t) {
        // Corners 0 and 3 are the two ends of the bar and corners 0 and 1 its lower and upper
        // edge, so t runs along the length at half height.
        eng::Vec3 corners[4];
        fill.GetRectTransform()->GetWorldCorners(corners);
        return {corners[0].x + (corners[3].x - corners[0].x) * t, (corners[0].y + corners[1].y) * 0.5f};
    }
    static Vec2 Centre(const eng::SceneObject& o) {
        eng::Vec3 corners[4];
        o.TransformAs<eng::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Strong red and green with little blue; a loose range, so shading in the art doesn't matter.
    static bool Golden(const Rgb& p) { return p[0] > 200 && p[1] > 140 && p[2] < 120; }

    std::shared_ptr<const HudArt> art;
    CountdownItem* countdown = nullptr;
    BatterItem* batter = nullptr;
    MultiplierItem* wheel = nullptr;
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D ui;
};

TEST_F(HudRender, TheCountdownBarDrainsAndItsStarsGoWithTheCount) {
    countdown->Init(120);
    batter->Reset();
    eng::RgbaImage full = Frame();
    EXPECT_TRUE(Golden(AtScreen(full, AlongBar(*countdown->img_TimeFill, 0.9f))));

    // 50 of 120 fills about 0.42 of the bar, so 0.2 lies on the fill and 0.6 beyond it.
    countdown->UpdateTime(50);  // 5/12 left: one star
    const eng::RgbaImage part = Frame();
    EXPECT_TRUE(Golden(AtScreen(part, AlongBar(*countdown->img_TimeFill, 0.2f))));
    EXPECT_FALSE(Golden(AtScreen(part, AlongBar(*countdown->img_TimeFill, 0.6f))));
    // The one star left stands on the filled part and shows over it.
    const Rgb star = AtScreen(part, Centre(*countdown->obj_Stars[0]));
    const Rgb fill = AtScreen(part, AlongBar(*countdown->img_TimeFill, 0.12f));
    // Blue is the channel compared, since a golden fill has little of it; the fill is sampled at
    // 0.12, on the same bar in the same frame.
    EXPECT_GT(std::abs(star[2] - fill[2]), 40);
    EXPECT_FALSE(Golden(AtScreen(part, Centre(*countdown->obj_Stars[1]))));
    EXPECT_FALSE(Golden(AtScreen(part, Centre(*countdown->obj_Stars[2]))));
}

TEST_F(HudRender, TheFrozenComboBarTurnsIceBlue) {
    batter->Init();
    // The point is taken once and used for both frames, so only the colour can differ between the
    // samples.
    const Vec2 at = AlongBar(*batter->batter_Fill, 0.5f);
    const Rgb normal = AtScreen(Frame(), at);
    EXPECT_GT(normal[0], normal[2] + 80);  // warm
    batter->SetBatterState(true);
    const Rgb frozen = AtScreen(Frame(), at);
    EXPECT_GT(frozen[2], frozen[0] + 60);  // cold
}

}  // namespace
