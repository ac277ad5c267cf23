/*
 * Checks how a RectTransform turns anchors, pivot, size and anchored position into world corners,
 * and how those values hold up when something else changes. The overlay canvas maps world units to
 * screen pixels, so expected corners are plain arithmetic on 1080 x 1920. A table covers single
 * rectangles; the other tests cover edge offsets, parent resizing, moves through the transform or
 * a tween, pivot and anchor changes, fresh children and templates.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "ui/UiFixture.h"

using eng::RectTransform;
using uitest::UiWorld;
using uitest::Vec2;
using uitest::Vec3;

namespace {

struct CornerCase {
    const char* name;
    // size is added to the span between the anchors. In stretched_with_margin the span is 1080 x
    // 1920 and size is -40 each way, leaving 1040 x 1880 with a margin of 20 on every side.
    Vec2 anchorMin, anchorMax, pivot, size, pos;
    // Scales about the pivot: 100 x 100 at scale 2 around (540, 960) reaches from 440 to 640 in x,
    // while a corner pivot keeps that corner where it is.
    float scale;
    Vec2 bottomLeft, topRight;
};

// The overlay canvas is 1080 x 1920 with world units = screen pixels.
const CornerCase kCornerCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, 1, {440, 910}, {640, 1010}},
    {"bottom_left_pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, 1, {10, 20}, {110, 70}},
    {"stretched_with_margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, 1, {20, 20}, {1060, 1900}},
    {"top_right_corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-30, -30}, 1, {950, 1790}, {1050, 1890}},
    {"top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, 1, {0, 1770}, {1080, 1920}},
    {"bottom_bar_raised", {0, 0}, {1, 0}, {0.5f, 0}, {-100, 80}, {0, 40}, 1, {50, 40}, {1030, 120}},
    {"scaled_about_pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 100},
     {0, 0},
     2,
     {440, 860},
     {640, 1060}},
    {"scaled_about_corner_pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 100},
     {100, 100},
     0.5f,
     {100, 100},
     {150, 150}},
    {"left_column", {0, 0}, {0, 1}, {0, 0.5f}, {300, -200}, {20, 0}, 1, {20, 100}, {320, 1820}},
};

class WorldCorners : public testing::TestWithParam<CornerCase> {};

}  // namespace

// Besides the four corners, this checks that the anchored position reads back as given after the
// scale was set.
TEST_P(WorldCorners, FollowAnchorsPivotAndSize) {
    const CornerCase& c = GetParam();
    UiWorld ui;
    RectTransform& rt = ui.MakeRect("r", nullptr, c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos);
    rt.SetLocalScale(Vec3(c.scale));
    Vec3 corners[4];
    rt.GetWorldCorners(corners);
    // Bottom-left, top-left, top-right, bottom-right.
    const Vec2 expected[4] = {
        c.bottomLeft, {c.bottomLeft.x, c.topRight.y}, c.topRight, {c.topRight.x, c.bottomLeft.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
    EXPECT_NEAR(rt.AnchoredPosition().x, c.pos.x, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, c.pos.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, WorldCorners, testing::ValuesIn(kCornerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With anchors on the canvas corners, the offsets are the distances of the rectangle's own corners
// from them. The size delta is their difference, (-30 - 10, -40 - 20) = (-40, -60). The uneven
// pivot makes sure that it does not leak into the edges.
TEST(RectTransform, OffsetsDescribeTheEdgesFromTheAnchors) {
    UiWorld ui;
    RectTransform& rt = ui.MakeRect("r", nullptr, {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt.OffsetMax(), Vec2(-30, -40));
    EXPECT_EQ(rt.SizeDelta(), Vec2(-40, -60));
    Vec3 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 10, 1e-3f);
    EXPECT_NEAR(c[0].y, 20, 1e-3f);
    EXPECT_NEAR(c[2].x, 1050, 1e-3f);
    EXPECT_NEAR(c[2].y, 1880, 1e-3f);

    // Only the width changes; the height stays 1920 - 60 = 1860.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rt.Size().x, 500, 1e-3f);
    EXPECT_NEAR(rt.Size().y, 1860, 1e-3f);
}

// After the resize the panel spans 240 to 840 in x and 810 to 1110 in y around the screen centre.
// Children must follow from their anchors alone, without being touched.
TEST(RectTransform, ResizingAParentKeepsChildrenOnTheirEdges) {
    UiWorld ui;
    RectTransform& panel = ui.Box("panel", {400, 400});
    RectTransform& corner = ui.MakeRect("corner", &panel, {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10});
    RectTransform& strip = ui.MakeRect("strip", &panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0});
    // A grandchild on the right end of the strip: its position is right only if the new width
    // passes through both levels.
    RectTransform& stripEnd = ui.MakeRect("end", &strip, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {20, 20}, {0, 0});

    panel.SetSizeDelta({600, 300});

    Vec3 c[4];
    corner.GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 540 + 300 - 10, 1e-3f);  // panel right edge minus the margin
    EXPECT_NEAR(c[2].y, 960 + 150 - 10, 1e-3f);
    strip.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 240, 1e-3f);
    EXPECT_NEAR(c[3].x, 840, 1e-3f);
    EXPECT_NEAR(c[0].y, 810, 1e-3f);
    stripEnd.GetWorldCorners(c);
    EXPECT_NEAR(c[3].x, 840, 1e-3f);
    // The corner moved in the world, but its offset from the anchor is still the one it was given.
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(-10, -10));
}

TEST(RectTransform, AnchoredPositionFollowsTheTransformAndTweens) {
    UiWorld ui;
    RectTransform& rt = ui.MakeRect("r", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 300});
    // The anchor point is the canvas's lower-left corner, which sits at (-540, -960) in its space.
    EXPECT_NEAR(rt.LocalPosition().x, -340, 1e-3f);
    EXPECT_NEAR(rt.LocalPosition().y, -660, 1e-3f);

    // Writing the local position must carry over to the anchored one: -440 + 540 = 100 and -560 +
    // 960 = 400.
    rt.SetLocalPosition({-440, -560, 0});
    EXPECT_NEAR(rt.AnchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 400, 1e-3f);

    // The anchor lies at the world origin, so the world target (700, 500) is also the final
    // anchored position.
    eng::Tweens::Move(rt, {700, 500, 0}, 0.25f).SetEase(eng::Ease::Linear);
    ui.loop.RunSeconds(0.5);
    EXPECT_NEAR(rt.AnchoredPosition().x, 700, 1e-2f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 500, 1e-2f);
}

// The anchored position is the distance from anchor to pivot, so changing either one moves the
// rectangle. With the pivot at its lower-left corner, that corner lands at 540 + 50 = 590; with
// the anchor then at the canvas's top right, at 1080 + 50 = 1130.
TEST(RectTransform, PivotAndAnchorChangesKeepTheAnchoredPosition) {
    UiWorld ui;
    RectTransform& rt = ui.Box("r", {100, 100}, {50, 0});
    rt.SetPivot({0, 0});
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(50, 0));
    Vec3 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 590, 1e-3f);  // the pivot point stays; the rectangle swings around it
    rt.SetAnchors({1, 1}, {1, 1});
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 1130, 1e-3f);
    EXPECT_NEAR(c[0].y, 1920, 1e-3f);
}

// The parent's pivot is its lower-left corner at (540, 960), so a child placed on the pivot
// instead of the centre would show up there, 200 and 100 units off.
TEST(RectTransform, FreshChildStartsOnItsAnchorsWhateverTheParentPivot) {
    UiWorld ui;
    RectTransform& parent = ui.MakeRect("p", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {0, 0});
    auto& child = ui.world.CreateObjectWith<RectTransform>("c", &parent);
    auto* rt = child.TransformAs<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(0, 0));
    EXPECT_NEAR(rt->Position().x, 540 + 200, 1e-3f);  // the parent's centre
    EXPECT_NEAR(rt->Position().y, 960 + 100, 1e-3f);
}

TEST(RectTransform, TemplatesMadeForTheInterfaceHaveRectRoots) {
    UiWorld ui;
    // The root handed to the builder already has a RectTransform, so the result of the cast is
    // used directly.
    const eng::Template item = RectTransform::MakeTemplate("Item", [](eng::SceneObject& root) {
        root.TransformAs<RectTransform>()->SetSizeDelta({80, 40});
    });
    eng::SceneObject& copy = item.Instantiate(ui.world, ui.root);
    auto* rt = copy.TransformAs<RectTransform>();
    // Ends the test on a null result, because rt is dereferenced below.
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(copy.Name(), "Item(Clone)");
    EXPECT_EQ(rt->Size(), Vec2(80, 40));
    EXPECT_EQ(rt->Parent(), ui.root);
}
