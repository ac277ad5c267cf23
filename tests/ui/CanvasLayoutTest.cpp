/*
 * Checks canvas scaling and the conversions between canvas, world and screen coordinates. Each
 * test builds a UiWorld of a given window size, lets the layout settle, then compares rectangle
 * corners or converted points with values worked out by hand. A third argument of true gives the
 * canvas a camera, which then has to be passed to the RectUtility calls. Without it the canvas is
 * an overlay and the camera passed is null. Screen points count pixels from the lower-left corner
 * of the window.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectUtility.h"
#include "ui/UiFixture.h"

using eng::RectTransform;
using eng::RectUtility;
using uitest::UiWorld;
using uitest::Vec2;
using uitest::Vec3;

namespace {

// One window size and the layout expected for it. The name becomes part of the test's name, so it
// must be unique and hold just letters, digits and underscores.
struct ScalerCase {
    const char* name;
    int width, height;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    float scale;
    // Expected canvas size in canvas units, which is the window size divided by the scale.
    Vec2 canvasSize;
};

// The reference size is 1080 by 1920. For 1080 by 2340 the width ratio is 1 and the height ratio
// 2340 / 1920 = 1.21875, so matching height leaves a canvas 1080 / 1.21875 = 886.15 wide. A blend
// of 0.5 is the geometric mean, sqrt(1 * 1.21875) = 1.10397, not the average. The last row shows
// the difference: 1.7778 and 0.5625 multiply to exactly 1, where an average would give 1.17.
const ScalerCase kScalerCases[] = {
    {"reference_9x16", 1080, 1920, 0, 1, {1080, 1920}},
    {"tall_9x19_5_match_width", 1080, 2340, 0, 1, {1080, 2340}},
    {"tall_9x19_5_match_height", 1080, 2340, 1, 1.21875f, {886.1538f, 1920}},
    {"tall_9x19_5_blend", 1080, 2340, 0.5f, 1.1039701f, {978.2874f, 2119.6226f}},
    {"taller_9x21", 1080, 2520, 0, 1, {1080, 2520}},
    {"small_9x19_5_window", 720, 1560, 0, 0.6666667f, {1080, 2340}},
    {"half_size_window", 540, 960, 0.5f, 0.5f, {1080, 1920}},
    {"landscape_match_width", 1920, 1080, 0, 1.7777778f, {1080, 607.5f}},
    {"landscape_blend", 1920, 1080, 0.5f, 1, {1920, 1080}},
};

class ScalerSizes : public testing::TestWithParam<ScalerCase> {};

}  // namespace

TEST_P(ScalerSizes, CanvasFollowsTheScreen) {
    const ScalerCase& c = GetParam();
    UiWorld ui(c.width, c.height);
    ui.canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = c.match;
    // The match value was changed after the world was built, so the layout has to run again before
    // the scale and size are read.
    ui.canvas->UpdateLayout();
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(ui.root->Size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(ui.root->Size().y, c.canvasSize.y, 1e-2f);
    // Whatever the scale, the canvas covers the screen exactly.
    Vec3 corners[4];
    ui.root->GetWorldCorners(corners);
    // Corners run clockwise from the lower left: 0 is lower left, 1 upper left, 2 upper right, 3
    // lower right.
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Table, ScalerSizes, testing::ValuesIn(kScalerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasLayout, EdgeAnchoredBarsStayOnTheEdgesWhenTheWindowChanges) {
    UiWorld ui(1080, 1920, true);
    // The arguments after the parent are anchor min, anchor max, pivot, size and position. Anchors
    // stretched from 0 to 1 with a width of 0 make the bar as wide as the canvas, and the pivot on
    // its top edge hangs it from the top.
    RectTransform& top = ui.MakeRect("top", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0});
    // Anchored and pivoted at the bar's right edge, so -20 is the gap between the two right edges.
    RectTransform& button = ui.MakeRect("close", &top, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-20, 0});
    eng::Screen& screen = ui.world.GetService<eng::Screen>();
    for (const Vec2 size : {Vec2(1080, 1920), Vec2(1080, 2520), Vec2(720, 1560), Vec2(1920, 1080)}) {
        screen.SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // A frame has to pass before the canvas takes up the new window size; the scale and
        // corners are read after it.
        ui.loop.Step(1);
        const float s = ui.canvas->ScaleFactor();
        Vec3 c[4];
        top.GetWorldCorners(c);
        const Vec2 topLeft = RectUtility::WorldToScreenPoint(ui.uiCamera, c[1]);
        const Vec2 bottomRight = RectUtility::WorldToScreenPoint(ui.uiCamera, c[3]);
        EXPECT_NEAR(topLeft.x, 0, 0.05f) << size.x << "x" << size.y;
        EXPECT_NEAR(topLeft.y, size.y, 0.05f);
        EXPECT_NEAR(bottomRight.x, size.x, 0.05f);
        // Bar height and button gap are canvas units, so they are scaled to pixels. At 1080 by
        // 1920 the scale is 1: the bar ends at 1770 and the button at 1060.
        EXPECT_NEAR(bottomRight.y, size.y - 150 * s, 0.05f);
        button.GetWorldCorners(c);
        EXPECT_NEAR(RectUtility::WorldToScreenPoint(ui.uiCamera, c[2]).x, size.x - 20 * s, 0.05f);
    }
}

TEST(CanvasLayout, ScreenCanvasAndWorldRoundTrip) {
    UiWorld ui(1080, 2340, true);
    RectTransform& panel = ui.Box("panel", {600, 400}, {100, -300});
    // A turn and an uneven scale make the round trip depend on the panel's full transform, not
    // just on its position.
    panel.SetLocalEulerAngles({0, 0, 30});
    panel.SetLocalScale({1.5f, 0.75f, 1});
    const eng::Camera* cam = ui.canvas->EventCamera();
    ASSERT_EQ(cam, ui.uiCamera);
    for (const Vec2 screen : {Vec2(0, 0), Vec2(540, 1170), Vec2(1000, 2000), Vec2(333.5f, 77.25f)}) {
        Vec2 local;
        // Success doesn't mean the point is inside the rectangle: (0, 0) lies outside the panel
        // and still converts to a local point.
        ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(panel, screen, cam, local));
        const Vec2 back = RectUtility::WorldToScreenPoint(cam, panel.TransformPoint(Vec3(local, 0)));
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
    }
    // The panel's centre is where its pivot projects.
    Vec2 local;
    const Vec2 centre = RectUtility::WorldToScreenPoint(cam, panel.Position());
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(panel, centre, cam, local));
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
    EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(panel, centre, cam));
    // Turned by 30 degrees, the 900 by 300 panel reaches about 465 units sideways and 355 down
    // from its centre, well short of the window's corner.
    EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(panel, {5, 5}, cam));
}

TEST(CanvasLayout, AThreeDPointIsPlacedOverItsScreenPointOnTheOverlay) {
    UiWorld ui(1080, 1920, true);
    eng::SceneObject& mainObj = ui.world.CreateObject("Main");
    mainObj.SetTag("MainCamera");
    mainObj.GetTransform().SetPosition({0, 60, -10});
    mainObj.GetTransform().SetEulerAngles({75, 0, 0});
    auto* main = mainObj.AddComponent<eng::Camera>();
    main->fieldOfView = 31;

    RectTransform& bar = ui.MakeRect("bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 0});
    RectTransform& marker = ui.Box("marker", {80, 80}, {0, 0}, &bar);
    for (const Vec3 anchor : {Vec3(0, 0, 0), Vec3(-4, 0.5f, -3), Vec3(5, 0, 8)}) {
        // Two cameras take part: the main one turns the 3D point into pixels, and the UI camera
        // turns those pixels into a point on the bar's plane. The depth in z is dropped between
        // the two steps.
        const Vec3 screen = eng::Camera::Main()->WorldToScreenPoint(anchor);
        Vec3 onOverlay;
        ASSERT_TRUE(
            RectUtility::ScreenPointToWorldPointInRectangle(bar, Vec2(screen), ui.uiCamera, onOverlay));
        marker.SetPosition(onOverlay);
        const Vec2 seen = RectUtility::WorldToScreenPoint(ui.uiCamera, marker.Position());
        EXPECT_NEAR(seen.x, screen.x, 0.05f);
        EXPECT_NEAR(seen.y, screen.y, 0.05f);
        EXPECT_NEAR(marker.LocalPosition().z, 0, 1e-3f);  // on the bar's plane
    }
}

TEST(CanvasLayout, OverlayWorldUnitsAreScreenPixels) {
    UiWorld ui(720, 1280);
    // With anchors and pivot at the lower left, the position is the distance from the window's
    // corner. Both ratios are 2/3 here, so (30, 60) lands on pixel (20, 40).
    RectTransform& box = ui.MakeRect("b", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {30, 60});
    const float s = ui.canvas->ScaleFactor();
    EXPECT_NEAR(box.Position().x, 30 * s, 1e-3f);
    EXPECT_NEAR(box.Position().y, 60 * s, 1e-3f);
    Vec2 local;
    // An overlay canvas has no camera, hence the null. The offset of (50, 10) from the pivot is
    // scaled to pixels and must come back unscaled.
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(box, {30 * s + 50 * s, 60 * s + 10 * s},
                                                                nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
}

TEST(CanvasLayout, BoundsOfOneRectangleInAnothersSpace) {
    UiWorld ui(1080, 1920, true);
    // The mask fills the canvas with its pivot in the middle, so the bounds below are measured
    // from the canvas centre.
    RectTransform& mask = ui.MakeRect("mask", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& panel = ui.Box("panel", {400, 400}, {100, 200});
    RectTransform& target = ui.MakeRect("button", &panel, {0, 0}, {0, 0}, {0, 0}, {120, 60}, {10, 20});
    panel.SetLocalScale({0.5f, 0.5f, 1});
    Vec3 lo, hi;
    RectUtility::RelativeBounds(mask, target, lo, hi);
    // panel's lower-left at (100 - 100, 200 - 100), the button 10, 20 further at half scale.
    EXPECT_NEAR(lo.x, 5, 1e-3f);
    EXPECT_NEAR(lo.y, 110, 1e-3f);
    // The button's 120 by 60 is halved by the panel's scale, which adds 60 and 30 to the lower
    // corner.
    EXPECT_NEAR(hi.x, 65, 1e-3f);
    EXPECT_NEAR(hi.y, 140, 1e-3f);
}
