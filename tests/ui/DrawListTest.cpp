/*
 * Checks the vertices, indices and draw commands that CanvasDrawBuilder produces from a scene.
 * Tests set up graphics in the fixture's world, call Build and read the shared list, often
 * changing one thing and building again to see its effect alone. The default window is 1080 by
 * 1920 at scale 1, so a box placed at (0, 0) is centred on pixel (540, 960). A plain image gives
 * four vertices and six indices, and the expected counts rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasDrawBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "ui/UiFixture.h"

using eng::Color;
using eng::DrawList2D;
using eng::Image;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

// A full-rectangle frame around a hole, the way a tutorial mask draws itself.
class Frame : public eng::Graphic {
public:
    // Hole corners in the rectangle's own space. The hole has to lie inside the rectangle, or the
    // triangles would overlap.
    Vec2 holeMin{0}, holeMax{0};
    void PopulateMesh(eng::UIMesh& mesh) override {
        const eng::Rect r = GetRectTransform()->Rect();
        mesh.SetTexture(nullptr);
        // Points 0 to 3 are the outer corners clockwise from the upper left, and 4 to 7 the hole's
        // corners in the same order, so outer corner i faces hole corner i + 4.
        const Vec2 pts[8] = {{r.x, r.Max().y},       r.Max(), {r.Max().x, r.y},       r.Min(),
                             {holeMin.x, holeMax.y}, holeMax, {holeMax.x, holeMin.y}, holeMin};
        for (const Vec2& p : pts) mesh.AddVertex({p, {0, 0}, color_});
        // Two triangles for each side of the frame, in the order top, right, bottom, left. None of
        // them covers the hole.
        const uint32_t tris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                     {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
        for (const auto& t : tris) mesh.AddTriangle(t[0], t[1], t[2]);
    }
};

class DrawListTest : public testing::Test {
protected:
    // Fills the shared list again and returns a reference to it, so a result read earlier changes
    // with the next call.
    const DrawList2D& Build() {
        builder.Build(ui.world, list);
        return list;
    }
    eng::SpritePtr Sprite(const char* name) {
        // Each call makes a new texture, even for a name used before. Graphics meant to share a
        // command need the same sprite.
        return eng::MakeSprite(name, std::make_shared<eng::Texture>(name, 8, 8));
    }
    // Colour of the first vertex of each quad, in drawing order.
    std::vector<float> QuadReds() const {
        std::vector<float> reds;
        // Steps by four, which holds just while the graphics in the scene are plain quads without
        // effects.
        for (size_t i = 0; i < list.vertices.size(); i += 4) reds.push_back(list.vertices[i].color.r);
        return reds;
    }

    UiWorld ui;
    eng::CanvasDrawBuilder builder;
    DrawList2D list;
};

}  // namespace

TEST_F(DrawListTest, ConsecutiveGraphicsWithOneTextureShareACommand) {
    const auto atlas = Sprite("atlas");
    for (int i = 0; i < 3; ++i)
        ui.BoxImage("same" + std::to_string(i), {10, 10}, {i * 20.0f, 0}).SetSprite(atlas);
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // Three quads of six indices each.
    EXPECT_EQ(list.commands[0].indexCount, 18u);
    EXPECT_EQ(list.commands[0].texture, atlas->texture);

    ui.BoxImage("plain", {10, 10});
    ui.BoxImage("again", {10, 10}).SetSprite(atlas);
    ui.BoxImage("other", {10, 10}).SetSprite(Sprite("other"));
    Build();
    // The untextured image ends the first run, and the next atlas image can't join that run
    // without being drawn out of order. The commands are atlas, none, atlas, other.
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[1].texture, nullptr);
    EXPECT_EQ(list.commands[2].texture, atlas->texture);
    EXPECT_EQ(list.indices.size(), 6u * 6u);
}

TEST_F(DrawListTest, DrawingOrderIsCanvasSortThenDepthFirst) {
    // The red values number the graphics in the order they should be drawn, so QuadReds reads back
    // that order.
    auto& parent = ui.Box("parent", {100, 100});
    parent.Owner().AddComponent<Image>()->SetColor({0.1f, 0, 0, 1});
    ui.BoxImage("child", {50, 50}, {0, 0}, &parent).SetColor({0.2f, 0, 0, 1});
    ui.BoxImage("sibling", {50, 50}).SetColor({0.3f, 0, 0, 1});
    auto& overObj = ui.world.CreateObjectWith<eng::RectTransform>("Popups");
    auto* over = overObj.AddComponent<eng::Canvas>();
    over->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    over->sortingOrder = 10;
    ui.BoxImage("popup", {50, 50}, {0, 0}, &overObj.GetTransform()).SetColor({0.4f, 0, 0, 1});
    // Made last but sorted lowest, so its backdrop has to come first. Creation order alone would
    // put it on top.
    auto& underObj = ui.world.CreateObjectWith<eng::RectTransform>("Back");
    auto* under = underObj.AddComponent<eng::Canvas>();
    under->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    under->sortingOrder = -10;
    ui.BoxImage("backdrop", {50, 50}, {0, 0}, &underObj.GetTransform()).SetColor({0.0f, 0, 0, 1});
    Build();
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));

    // Child 0 is the parent box. Its child moves with it, so 0.1 and 0.2 stay together after 0.3.
    ui.root->GetChild(0)->SetAsLastSibling();  // parent (and its child) now over the sibling
    Build();
    EXPECT_EQ(QuadReds(), (std::vector<float>{0.0f, 0.3f, 0.1f, 0.2f, 0.4f}));
}

TEST_F(DrawListTest, VerticesAreScreenPixelsOnACameraCanvasToo) {
    UiWorld cam(1080, 2340, true);
    cam.MakeRect("box", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}).Owner().AddComponent<Image>();
    builder.Build(cam.world, list);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Vertex 0 is the lower-left corner and vertex 2 the upper-right, at 10 + 100 and 20 + 50.
    EXPECT_NEAR(list.vertices[0].position.x, 10, 1e-2f);
    EXPECT_NEAR(list.vertices[0].position.y, 20, 1e-2f);
    EXPECT_NEAR(list.vertices[2].position.x, 110, 1e-2f);
    EXPECT_NEAR(list.vertices[2].position.y, 70, 1e-2f);
}

TEST_F(DrawListTest, GroupAlphaTintAndInvisibleGraphics) {
    auto& outer = ui.Box("outer", {400, 400});
    outer.Owner().AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    auto& inner = ui.Box("inner", {200, 200}, {0, 0}, &outer);
    inner.Owner().AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    Image& img = *inner.Owner().AddComponent<Image>();
    img.SetColor({1, 1, 1, 0.8f});
    img.SetTint({0.5f, 1, 1, 1});
    Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Nested groups multiply: 0.8 * 0.5 * 0.5 = 0.2. The tint multiplies too, taking red from 1 to
    // 0.5.
    EXPECT_NEAR(list.vertices[0].color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(list.vertices[0].color.r, 0.5f, 1e-5f);

    img.SetAlpha(0);
    Build();
    EXPECT_TRUE(list.vertices.empty());
    // The previous cause is undone before the next is tried, so each empty list has a single
    // reason.
    img.SetAlpha(1);
    inner.Owner().SetActive(false);
    Build();
    EXPECT_TRUE(list.vertices.empty());
    inner.Owner().SetActive(true);
    ui.canvas->SetEnabled(false);
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(DrawListTest, MasksClipTheirMaskableChildren) {
    auto& view = ui.Box("view", {200, 200});
    view.Owner().AddComponent<eng::RectMask2D>();
    ui.BoxImage("inside", {100, 100}, {0, 0}, &view);
    // Spans 70 to 170 above the centre while the view ends at 100. It keeps its whole quad and
    // leaves the cutting to the clip rectangle.
    ui.BoxImage("straddling", {100, 100}, {0, 120}, &view);
    ui.BoxImage("outside", {100, 100}, {0, 400}, &view);
    Image& free = ui.BoxImage("free", {100, 100}, {0, 400}, &view);
    free.maskable = false;
    auto& inner = ui.Box("inner", {200, 200}, {100, 0}, &view);
    inner.Owner().AddComponent<eng::RectMask2D>();
    ui.BoxImage("nested", {50, 50}, {0, 0}, &inner);
    Build();
    // Nothing here has a texture, so it is the change of clipping alone that splits the commands.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(list.commands[0].clip);
    // A clip rectangle is x, y, width, height in pixels: 540 - 100 and 960 - 100 give the
    // lower-left corner.
    EXPECT_EQ(list.commands[0].clipRect, eng::Vec4(440, 860, 200, 200));
    EXPECT_EQ(list.commands[0].indexCount, 12u);  // inside and straddling; outside is culled
    EXPECT_FALSE(list.commands[1].clip);          // not maskable
    // The inner mask spans 540 to 740 across and the view 440 to 640, which leaves 540 to 640.
    EXPECT_EQ(list.commands[2].clipRect, eng::Vec4(540, 860, 100, 200));  // the two masks' overlap
}

TEST_F(DrawListTest, ShadowAndOutlineDrawOffsetCopiesUnderTheGraphic) {
    Image& img = ui.BoxImage("i", {100, 100});
    img.SetColor({1, 1, 1, 0.5f});
    auto* shadow = img.GameObject().AddComponent<eng::Shadow>();
    shadow->effectDistance = {4, -6};
    shadow->effectColor = {0, 0, 0, 0.8f};
    Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    // The image's lower-left corner is at (490, 910). The shadow's copy comes first in the list,
    // moved by the effect distance.
    EXPECT_NEAR(list.vertices[0].position.x, 490 + 4, 1e-3f);
    EXPECT_NEAR(list.vertices[0].position.y, 910 - 6, 1e-3f);
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-5f);  // its own alpha times the graphic's
    EXPECT_EQ(list.vertices[4].color, img.GetColor());   // the graphic itself comes last, on top

    shadow->SetEnabled(false);
    img.GameObject().AddComponent<eng::Outline>();
    Build();
    // Four outline copies of four vertices and then the image itself. The disabled shadow adds
    // none.
    EXPECT_EQ(list.vertices.size(), 20u);
    // Starts inside out, so the first vertex sets both bounds.
    Vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < 16; ++i) {
        lo = glm::min(lo, list.vertices[i].position);
        hi = glm::max(hi, list.vertices[i].position);
    }
    // The copies reach 2 pixels past the image's 490 to 590 and 910 to 1010 on each side.
    EXPECT_EQ(lo, Vec2(488, 908));
    EXPECT_EQ(hi, Vec2(592, 1012));
}

TEST_F(DrawListTest, SubclassMeshesAreDrawnAsTheyEmitThem) {
    auto& rt = ui.Box("mask", {400, 400});
    Frame* frame = rt.Owner().AddComponent<Frame>();
    frame->SetColor({0, 0, 0, 0.5f});
    frame->holeMin = {-50, -50};
    frame->holeMax = {50, 100};
    Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    ASSERT_EQ(list.indices.size(), 24u);
    float area = 0;
    for (size_t i = 0; i < list.indices.size(); i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].position,
                   b = list.vertices[list.indices[i + 1]].position,
                   c = list.vertices[list.indices[i + 2]].position;
        // Half the cross product is a triangle's area. The absolute value keeps the winding from
        // mattering.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    // 160000 less the 15000 of the hole. A gap between triangles or one laid over another would
    // change the sum.
    EXPECT_NEAR(area, 400 * 400 - 100 * 150, 0.5f);
    EXPECT_EQ(list.vertices[4].position, Vec2(540 - 50, 960 + 100));
    EXPECT_EQ(list.vertices[0].color.a, 0.5f);
}
