/*
 * Renders small scenes under both the Core and the Es profile and checks the colours found where
 * known world points land on the screen. Tests place boxes, slabs, lights and cameras, draw,
 * project a point through the camera and compare the pixel there with a colour worked out by hand.
 * Those that compare variants start a new world for each one while the window and renderer stay,
 * so renderer settings carry over from one variant to the next. Unlit materials are used where an
 * exact colour is expected, and brightness ranges where lighting takes part.
 */
#include "GlTestSupport.h"

#include "engine/graphics/Highlight.h"

namespace gltest {
namespace {

using eng::GlProfile;

class RenderScene : public testing::TestWithParam<GlProfile> {
protected:
    void SetUp() override {
        if (!gl.Open(GetParam())) GTEST_SKIP() << "no GL context could be created for this profile";
        ASSERT_TRUE(gl.renderer->Ready());
    }
    // Destroys the old world with everything in it, so cameras and objects taken from it must not
    // be used afterwards. The screen size belongs to the world's own service and has to be set
    // again before cameras project points.
    void NewWorld() {
        gl.world = std::make_unique<eng::World>();
        gl.world->GetService<eng::Screen>().SetSize(GlFixture::kWidth, GlFixture::kHeight);
    }
    // A 6 x 6 table whose top is at y = 0.
    eng::SceneObject& AddTable(eng::MaterialPtr material) {
        eng::SceneObject& t = gl.AddBox("Table", {6, 0.2f, 6}, std::move(material), {0, -0.1f, 0});
        // With the table out of the shadow casters, a shadow on its top can come only from other
        // objects.
        t.GetComponent<eng::MeshRenderer>()->SetCastShadows(false);
        return t;
    }

    GlFixture gl;
    const Color kRed{1, 0, 0, 1};
    const Color kBlue{0, 0, 1, 1};
    const Color kTableGreen{0.2f, 0.6f, 0.3f, 1};
};

TEST_P(RenderScene, UnlitSurfacesShowTheirColourAndTheBackgroundShowsAround) {
    eng::Camera& cam = gl.AddTopCamera();
    AddTable(GlFixture::Unlit(kTableGreen));
    gl.AddBox("Red", {1, 1, 1}, GlFixture::Unlit(kRed), {0, 0.5f, 0});
    const eng::RgbaImage img = gl.Draw();

    // The red box is 1 high and centred at 0.5, so its top is at y = 1. The next point lies
    // outside the box but within the table's half width of 3, and z = 4.5 lies beyond the table.
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0, 1, 0}), ToRgb(kRed)));
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {2, 0, 2}), ToRgb(kTableGreen)));
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0, 0, 4.5f}), ToRgb(cam.background)));
    EXPECT_EQ(img.At(0, 0)[3], 255);
}

TEST_P(RenderScene, NearerSurfaceWinsWhateverTheCreationOrder) {
    // Both creation orders must give the same picture, so the result has to come from depth and
    // not from the order of drawing.
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near box created first" : "far box created first");
        NewWorld();
        eng::Camera& cam = gl.AddTopCamera();
        const auto addNear = [&] { gl.AddBox("Near", {1, 1, 1}, GlFixture::Unlit(kRed), {0, 2, 0}); };
        const auto addFar = [&] { gl.AddBox("Far", {2, 1, 2}, GlFixture::Unlit(kBlue), {0, 1, 0}); };
        if (nearFirst) {
            addNear();
            addFar();
        } else {
            addFar();
            addNear();
        }
        const eng::RgbaImage img = gl.Draw();
        // The near box spans y 1.5 to 2.5 and reaches 0.5 sideways; the far one has its top at 1.5
        // and reaches 1. The centre therefore shows red, and 0.9 is past the near box but still on
        // the far one.
        EXPECT_TRUE(Near(GlFixture::At(img, cam, {0, 2.5f, 0}), ToRgb(kRed)));
        EXPECT_TRUE(Near(GlFixture::At(img, cam, {0.9f, 1.5f, 0.9f}), ToRgb(kBlue)));
    }
}

