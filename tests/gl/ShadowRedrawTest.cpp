#include "GlTestSupport.h"

namespace gltest {
namespace {

// A lit table under boxes at the corners, high and low (they fix the shadow map's fit), one box in the
// middle that moves between frames and one that stays beside its way.
class ShadowRedraw : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.Open()) GTEST_SKIP() << "no GL context could be created";
        ASSERT_TRUE(gl.renderer->Ready());
        gl.AddTopCamera();
        gl.AddLight({60, 20, 0});
        auto white = eng::MakeMaterial("white", Color::White());
        white->specular = 0;
        gl.AddBox("Table", {8, 0.2f, 8}, white, {0, -0.1f, 0})
            .GetComponent<eng::MeshRenderer>()
            ->SetCastShadows(false);
        const Vec3 corners[4] = {
            {-2.5f, 0.3f, -2.5f}, {2.5f, 2.5f, -2.5f}, {-2.5f, 2.5f, 2.5f}, {2.5f, 0.3f, 2.5f}};
        for (const Vec3& c : corners) gl.AddBox("Corner", {0.6f, 0.6f, 0.6f}, white, c);
        // Still, on the mover's way: a part of the map drawn again must draw it too.
        gl.AddBox("Neighbour", {0.5f, 0.8f, 0.5f}, white, {0.1f, 0.4f, 0.2f});
        mover = &gl.AddBox("Mover", {0.8f, 0.4f, 0.8f}, white, {-0.8f, 1.2f, -0.6f}).GetTransform();
    }
    // What a renderer that has drawn no frame before makes of the same world.
    eng::RgbaImage Fresh() {
        eng::Renderer fresh(gl.window->Gl());
        fresh.Render(*gl.world);
        return eng::Screenshot::Capture(gl.window->Gl(), GlFixture::kWidth, GlFixture::kHeight);
    }

    static size_t Differing(const eng::RgbaImage& a, const eng::RgbaImage& b) {
        if (a.pixels.size() != b.pixels.size()) return std::max(a.pixels.size(), b.pixels.size());
        size_t n = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    }

    GlFixture gl;
    eng::Transform* mover = nullptr;
};

struct Move {
    const char* name;
    Vec3 to;
    float turn;    // degrees about the vertical
    bool partial;  // only a part of the map is drawn again
};

TEST_F(ShadowRedraw, AMovedCasterLeavesTheSamePictureAsAWholeNewMap) {
    const Move moves[] = {
        {"nudged", {-0.7f, 1.2f, -0.6f}, 0, true},
        {"turned", {-0.7f, 1.2f, -0.6f}, 30, true},
        {"across the table", {1.0f, 1.2f, 0.9f}, 30, true},
        {"out past the corners", {4.0f, 1.2f, 0.9f}, 30, false},
    };
    // Drawn before anything else in the context has set the winding: the same as any later map.
    const eng::RgbaImage first = gl.Draw();
    EXPECT_EQ(Differing(first, Fresh()), 0u) << "the first map";
    const int64_t whole = gl.renderer->Stats().shadowTexels;
    ASSERT_GT(whole, 0);
    gl.Draw();
    EXPECT_GE(gl.renderer->Stats().shadowTexels, whole) << "the second map is drawn whole once";
    gl.Draw();
    EXPECT_EQ(gl.renderer->Stats().shadowTexels, 0) << "nothing moved: both maps are kept";
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        mover->SetPosition(m.to);
        mover->SetEulerAngles({0, m.turn, 0});
        // Each map is brought up to date in turn; the second frame looks up the first one's.
        eng::RgbaImage drawn;
        for (int map = 0; map < 2; ++map) {
            drawn = gl.Draw();
            const int64_t texels = gl.renderer->Stats().shadowTexels;
            if (m.partial) {
                EXPECT_GT(texels, 0) << "map " << map;
                EXPECT_LT(texels * 4, whole) << "a small part of map " << map;
            } else {
                EXPECT_GE(texels, whole) << "the fit changed: the whole of map " << map;
            }
        }
        EXPECT_EQ(Differing(drawn, Fresh()), 0u) << "the old shadow must be gone and the new one whole";
        const eng::RgbaImage still = gl.Draw();
        EXPECT_EQ(gl.renderer->Stats().shadowTexels, 0) << "both maps are up to date";
        EXPECT_EQ(Differing(still, drawn), 0u) << "the two maps hold the same";
    }
}

}  // namespace
}  // namespace gltest
