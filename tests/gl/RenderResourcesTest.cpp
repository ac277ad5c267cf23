/*
 * Draws small scenes through a real GL context, then reads pixels, renderer counters and log lines
 * to check how meshes, textures, instance data and shaders live on the GPU. A typical test draws
 * once for a baseline, changes or destroys something and draws again, so a stale or leaked copy
 * shows as a wrong pixel or count. Drawing also steps the world, which is when queued destruction
 * takes effect, so some checks need a second draw before they hold.
 */
#include "GlTestSupport.h"

#include "engine/render/ShaderProgram.h"

namespace gltest {
namespace {

class RenderResources : public testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the bodies use cam
    // without a null check.
    void SetUp() override {
        if (!gl.Open()) GTEST_SKIP() << "no GL context could be created";
        ASSERT_TRUE(gl.renderer->Ready());
        cam = &gl.AddTopCamera();
    }
    GlFixture gl;
    eng::Camera* cam = nullptr;
};

TEST_F(RenderResources, SharedMeshAndMaterialDrawAsOneInstancedCallHoweverMany) {
    const eng::MeshPtr mesh = eng::Mesh::Box("cube", {0.2f, 0.2f, 0.2f});
    const auto mat = eng::MakeMaterial("ivory", {0.9f, 0.9f, 0.8f, 1});
    gl.AddMesh("One", mesh, mat, {0, 0, 0});
    gl.Draw();
    // One box sets the baseline, whatever number of calls it takes; the same number must then do
    // for 100 boxes.
    const int oneBox = gl.renderer->Stats().drawCalls;
    for (int i = 0; i < 99; ++i)
        gl.AddMesh("Box", mesh, mat,
                   {static_cast<float>(i % 10) * 0.3f - 1.5f, 0, static_cast<float>(i / 10) * 0.3f - 1.5f});
    gl.Draw();
    EXPECT_EQ(gl.renderer->Stats().items, 100);
    EXPECT_EQ(gl.renderer->Stats().drawCalls, oneBox);
}

TEST_F(RenderResources, EveryInstanceDrawsAsTheHeapGrowsAndShrinks) {
    // Instance data far larger than one upload piece, grown and shrunk between frames: a piece written
    // at the wrong place or a buffer left at its old size shows as a box missing or one drawn twice.
    const eng::MeshPtr mesh = eng::Mesh::Box("cube", {0.12f, 0.12f, 0.12f});
    const auto mat = GlFixture::Unlit({1, 0, 0, 1});
    const auto at = [](int i) {
        // Boxes 0.12 wide stand 0.2 apart, from -1.9 to 1.9 on both axes, so gaps remain and each
        // centre shows just its own box.
        return Vec3(static_cast<float>(i % 20) * 0.2f - 1.9f, 0, static_cast<float>(i / 20) * 0.2f - 1.9f);
    };
    std::vector<eng::SceneObject*> boxes;
    // From 15 to 400 the data grows, 37 shrinks it, and 401 goes past the largest size used
    // before.
    for (const int count : {15, 400, 37, 401}) {
        while (static_cast<int>(boxes.size()) > count) {
            gl.world->Destroy(boxes.back());
            boxes.pop_back();
        }
        // Positions wrap at 400: the 401st box has index 400 and lands on box 0, so the grid
        // checked below stays the same.
        while (static_cast<int>(boxes.size()) < count)
            boxes.push_back(&gl.AddMesh("Box", mesh, mat, at(static_cast<int>(boxes.size()) % 400)));
        gl.Draw();  // the step destroys what went
        const eng::RgbaImage img = gl.Draw();
        // Positions beyond count are checked too: at 37 boxes, 37 to 399 must not be red, which
        // catches instances left over from the 400 before.
        for (int i = 0; i < 400; ++i)
            EXPECT_EQ(Near(GlFixture::At(img, *cam, at(i)), Rgb{255, 0, 0}), i < count)
                << "box " << i << " of " << count;
    }
}

TEST_F(RenderResources, GpuCopiesGoWhenTheirMeshesAndTexturesDie) {
    gl.AddBox("Stays", {1, 1, 1}, GlFixture::Unlit(Color::White()), {0, 0, 0});
    gl.Draw();
    // Counted after a first draw, so what the remaining box needs is already uploaded and belongs
    // to the baseline.
    const size_t meshes = gl.renderer->Stats().meshesOnGpu;
    const size_t textures = gl.renderer->Stats().texturesOnGpu;
    for (int round = 0; round < 3; ++round) {
        std::vector<eng::SceneObject*> tiles;
        for (int i = 0; i < 20; ++i) {
            // Each tile gets its own texture, and mat ends with the loop pass, so the test itself
            // keeps no texture alive once its tile is gone.
            auto mat = GlFixture::Unlit(Color::White());
            mat->texture = std::make_shared<eng::Texture>("face", 4, 4);
            tiles.push_back(&gl.AddBox("Tile", {0.3f, 0.3f, 0.3f}, mat, {i * 0.2f - 2, 1, 0}));
        }
        gl.Draw();
        EXPECT_EQ(gl.renderer->Stats().meshesOnGpu, meshes + 20);
        EXPECT_EQ(gl.renderer->Stats().texturesOnGpu, textures + 20);
        for (eng::SceneObject* t : tiles) gl.world->Destroy(t);
        gl.Draw();  // the step destroys them; the draw after lets the caches notice
        gl.Draw();
        EXPECT_EQ(gl.renderer->Stats().meshesOnGpu, meshes);
        EXPECT_EQ(gl.renderer->Stats().texturesOnGpu, textures);
    }
}

TEST_F(RenderResources, MeshWhoseAddressIsReusedIsUploadedAfresh) {
    // A mesh made apart from its control block frees its memory with the last owner, so the next mesh
    // can land at the same address: the cache must not hand out the old copy.
    const auto separate = [](const eng::MeshPtr& m) { return std::shared_ptr<eng::Mesh>(new eng::Mesh(*m)); };
    eng::SceneObject& o = gl.AddBox("Box", {4, 1, 4}, GlFixture::Unlit({1, 0, 0, 1}), {0, 0, 0});
    auto* filter = o.GetComponent<eng::MeshFilter>();
    // Inside the box 4 wide, which reaches 2, and outside the one 1 wide, which reaches 0.5, so
    // this one pixel tells which mesh was drawn.
    const Vec3 corner{1.6f, 0.5f, 1.6f};
    EXPECT_TRUE(Near(GlFixture::At(gl.Draw(), *cam, corner), Rgb{255, 0, 0}));
    for (int i = 0; i < 10; ++i) {
        // Letting the old mesh go first frees its memory before the next one is made; with both
        // alive at once they could not share an address.
        filter->SetMesh(nullptr);
        filter->SetMesh(separate(eng::Mesh::Box("smaller", {1, 1, 1})));
        EXPECT_FALSE(Near(GlFixture::At(gl.Draw(), *cam, corner), Rgb{255, 0, 0})) << "round " << i;
        filter->SetMesh(separate(eng::Mesh::Box("big again", {4, 1, 4})));
        EXPECT_TRUE(Near(GlFixture::At(gl.Draw(), *cam, corner), Rgb{255, 0, 0})) << "round " << i;
    }
}

TEST_F(RenderResources, ChangedMeshIsUploadedAgain) {
    eng::SceneObject& o = gl.AddBox("Box", {1, 1, 1}, GlFixture::Unlit({1, 0, 0, 1}), {0, 0, 0});
    const eng::MeshPtr mesh = o.GetComponent<eng::MeshFilter>()->GetMesh();
    const Vec3 out{1.5f, 0.5f, 0};
    EXPECT_FALSE(Near(GlFixture::At(gl.Draw(), *cam, out), Rgb{255, 0, 0}));
    for (auto& v : mesh->Vertices()) v.position *= 4.0f;
    // The vertices were edited in place in the same mesh object, so this call is the sign that
    // they changed. The box's half width went from 0.5 to 2, which brings x = 1.5 inside it.
    mesh->MarkChanged();
    EXPECT_TRUE(Near(GlFixture::At(gl.Draw(), *cam, out), Rgb{255, 0, 0}));
}

TEST_F(RenderResources, BrokenDataIsLoggedAndSkippedWhileTheRestDraws) {
    LogCapture log;
    auto bad = std::make_shared<eng::Mesh>("torn mesh");
    bad->Vertices().resize(3);
    // Index 7 points past the three vertices; the interface list below does the same with index 5
    // of 3.
    bad->Indices() = {0, 1, 7};
    gl.AddMesh("Torn", bad, GlFixture::Unlit({1, 0, 0, 1}), {0, 0, 0});
    auto tex = std::make_shared<eng::Texture>("short texture", 8, 8);
    tex->Pixels().resize(10);  // not 8 x 8 RGBA
    auto mat = GlFixture::Unlit({0, 1, 0, 1});
    mat->texture = tex;
    gl.AddBox("Textured", {1, 1, 1}, mat, {1.5f, 0.5f, 0});
    eng::DrawList2D ui;
    const eng::UIVertex v[3] = {{{0, 0}}, {{10, 0}}, {{0, 10}}};
    const uint32_t idx[3] = {0, 1, 5};
    ui.Add(nullptr, v, 3, idx, 3);

    const eng::RgbaImage img = gl.Draw(&ui);
    EXPECT_TRUE(log.Contains("torn mesh")) << "the mesh is named";
    EXPECT_TRUE(log.Contains("short texture"));
    EXPECT_TRUE(log.Contains("interface draw list"));
    // The broken texture reads white: the material colour shows.
    EXPECT_TRUE(Near(GlFixture::At(img, *cam, {1.5f, 1, 0}), Rgb{0, 255, 0}));
    // Logged once, not every frame.
    const size_t lines = log.lines.size();
    gl.Draw(&ui);
    EXPECT_EQ(log.lines.size(), lines);
}

TEST_F(RenderResources, ShaderErrorsNameTheProgramAndStage) {
    LogCapture log;
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* stage;
    };
    const char* goodVs = "void main() { gl_Position = vec4(0.0); }\n";
    const char* goodFs = "out vec4 c; void main() { c = vec4(1.0); }\n";
    // Each case breaks one thing: an unknown name, an int assigned to a vec4, and a fragment
    // shader without main, which fails only at the link.
    for (const Case& c : {Case{"void main() { gl_Position = nope; }\n", goodFs, "vertex shader"},
                          Case{goodVs, "out vec4 c; void main() { c = 1; }\n", "fragment shader"},
                          Case{goodVs, "out vec4 c; void notmain() { c = vec4(1.0); }\n", "link"}}) {
        SCOPED_TRACE(c.stage);
        // Cleared so that a message from the previous case cannot satisfy this one.
        log.lines.clear();
        eng::ShaderProgram p(gl.window->Gl(), "probe", c.vertex, c.fragment);
        EXPECT_FALSE(p.Valid());
        EXPECT_FALSE(p.ErrorLog().empty());
        EXPECT_TRUE(log.Contains("shader 'probe': " + std::string(c.stage) + " failed"));
    }
    // The two good sources link together, so each failure above comes from the one source that was
    // replaced.
    eng::ShaderProgram ok(gl.window->Gl(), "fine", goodVs, goodFs);
    EXPECT_TRUE(ok.Valid());
}

}  // namespace
}  // namespace gltest