TEST_P(RenderScene, TransparentSurfacesBlendFarthestFirst) {
    eng::Camera& cam = gl.AddTopCamera();
    gl.AddBox("Red", {2, 1, 2}, GlFixture::Unlit(kRed), {0, 0.5f, 0});
    // Created nearest first, so drawing in creation order would give the wrong mix.
    auto blue = GlFixture::Unlit({0, 0, 1, 0.5f});
    blue->transparent = true;
    auto green = GlFixture::Unlit({0, 1, 0, 0.5f});
    green->transparent = true;
    // In creation order blue would go over red first, giving (.5, 0, .5), and green over that
    // (.25, .5, .25): 64, 128, 64 instead of 64, 64, 128, far outside the tolerance of 3.
    gl.AddBox("Blue glass", {1, 0.2f, 1}, blue, {0, 3, 0});
    gl.AddBox("Green glass", {1, 0.2f, 1}, green, {0, 2, 0});
    const eng::RgbaImage img = gl.Draw();
    // Green over red gives (.5, .5, 0); blue over that (.25, .25, .5).
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0, 3.1f, 0}), Rgb{64, 64, 128}, 3))
        << GlFixture::At(img, cam, {0, 3.1f, 0})[1];
    // The panes reach 0.5 and the box 1, so here the red must be untouched by either pane.
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0.9f, 1, 0.9f}), ToRgb(kRed)));
}

TEST_P(RenderScene, LitTopIsBrightUnderTheLightAndDimAwayFromIt) {
    int brightness[2] = {0, 0};
    // The flag is also the index into brightness: 0 for light from above, 1 for light from below.
    for (const int below : {0, 1}) {
        NewWorld();
        eng::Camera& cam = gl.AddTopCamera();
        gl.AddLight({below ? -90.0f : 90.0f, 0, 0});  // pointing down, or up from underneath
        auto white = eng::MakeMaterial("white", Color::White());
        // No highlight, so the brightness comes from diffuse and ambient light alone.
        white->specular = 0;
        gl.AddBox("Box", {1, 1, 1}, white, {0, 0.5f, 0});
        const eng::RgbaImage img = gl.Draw();
        brightness[below] = Brightness(GlFixture::At(img, cam, {0.2f, 1, 0.2f}));
    }
    // Lit from above: full white. From below: only the ambient (about 0.45 in linear, 0.67 shown).
    EXPECT_GE(brightness[0], 3 * 245);
    // An ambient shown at 0.67 is about 171 of 255 per channel, between the limits of 150 and 190;
    // the lower limit also catches a face that gets no ambient and turns black.
    EXPECT_LE(brightness[1], 3 * 190);
    EXPECT_GE(brightness[1], 3 * 150);
}

TEST_P(RenderScene, CamerasDrawInDepthOrderWithTheirCullingMasks) {
    // The overlay camera only sees layer 6 and keeps the colour the main one drew.
    eng::Camera& overlay = gl.AddCamera({0, 10, 0}, {90, 0, 0}, "Overlay");
    // The overlay camera was created first but must draw last, so depth has to decide the order.
    overlay.depth = 1;
    overlay.clearColor = false;
    overlay.cullingMask = 1u << 6;
    eng::Camera& main = gl.AddTopCamera();
    main.cullingMask = ~(1u << 6);
    AddTable(GlFixture::Unlit(kTableGreen));
    const Color yellow{1, 1, 0, 1};
    // This box lies wholly below the table, so it can show at the centre only if the depth left by
    // the main camera does not hide it.
    gl.AddBox("Under the table", {1, 1, 1}, GlFixture::Unlit(yellow), {0, -3, 0}).SetLayer(6);
    gl.AddBox("Hidden", {0.5f, 0.5f, 0.5f}, GlFixture::Unlit(kRed), {2, 0.25f, 2}).SetLayer(6);
    overlay.cullingMask = 1u << 6;

    eng::RgbaImage img = gl.Draw();
    EXPECT_TRUE(Near(GlFixture::At(img, main, {0, 0, 0}), ToRgb(yellow)));

    overlay.depth = -1;  // now drawn first, and the main camera clears over it
    img = gl.Draw();
    EXPECT_TRUE(Near(GlFixture::At(img, main, {0, 0, 0}), ToRgb(kTableGreen)));
    // Counted over the whole image, because the main camera's clear must remove the overlay's
    // drawing everywhere and not just under the probe.
    EXPECT_EQ(GlFixture::Count(img, ToRgb(yellow)), 0);
}

