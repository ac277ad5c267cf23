/*
 * Checks the mesh an Image generates by filling a UIMesh through PopulateMesh and reducing it to
 * drawn area and vertex bounds with Measure. Sprites come from SpriteOf, which places a uv
 * rectangle on a blank-named texture, so sizes and uvs can be worked out by hand. The fill modes
 * run from a table of cases; slicing, aspect, plain colour and native size have tests of their
 * own. Positions are relative to the pivot, so a centred 100 x 100 box runs from -50 to 50.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiFixture.h"

using eng::Image;
using eng::UIMesh;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

struct Shape {
    float area = 0;
    // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
    // leaves lo at 1e9 and hi at -1e9.
    Vec2 lo{1e9f}, hi{-1e9f};
};

// Area is summed triangle by triangle and overlapping triangles count twice, so a correct total
// also shows that no part is drawn double. The bounds take in every vertex, even one that no
// triangle uses.
Shape Measure(const UIMesh& m) {
    Shape s;
    for (const auto& run : m.runs) {
        for (uint32_t i = 0; i < run.indexCount; i += 3) {
            // Indices count from the run's own first vertex, hence the firstVertex offset on top
            // of the index looked up.
            const Vec2 a = m.vertices[run.firstVertex + m.indices[run.firstIndex + i]].position;
            const Vec2 b = m.vertices[run.firstVertex + m.indices[run.firstIndex + i + 1]].position;
            const Vec2 c = m.vertices[run.firstVertex + m.indices[run.firstIndex + i + 2]].position;
            // Half the cross product of two edges; the absolute value keeps triangles of opposite
            // winding from cancelling out.
            s.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    for (const auto& v : m.vertices) {
        s.lo = glm::min(s.lo, v.position);
        s.hi = glm::max(s.hi, v.position);
    }
    return s;
}

// w and h size the texture, not the sprite: with 128 x 64 and uvs up to 0.5 the sprite covers 64 x
// 32 pixels.
eng::SpritePtr SpriteOf(int w, int h, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    auto sprite = eng::MakeSprite("s", std::make_shared<eng::Texture>("t", w, h));
    sprite->uvMin = uvMin;
    sprite->uvMax = uvMax;
    return sprite;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method. In the table, horizontal uses 0 for left and 1 for right,
    // vertical 0 for bottom and 1 for top, radial 0 bottom, 1 right, 2 top, 3 left.
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Vec2 lo, hi;  // bounds of the drawn part, 100 x 100 box centred on its pivot
};

// Rows with an area of 0 carry zeros as bounds, which are not compared. As an example of a sweep,
// radial_right_cw_half starts at three o'clock and turns down through six to nine, so it covers
// the lower half: y from -50 to 0 over the full width.
const FillCase kFillCases[] = {
    {"horizontal_left_0", Image::FillMethod::Horizontal, 0, true, 0, 0, {0, 0}, {0, 0}},
    {"horizontal_left_quarter", Image::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-50, -50}, {-25, 50}},
    {"horizontal_right_half", Image::FillMethod::Horizontal, 1, true, 0.5f, 0.5f, {0, -50}, {50, 50}},
    {"horizontal_full", Image::FillMethod::Horizontal, 0, true, 1, 1, {-50, -50}, {50, 50}},
    {"vertical_bottom_quarter", Image::FillMethod::Vertical, 0, true, 0.25f, 0.25f, {-50, -50}, {50, -25}},
    {"vertical_top_half", Image::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {-50, 0}, {50, 50}},
    {"radial_bottom_0", Image::FillMethod::Radial360, 0, true, 0, 0, {0, 0}, {0, 0}},
    // Clockwise from six o'clock sweeps through the lower-left quarter first.
    {"radial_bottom_cw_quarter", Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-50, -50}, {0, 0}},
    {"radial_bottom_ccw_quarter", Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0, -50}, {50, 0}},
    {"radial_top_cw_half", Image::FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0, -50}, {50, 50}},
    {"radial_right_cw_half", Image::FillMethod::Radial360, 1, true, 0.5f, 0.5f, {-50, -50}, {50, 0}},
    {"radial_left_cw_quarter", Image::FillMethod::Radial360, 3, true, 0.25f, 0.25f, {-50, 0}, {0, 50}},
    {"radial_full", Image::FillMethod::Radial360, 0, true, 1, 1, {-50, -50}, {50, 50}},
};

class FillGeometry : public testing::TestWithParam<FillCase> {};

}  // namespace

TEST_P(FillGeometry, CoversThePartNamedByTheAmount) {
    const FillCase& c = GetParam();
    UiWorld ui;
    Image& img = ui.BoxImage("i", {100, 100});
    // A sprite showing only part of its texture, so the uvs must follow the positions.
    img.SetSprite(SpriteOf(64, 64, {0.25f, 0.5f}, {0.75f, 1.0f}));
    img.type = Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.SetFillAmount(c.amount);
    UIMesh mesh;
    img.PopulateMesh(mesh);
    const Shape s = Measure(mesh);
    EXPECT_NEAR(s.area, c.areaFraction * 10000, 0.5f);
    // With nothing drawn there are no meaningful bounds to compare, and the area check has already
    // decided the case.
    if (c.areaFraction == 0) return;
    EXPECT_NEAR(s.lo.x, c.lo.x, 1e-3f);
    EXPECT_NEAR(s.lo.y, c.lo.y, 1e-3f);
    EXPECT_NEAR(s.hi.x, c.hi.x, 1e-3f);
    EXPECT_NEAR(s.hi.y, c.hi.y, 1e-3f);
    // The uvs must be cut along with the shape rather than squeezed into it. For
    // horizontal_left_quarter the cut edge at x = -25 needs u = 0.25 + 0.25 * 0.5 = 0.375.
    for (const auto& v : mesh.vertices) {
        // u grows to the right; v runs down the texture, so it shrinks upwards.
        EXPECT_NEAR(v.uv.x, 0.25f + (v.position.x + 50) / 100 * 0.5f, 1e-4f);
        EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y + 50) / 100 * 0.5f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FillGeometry, testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Image, FillAmountIsClampedAndTweenable) {
    UiWorld ui;
    Image& img = ui.BoxImage("i", {100, 100});
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.FillAmount(), 1.0f);
    img.SetFillAmount(-0.2f);
    EXPECT_EQ(img.FillAmount(), 0.0f);
    // The fill tween starts from the 0 left by the clamp above, so reaching 0.5 proves that it
    // ran.
    eng::Tweens::Fill(img, 0.5f, 0.2f).SetEase(eng::Ease::Linear);
    eng::Tweens::Fade(img, 0.25f, 0.2f).SetEase(eng::Ease::Linear);
    auto* group = img.GameObject().AddComponent<eng::CanvasGroup>();
    // Group and image alpha are separate values: the group fades to 0 while the image's own alpha
    // still ends at 0.25.
    eng::Tweens::Fade(*group, 0, 0.2f);
    // Twice the tween length, so all three have finished.
    ui.loop.RunSeconds(0.4);
    EXPECT_NEAR(img.FillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(img.Alpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(group->Alpha(), 0, 1e-4f);
}

TEST(Image, SlicedKeepsBordersAndStretchesTheMiddle) {
    UiWorld ui;
    Image& img = ui.BoxImage("i", {300, 100});
    auto sprite = SpriteOf(64, 64);
    sprite->border = {16, 8, 16, 24};  // left, bottom, right, top
    img.SetSprite(sprite);
    img.type = Image::Type::Sliced;
    UIMesh mesh;
    img.PopulateMesh(mesh);
    // A 3 x 3 grid has nine quads of two triangles.
    EXPECT_EQ(mesh.TriangleCount(), 18u);
    std::set<float> xs, ys, us, vs;
    for (const auto& v : mesh.vertices) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
        us.insert(v.uv.x);
        vs.insert(v.uv.y);
    }
    EXPECT_EQ(xs, (std::set<float>{-150, -134, 134, 150}));
    EXPECT_EQ(ys, (std::set<float>{-50, -42, 26, 50}));
    EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));
    EXPECT_EQ(vs, (std::set<float>{0, 0.375f, 0.875f, 1}));
    EXPECT_NEAR(Measure(mesh).area, 30000, 0.5f);

    img.fillCenter = false;
    // Emptied first, so that the counts below belong to the second fill alone.
    mesh.Clear();
    img.PopulateMesh(mesh);
    EXPECT_EQ(mesh.TriangleCount(), 16u);
    // The hole is the middle cell: 134 + 134 wide and 42 + 26 high.
    EXPECT_NEAR(Measure(mesh).area, 30000 - 268 * 68, 0.5f);
}

// The two side borders ask for 32 units in a box 16 wide, so both are halved to 8 and meet at x =
// 0.
TEST(Image, SlicedBordersShrinkInARectangleTooSmallForThem) {
    UiWorld ui;
    Image& img = ui.BoxImage("i", {16, 100});
    auto sprite = SpriteOf(64, 64);
    sprite->border = {16, 0, 16, 0};
    img.SetSprite(sprite);
    img.type = Image::Type::Sliced;
    UIMesh mesh;
    img.PopulateMesh(mesh);
    std::set<float> xs;
    for (const auto& v : mesh.vertices) xs.insert(v.position.x);
    EXPECT_EQ(xs, (std::set<float>{-8, 0, 8}));  // each border gets half the width, no middle
    EXPECT_NEAR(Measure(mesh).area, 1600, 0.5f);
}

// The square sprite is limited by the height of 100, which leaves 100 units of width spare. The
// pivot shares them out: at 0.5 the picture sits in the middle, at 0 it lies against the left
// edge.
TEST(Image, PreserveAspectFitsInsideAndFollowsThePivot) {
    UiWorld ui;
    Image& img = ui.BoxImage("i", {200, 100});
    img.SetSprite(SpriteOf(50, 50));
    img.preserveAspect = true;
    UIMesh mesh;
    img.PopulateMesh(mesh);
    Shape s = Measure(mesh);
    EXPECT_EQ(s.lo, Vec2(-50, -50));
    EXPECT_EQ(s.hi, Vec2(50, 50));

    img.GetRectTransform()->SetPivot({0, 0.5f});
    mesh.Clear();
    img.PopulateMesh(mesh);
    s = Measure(mesh);
    EXPECT_EQ(s.lo, Vec2(0, -50));
    EXPECT_EQ(s.hi, Vec2(100, 50));
}

TEST(Image, WithoutASpriteItIsAPlainColourQuad) {
    UiWorld ui;
    Image& img = ui.BoxImage("i", {40, 20});
    img.SetColor({1, 0, 0, 0.5f});
    UIMesh mesh;
    img.PopulateMesh(mesh);
    // Stops the test here if the count is wrong, since runs[0] is read next.
    ASSERT_EQ(mesh.runs.size(), 1u);
    EXPECT_EQ(mesh.runs[0].texture, nullptr);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const auto& v : mesh.vertices) EXPECT_EQ(v.color, (eng::Color{1, 0, 0, 0.5f}));
    EXPECT_NEAR(Measure(mesh).area, 800, 1e-3f);
}

// Half of 128 by half of 64 pixels gives 64 x 32, replacing the 10 x 10 the box began with.
TEST(Image, NativeSizeIsTheSpritePixelSize) {
    UiWorld ui;
    Image& img = ui.BoxImage("i", {10, 10});
    img.SetSprite(SpriteOf(128, 64, {0, 0}, {0.5f, 0.5f}));
    img.SetNativeSize();
    EXPECT_EQ(img.GetRectTransform()->Size(), Vec2(64, 32));
}