TEST_P(RenderScene, TextureTopRowIsTheFarSideOfAnUpwardQuadAndReuploadsOnChange) {
    eng::Camera& cam = gl.AddTopCamera();
    auto tex = std::make_shared<eng::Texture>("quadrants", 2, 2);
    // Without smoothing each quadrant keeps one flat colour, so a probe does not pick up its
    // neighbours.
    tex->SetSmooth(false);
    const auto paint = [&](std::array<Rgb, 4> texels) {  // top-left, top-right, bottom-left, bottom-right
        for (int i = 0; i < 4; ++i) {
            // Four bytes per texel, rows from the top: texel 2, the bottom-left one, starts at
            // byte 8.
            for (int c = 0; c < 3; ++c) tex->Pixels()[i * 4 + c] = static_cast<uint8_t>(texels[i][c]);
            tex->Pixels()[i * 4 + 3] = 255;
        }
        // The pixels are written in place, so the second paint reaches the screen only because the
        // texture is marked here after the writing.
        tex->MarkChanged();
    };
    const Rgb red{255, 0, 0}, yellow{255, 255, 0}, blue{0, 0, 255}, green{0, 255, 0};
    paint({red, yellow, blue, green});
    auto mat = GlFixture::Unlit(Color::White());
    mat->texture = tex;
    gl.AddMesh("Picture", eng::Mesh::QuadUp("picture", {2, 2}), mat, {0, 0, 0});

    eng::RgbaImage img = gl.Draw();
    // +Z is up on screen: the far side of the quad is the top of the picture.
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {-0.5f, 0, 0.5f}), red));
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0.5f, 0, 0.5f}), yellow));
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {-0.5f, 0, -0.5f}), blue));
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0.5f, 0, -0.5f}), green));

    // The far left quadrant was red in the first picture, so green there proves that the new
    // pixels were uploaded.
    paint({green, green, green, green});
    img = gl.Draw();
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {-0.5f, 0, 0.5f}), green));
}

// Slabs whose bands each take one texel: the top cap shows the first band's texel; on a texel that is a
// hole the whole band is gone and the table shows through the slab.
TEST_P(RenderScene, SlabBandsShowTheirTexelAndABandOnAHoleIsNotDrawn) {
    eng::Camera& cam = gl.AddTopCamera();
    AddTable(GlFixture::Unlit(kTableGreen));
    auto tex = std::make_shared<eng::Texture>("texels", 2, 2);
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    // The first row holds red and blue, the second two holes. A hole is white with alpha 0, so one
    // drawn by mistake would leave white pixels, which the count below looks for.
    const std::array<std::array<uint8_t, 4>, 4> texels = {
        {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 0}, {255, 255, 255, 0}}};
    for (size_t i = 0; i < texels.size(); ++i)
        std::copy(texels[i].begin(), texels[i].end(), tex->Pixels().begin() + static_cast<long>(i) * 4);
    tex->MarkChanged();
    auto mat = GlFixture::Unlit(Color::White());
    mat->texture = tex;
    // These are texel centres in a 2 x 2 texture with v running down the rows: (0.75, 0.25) is the
    // second texel of the first row, and (0.25, 0.75) the first of the second row.
    const Vec2 redUv{0.25f, 0.25f}, blueUv{0.75f, 0.25f}, holeUv{0.25f, 0.75f};
    const auto slab = [&](const char* name, Vec2 top, Vec2 bottom, float x) {
        // Both ends of a band use the same point of the texture, so the band has one flat colour.
        // Two bands of 0.5 make a slab 1 high, and placing it at y = 0.5 puts its top at 1.
        gl.AddMesh(
            name,
            eng::Mesh::RoundedSlab(name, {1.5f, 1.5f}, 0.2f, {{0.5f, top, top}, {0.5f, bottom, bottom}}), mat,
            {x, 0.5f, 0});
    };
    slab("Red over blue", redUv, blueUv, -1.5f);
    slab("Hole over blue", holeUv, blueUv, 1.5f);
    const eng::RgbaImage img = gl.Draw();

    EXPECT_TRUE(Near(GlFixture::At(img, cam, {-1.5f, 1, 0}), red));
    // The lower band must not close the slab with a cap of its own, or blue would show here
    // instead of the table.
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {1.5f, 1, 0}), ToRgb(kTableGreen)));
    EXPECT_EQ(GlFixture::Count(img, Rgb{255, 255, 255}), 0);
    EXPECT_GT(GlFixture::Count(img, blue), 0);  // the lower band's sides, seen in perspective
}

// A see-through slab whose bands each take one texel mixes in as much as that texel's alpha says.
TEST_P(RenderScene, SeeThroughSlabBlendsByItsTexelsAlpha) {
    eng::Camera& cam = gl.AddTopCamera();
    AddTable(GlFixture::Unlit(kRed));
    auto tex = std::make_shared<eng::Texture>("half blue", 1, 1);
    const std::array<uint8_t, 4> halfBlue = {0, 0, 255, 128};
    std::copy(halfBlue.begin(), halfBlue.end(), tex->Pixels().begin());
    tex->MarkChanged();
    // The material is opaque white, so the see-through part comes from the texel alone: alpha 128
    // of 255 is about 0.502, which leaves 127 of the red and adds 128 of blue.
    auto glass = GlFixture::Unlit(Color::White());
    glass->texture = tex;
    glass->transparent = true;
    const Vec2 uv{0.5f, 0.5f};
    gl.AddMesh("Glass", eng::Mesh::RoundedSlab("Glass", {1.5f, 1.5f}, 0.2f, {{0.2f, uv, uv}}), glass,
               {0, 0.1f, 0});
    const eng::RgbaImage img = gl.Draw();
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {0, 0.2f, 0}), Rgb{127, 0, 128}, 3)) << "red under half blue";
    EXPECT_TRUE(Near(GlFixture::At(img, cam, {2, 0, 2}), ToRgb(kRed)));
}

TEST_P(RenderScene, ShadowDarkensTheTableWhereTheBoxBlocksTheLight) {
    int lit = 0, shaded = 0;
    for (const bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        NewWorld();
        // The renderer outlives each world, so the setting is written on every pass and not left
        // from the one before.
        gl.renderer->Settings().shadows = shadows;
        eng::Camera& cam = gl.AddTopCamera();
        // Down and towards +Z: the shadow of a floating box falls towards +Z.
        gl.AddLight({60, 0, 0});
        auto white = eng::MakeMaterial("white", Color::White());
        white->specular = 0;
        AddTable(white);
        gl.AddBox("Floating", {1, 1, 1}, white, {0, 1.5f, 0});
        const eng::RgbaImage img = gl.Draw();
        // At 60 degrees the shadow moves about 0.58 towards +Z per unit of height. The box spans y
        // 1 to 2 and z -0.5 to 0.5, so its shadow runs from about z = 0.08 to 1.65: 1.1 is inside
        // it and -1.1 is not.
        shaded = Brightness(GlFixture::At(img, cam, {0, 0, 1.1f}));
        lit = Brightness(GlFixture::At(img, cam, {0, 0, -1.1f}));
        // With shadows off the same two points must match within 6, which shows that the
        // difference in the first pass is the shadow and not uneven lighting.
        if (shadows)
            EXPECT_LT(shaded + 60, lit);
        else
            EXPECT_NEAR(shaded, lit, 6);
    }
}

// The outline: present around the silhouette, absent once the Highlight is disabled.
struct OutlineCase {
    const char* name;
    bool onParent;  // Highlight on a parent of the renderer rather than on it
};

class RenderOutline : public RenderScene {
protected:
    // Left, right, bottom and top edge midpoints of the box top's screen rectangle.
    void Edges(const eng::Camera& cam, Vec2& lo, Vec2& hi) {
        const Vec3 a = cam.WorldToScreenPoint({-0.5f, 1, -0.5f});
        const Vec3 b = cam.WorldToScreenPoint({0.5f, 1, 0.5f});
        lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
        hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

TEST_P(RenderOutline, CrispOutlineAroundTheHighlightedBoxOnly) {
    // No surface in the scene has this colour, so every magenta pixel belongs to an outline.
    const Rgb magenta{255, 0, 255};
    for (const OutlineCase c :
         {OutlineCase{"highlight on the box", false}, OutlineCase{"on its parent", true}}) {
        SCOPED_TRACE(c.name);
        NewWorld();
        eng::Camera& cam = gl.AddTopCamera();
        AddTable(GlFixture::Unlit(kTableGreen));
        // The box hangs under the holder in both cases, so only the place of the Highlight differs
        // between them.
        eng::SceneObject& holder = gl.world->CreateObject("Holder");
        eng::SceneObject& box =
            gl.AddBox("Box", {1, 1, 1}, GlFixture::Unlit(kRed), {0, 0.5f, 0}, &holder.GetTransform());
        gl.AddBox("Other", {1, 1, 1}, GlFixture::Unlit(kBlue), {2, 0.5f, 2});
        auto* h = (c.onParent ? holder : box).AddComponent<eng::Highlight>();
        h->outlineColor = {1, 0, 1, 1};
        h->outlineWidth = 4;

        eng::RgbaImage img = gl.Draw();
        Vec2 lo, hi;
        Edges(cam, lo, hi);
        const Vec2 mid = (lo + hi) * 0.5f;
        // Both distances lie within the outline's 4 pixels, while the probes at 7 pixels further
        // down must show the table again.
        for (const float d : {2.0f, 3.5f}) {
            EXPECT_TRUE(Near(GlFixture::AtScreen(img, {lo.x - d, mid.y}), magenta)) << "left, " << d << " px";
            EXPECT_TRUE(Near(GlFixture::AtScreen(img, {hi.x + d, mid.y}), magenta))
                << "right, " << d << " px";
            EXPECT_TRUE(Near(GlFixture::AtScreen(img, {mid.x, lo.y - d}), magenta))
                << "bottom, " << d << " px";
            EXPECT_TRUE(Near(GlFixture::AtScreen(img, {mid.x, hi.y + d}), magenta)) << "top, " << d << " px";
        }
        EXPECT_TRUE(Near(GlFixture::AtScreen(img, {lo.x - 7, mid.y}), ToRgb(kTableGreen)));
        EXPECT_TRUE(Near(GlFixture::AtScreen(img, {hi.x + 7, hi.y + 7}), ToRgb(kTableGreen)));
        EXPECT_TRUE(Near(GlFixture::AtScreen(img, mid), ToRgb(kRed)));
        // The other box has no outline: magenta only near the highlighted one.
        const int around = GlFixture::Count(img, magenta);
        // Perimeter times the width of 4: a top of 100 x 100 pixels would give 400 x 4 = 1600, and
        // 1280 to 2080 would pass. The margin leaves room for corners and edge pixels, but a
        // second outline around the other box would go over it.
        const float ring = 2 * (hi.x - lo.x + hi.y - lo.y) * 4;
        EXPECT_GT(around, ring * 0.8f);
        EXPECT_LT(around, ring * 1.3f);

        h->SetEnabled(false);
        img = gl.Draw();
        EXPECT_EQ(GlFixture::Count(img, magenta, 40), 0);
        // Switching it back on must bring the whole outline back, so disabling may not lose what
        // is needed to draw it.
        h->SetEnabled(true);
        img = gl.Draw();
        EXPECT_GT(GlFixture::Count(img, magenta), ring * 0.8f);
    }
}

TEST_P(RenderScene, InterfaceDrawsOverTheSceneWithClipTextureAndAlpha) {
    eng::Camera& cam = gl.AddTopCamera();
    AddTable(GlFixture::Unlit(kTableGreen));
    eng::DrawList2D ui;
    const auto quad = [&](const eng::TexturePtr& tex, Vec2 a, Vec2 b, Color c, bool clip = false,
                          eng::Vec4 rect = eng::Vec4(0)) {
        // a is the lower left corner and b the upper right, as screen y runs up. Texture rows
        // start at the top, so the upper corners get v = 0 and the lower ones v = 1.
        const eng::UIVertex v[4] = {{{a.x, a.y}, {0, 1}, c},
                                    {{a.x, b.y}, {0, 0}, c},
                                    {{b.x, b.y}, {1, 0}, c},
                                    {{b.x, a.y}, {1, 1}, c}};
        ui.AddQuad(tex, v, clip, rect);
    };
    quad(nullptr, {20, 20}, {120, 70}, {0, 0.5f, 1, 1});
    // The clip rectangle is x, y, width and height: it ends at x = 250, so of this quad 225 shows
    // and 275 is cut off.
    quad(nullptr, {200, 200}, {300, 300}, {1, 1, 0, 1}, true, {200, 200, 50, 100});
    auto tex = std::make_shared<eng::Texture>("rows", 2, 2);
    tex->SetSmooth(false);
    const uint8_t px[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    std::copy(std::begin(px), std::end(px), tex->Pixels().begin());
    quad(tex, {400, 400}, {500, 500}, Color::White());
    quad(nullptr, {20, 600}, {120, 700}, {1, 1, 1, 0.5f});
    // Over the middle of the table, so it must cover the scene.
    const Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    quad(nullptr, {centre.x - 5, centre.y - 5}, {centre.x + 5, centre.y + 5}, {1, 0, 1, 1});

    const eng::RgbaImage img = gl.Draw(&ui);
    EXPECT_TRUE(Near(GlFixture::AtScreen(img, {70, 45}), Rgb{0, 128, 255}));
    EXPECT_FALSE(Near(GlFixture::AtScreen(img, {130, 45}), Rgb{0, 128, 255}));
    EXPECT_TRUE(Near(GlFixture::AtScreen(img, {225, 250}), Rgb{255, 255, 0}));
    EXPECT_FALSE(Near(GlFixture::AtScreen(img, {275, 250}), Rgb{255, 255, 0}));
    EXPECT_TRUE(Near(GlFixture::AtScreen(img, {450, 475}), Rgb{255, 0, 0}))
        << "top row of the texture on top";
    EXPECT_TRUE(Near(GlFixture::AtScreen(img, {450, 425}), Rgb{0, 255, 0}));
    // Taken at the same height but right of the quad, which ends at x = 120, so it gives the
    // background that lies under the half-transparent white. A channel of 55 there would have to
    // become (55 + 255) / 2 = 155.
    const Rgb under = GlFixture::AtScreen(img, {200, 650});
    const Rgb half = GlFixture::AtScreen(img, {70, 650});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(half[c], (under[c] + 255) / 2, 2);
    EXPECT_TRUE(Near(GlFixture::AtScreen(img, {centre.x, centre.y}), Rgb{255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, RenderScene, testing::Values(GlProfile::Core, GlProfile::Es), ProfileName);
// The derived fixture is a test suite of its own and takes no values from the line above, so
// without this its tests would not run.
INSTANTIATE_TEST_SUITE_P(Profiles, RenderOutline, testing::Values(GlProfile::Core, GlProfile::Es),
                         ProfileName);

}  // namespace
}  // namespace gltest
