// Frame cost of the renderer on a full table: 360 tiles (rounded bodies with face quads, textured),
// a few highlighted, the table and tray, and a busy interface of ~300 quads, at 1080 x 1920 offscreen
// (and once at the desktop window's 540 x 960).
// Each iteration draws one frame and waits for it (glFinish), so the time is what the frame costs.
// MELDHEAP_BENCH_PNG=prefix writes each benchmarked frame to prefix-<tiles>-<shadows>-<ui>.png.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace {

using namespace eng;

// The code builds a repeatable scene and interface from fixed random seeds, then times the
// renderer on it with the benchmark library's manual clock. Each registered argument row opens its
// own fixture, holding a window, a renderer, a world and a 2D draw list. A few untimed frames come
// first, then the measured loop. Inside the loop only the render call and the wait for the GPU are
// on the clock. The per-frame times are also kept aside, so a median and a 99th percentile can be
// reported beside the library's mean.
constexpr int kFaceKinds = 34;

// The seed fixes the pixels, so each run samples the same image. Ink and ivory alternate in cells
// of 6 x 9 texels, but each ink texel draws its own three random channels, so a cell is noisy and
// not flat.
TexturePtr MakeAtlas(const std::string& name, int size, uint32_t seed) {
    auto t = std::make_shared<Texture>(name, size, size);
    std::mt19937 rng(seed);
    auto& px = t->Pixels();
    // Blocks of colour on ivory: enough variation that sampling is real work.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = (static_cast<size_t>(y) * size + x) * 4;
            // For example x = 18, y = 0 gives 3 ^ 0 = 3, which is ink, while x = 6, y = 0 gives 1,
            // which is ivory.
            const bool ink = ((x / 6) ^ (y / 9)) % 3 == 0;
            px[i] = ink ? static_cast<uint8_t>(rng() % 200) : 245;
            px[i + 1] = ink ? static_cast<uint8_t>(rng() % 120) : 240;
            px[i + 2] = ink ? static_cast<uint8_t>(rng() % 90) : 225;
            px[i + 3] = 255;
        }
    }
    t->MarkChanged();
    return t;
}

// Mesh and material are shared pointers, so many objects can use one copy. The returned reference
// lets callers chain the placement or add more components.
SceneObject& AddRenderer(World& w, const std::string& name, MeshPtr mesh, MaterialPtr mat,
                         Transform* parent) {
    SceneObject& o = w.CreateObject(name, parent);
    o.AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    o.AddComponent<MeshRenderer>()->SetMaterial(std::move(mat));
    return o;
}

void BuildTable(World& w, int tiles, int highlighted) {
    SceneObject& camObj = w.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.GetTransform().SetPosition({0, 15, -6.5f});
    camObj.GetTransform().SetEulerAngles({66, 0, 0});
    auto* cam = camObj.AddComponent<Camera>();
    cam->fieldOfView = 40;
    cam->background = {0.16f, 0.2f, 0.26f, 1};

    SceneObject& lightObj = w.CreateObject("Light");
    lightObj.GetTransform().SetEulerAngles({58, -25, 0});
    lightObj.AddComponent<Light>()->ambient = {0.5f, 0.5f, 0.55f, 1};

    auto felt = MakeMaterial("felt", {0.22f, 0.45f, 0.36f, 1});
    felt->specular = 0.05f;
    // The table is 0.4 high and sits 0.2 below zero, so with a box centred on its origin the top
    // is at y = 0, the level the walls and the heap stand on.
    SceneObject& table = AddRenderer(w, "Table", Mesh::Box("table", {12, 0.4f, 14}), felt, nullptr);
    table.GetTransform().SetPosition({0, -0.2f, 0});
    table.GetComponent<MeshRenderer>()->SetCastShadows(false);
    auto wood = MakeMaterial("wood", {0.45f, 0.3f, 0.2f, 1});
    const MeshPtr wallX = Mesh::Box("wall x", {8, 0.8f, 0.3f}), wallZ = Mesh::Box("wall z", {0.3f, 0.8f, 10});
    // One pass per side: the x walls go to z = -5 and 5, the z walls to x = -4 and 4. Tile centres
    // stay within 3.4 and 4.4, inside that frame.
    for (int s : {-1, 1}) {
        AddRenderer(w, "Wall", wallX, wood, nullptr).GetTransform().SetPosition({0, 0.4f, s * 5.0f});
        AddRenderer(w, "Wall", wallZ, wood, nullptr).GetTransform().SetPosition({s * 4.0f, 0.4f, 0});
    }

    const TexturePtr atlas = MakeAtlas("faces", 1024, 7);
    auto body = MakeMaterial("tile body", {0.96f, 0.94f, 0.88f, 1});
    body->specular = 0.35f;
    auto face = MakeMaterial("tile face", Color::White(), atlas);
    const MeshPtr bodyMesh = Mesh::RoundedBox("tile", {0.7f, 0.5f, 1.0f}, 0.09f);
    std::vector<MeshPtr> faceMeshes;
    for (int k = 0; k < kFaceKinds; ++k) {
        // Faces lie in a 6 x 6 grid, so up to 36 kinds would fit. The column needs the remainder
        // and the row the integer quotient, before the float division: k = 8 is column 2, row 1,
        // giving uv0 = (2/6, 1/6).
        const Vec2 uv0(static_cast<float>(k % 6) / 6, static_cast<float>(k / 6) / 6);
        faceMeshes.push_back(
            Mesh::QuadUp("face " + std::to_string(k), {0.6f, 0.9f}, uv0, uv0 + Vec2(1.0f / 6)));
    }
    // A fixed seed gives the same heap in every run, so timings can be compared. Adding or
    // reordering a draw below shifts all later tiles and changes the scene being measured.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> ux(-3.4f, 3.4f), uz(-4.4f, 4.4f), tilt(-25, 25), yaw(0, 360);
    for (int i = 0; i < tiles; ++i) {
        SceneObject& tile = AddRenderer(w, "Tile", bodyMesh, body, nullptr);
        // A loose heap: layers of tiles, tilted, higher in the middle.
        const float x = ux(rng), z = uz(rng);
        const float layer = static_cast<float>(i % 6);
        // 0.25 is half a body's height, so layer 0 rests at table level before tilting. Layer 5 at
        // x = 0 reaches 0.25 + 2.25 = 2.5, but at x = 3.4 the factor is 0.32 and it reaches only
        // 0.97.
        tile.GetTransform().SetPosition({x, 0.25f + layer * 0.45f * (1.0f - std::abs(x) / 5), z});
        tile.GetTransform().SetEulerAngles({tilt(rng), yaw(rng), tilt(rng)});
        SceneObject& f = AddRenderer(w, "Face", faceMeshes[static_cast<size_t>(i % kFaceKinds)], face,
                                     &tile.GetTransform());
        // Half the body height is 0.25; the extra 0.002 lifts the face just clear of the body so
        // the two don't fight in the depth buffer. Being a child of the tile, the face follows its
        // tilt.
        f.GetTransform().SetLocalPosition({0, 0.252f, 0});
        f.GetComponent<MeshRenderer>()->SetCastShadows(false);
        // Picks the last tiles created: with 360 tiles and 3 highlighted, those with i = 357, 358
        // and 359.
        if (i >= tiles - highlighted) {
            auto* h = tile.AddComponent<Highlight>();
            h->outlineColor = {1, 0.85f, 0.2f, 1};
            h->outlineWidth = 8;
        }
    }
}

// Corners run around the rectangle from a, by way of (a.x, b.y), to b. The v coordinate is
// flipped: uv0.y goes to the edge at b.y, and uv1.y to the edge at a.y.
void Quad(DrawList2D& ui, const TexturePtr& tex, Vec2 a, Vec2 b, Color c, Vec2 uv0 = {0, 0},
          Vec2 uv1 = {1, 1}, bool clip = false, Vec4 rect = Vec4(0)) {
    const UIVertex v[4] = {{{a.x, a.y}, {uv0.x, uv1.y}, c},
                           {{a.x, b.y}, {uv0.x, uv0.y}, c},
                           {{b.x, b.y}, {uv1.x, uv0.y}, c},
                           {{b.x, a.y}, {uv1.x, uv1.y}, c}};
    ui.AddQuad(tex, v, clip, rect);
}

// A busy interface: top bar with counters and glyph runs, a seven-slot bar of tile icons, buttons, a
// clipped scrolling strip, a dimmed popup backdrop. About 300 quads over four textures.
void BuildInterface(DrawList2D& ui, const std::vector<TexturePtr>& tex) {
    // Starts from an empty list, so building again doesn't pile up quads. The texture vector must
    // hold at least four entries in the order read below, as the indexing isn't checked.
    ui.Clear();
    const TexturePtr& panel = tex[0];
    const TexturePtr& glyphs = tex[1];
    const TexturePtr& icons = tex[2];
    const TexturePtr& faces = tex[3];
    Quad(ui, panel, {0, 1700}, {1080, 1920}, {1, 1, 1, 0.9f});
    for (int i = 0; i < 3; ++i)
        Quad(ui, icons, {40.0f + i * 340, 1760}, {140.0f + i * 340, 1860}, Color::White());
    // Three rows of 40 glyphs, each row 30 higher and 10 further right. Glyph 45 is row 1, column
    // 5, so x = 160 + 110 + 10 = 280 and y = 1810.
    for (int i = 0; i < 120; ++i) {
        const float x = 160.0f + (i % 40) * 22 + (i / 40) * 10, y = 1780.0f + (i / 40) * 30;
        const float u = static_cast<float>(i % 16) / 16;
        Quad(ui, glyphs, {x, y}, {x + 20, y + 28}, {0.2f, 0.15f, 0.1f, 1}, {u, 0}, {u + 1.0f / 16, 1.0f / 8});
    }
    Quad(ui, panel, {40, 60}, {1040, 300}, {0.4f, 0.3f, 0.25f, 0.95f});
    for (int s = 0; s < 7; ++s) {
        const float x = 70.0f + s * 138;
        Quad(ui, panel, {x, 90}, {x + 124, 270}, {0.9f, 0.85f, 0.75f, 1});
        Quad(ui, faces, {x + 10, 100}, {x + 114, 260}, Color::White(), {s / 6.0f, 0},
             {(s + 1) / 6.0f, 1.0f / 6});
    }
    for (int b = 0; b < 4; ++b) {
        const float x = 60.0f + b * 250;
        Quad(ui, icons, {x, 340}, {x + 200, 440}, {1, 0.8f, 0.3f, 1});
        for (int g = 0; g < 6; ++g)
            Quad(ui, glyphs, {x + 30 + g * 24, 370}, {x + 52 + g * 24, 400}, Color::White(),
                 {g / 16.0f, 0.25f}, {(g + 1) / 16.0f, 0.375f});
    }
    // Origin and size, not two corners: the strip covers y from 480 to 660. Of the 60 quads only i
    // = 1 to 16 touch it; the rest run past its sides, up to x = 4030, and exercise clipping.
    const Vec4 strip(0, 480, 1080, 180);
    for (int i = 0; i < 60; ++i) {
        const float x = -100.0f + i * 70;
        Quad(ui, icons, {x, 500}, {x + 60, 640}, {0.8f, 0.9f, 1, 1}, {0, 0}, {1, 1}, true, strip);
    }
    // No texture here, just black at 35% opacity. It is added after the bars and before the popup,
    // so the popup itself isn't dimmed.
    Quad(ui, nullptr, {0, 700}, {1080, 1650}, {0, 0, 0, 0.35f});
    Quad(ui, panel, {140, 900}, {940, 1400}, {1, 0.97f, 0.9f, 1});
    for (int i = 0; i < 80; ++i) {
        const float x = 200.0f + (i % 20) * 34, y = 1000.0f + (i / 20) * 60;
        Quad(ui, glyphs, {x, y}, {x + 30, y + 44}, {0.1f, 0.1f, 0.1f, 1}, {(i % 16) / 16.0f, 0.5f},
             {(i % 16 + 1) / 16.0f, 0.625f});
    }
}

// Owns everything one benchmark run needs. Open must succeed before the other members are used,
// since the pointers stay null until then.
struct Fixture {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<World> world;
    DrawList2D ui;
    std::vector<TexturePtr> textures;

    int width = 1080, height = 1920;

    bool Open(bool shadows, int tiles, bool withUi, int frameHeight) {
        height = frameHeight;
        // Integer arithmetic: 1920 gives 1080 and 960 gives 540.
        width = frameHeight * 9 / 16;
        WindowConfig cfg;
        cfg.hidden = true;
        cfg.width = width;
        cfg.height = height;
        cfg.vsync = false;
        window = SdlWindow::Create(cfg);
        if (!window) return false;
        RenderSettings settings;
        settings.shadows = shadows;
        renderer = std::make_unique<Renderer>(window->Gl(), settings);
        world = std::make_unique<World>();
        world->GetService<Screen>().SetSize(width, height);
        BuildTable(*world, tiles, tiles > 0 ? 3 : 0);
        textures = {MakeAtlas("panel", 256, 1), MakeAtlas("glyphs", 1024, 2), MakeAtlas("icons", 256, 3),
                    MakeAtlas("faces", 512, 4)};
        if (withUi) {
            BuildInterface(ui, textures);  // laid out at 1080 x 1920
            const float scale = static_cast<float>(width) / 1080.0f;
            // Clip rectangles must shrink with the vertices or the strip would cut in the wrong
            // place. At width 540 the scale is 0.5, and the strip becomes 0, 240, 540, 90. This
            // changes the list in place, so it may run only once per build.
            for (UIVertex& v : ui.vertices) v.position *= scale;
            for (UIDrawCommand& c : ui.commands) c.clipRect *= scale;
        }
        return true;
    }
    // The renderer was built on the window's GL functions, so it goes before the window, and the
    // world goes before both.
    ~Fixture() {
        world.reset();
        renderer.reset();
        window.reset();
    }
};

// Takes a copy, so sorting leaves the caller's samples in order. It picks the nearest rank without
// interpolating: for 200 samples and p = 0.99, 197.01 + 0.5 truncates to index 197, the third
// slowest. Empty input gives 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Args: tiles, shadows (0/1), interface (0/1), moving (0/1: a tile moves every frame, so the shadow map
// is redrawn, as while the heap settles; 0: a settled heap reuses it), frame height (portrait 9:16).
void BM_RenderFrame(benchmark::State& state) {
    // The final 0 keeps a value already set in the environment, so another driver can be chosen
    // from outside. Both must be set before Open creates the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    Fixture fx;
    if (!fx.Open(state.range(1) != 0, static_cast<int>(state.range(0)), state.range(2) != 0,
                 static_cast<int>(state.range(4)))) {
        state.SkipWithError("no GL context");
        return;
    }
    const GlFunctions& gl = fx.window->Gl();
    const DrawList2D* ui = state.range(2) ? &fx.ui : nullptr;
    for (int i = 0; i < 3; ++i) fx.renderer->Render(*fx.world, ui);  // uploads and shader variants
    // Drains the warm-up work, so it isn't charged to the first timed frame.
    gl.Finish();
    if (const char* png = std::getenv("MELDHEAP_BENCH_PNG"); png && *png) {
        const std::string path = std::string(png) + "-" + std::to_string(state.range(0)) + "-" +
                                 std::to_string(state.range(1)) + "-" + std::to_string(state.range(2)) +
                                 ".png";
        Screenshot::WritePng(Screenshot::Capture(gl, fx.width, fx.height), path);
    }

    Transform* mover = nullptr;
    // Without tiles nothing is found and mover stays null, so the loop simply renders a still
    // scene.
    if (state.range(3))
        if (SceneObject* tile = fx.world->Find("Tile")) mover = &tile->GetTransform();
    std::vector<double> ms;
    float angle = 0;
    for (auto _ : state) {
        // Moved before the clock starts, so the setter isn't timed, only its effect on the frame.
        // The angles are absolute, so the tile loses its random tilt and turns one degree per
        // frame.
        if (mover) mover->SetEulerAngles({0, angle += 1.0f, 0});
        const auto t0 = std::chrono::steady_clock::now();
        fx.renderer->Render(*fx.world, ui);
        gl.Finish();
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        // The library expects seconds here, while the samples kept for the percentiles are in
        // milliseconds.
        state.SetIterationTime(dt.count());
        ms.push_back(dt.count() * 1000);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["draws"] = fx.renderer->Stats().drawCalls;
    state.SetLabel(fx.window->GlRenderer());
}

}  // namespace

// Rows differ by one switch where possible, so subtracting them isolates a cost: the first and
// third differ only in shadows. Manual time makes the library use the reported durations, and the
// fixed 200 iterations give the percentiles the same sample count in each row.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"tiles", "shadows", "ui", "moving", "height"})
    ->Args({360, 1, 1, 0, 1920})
    ->Args({360, 1, 1, 1, 1920})
    ->Args({360, 0, 1, 0, 1920})
    ->Args({360, 1, 0, 0, 1920})
    ->Args({360, 0, 0, 0, 1920})
    ->Args({0, 0, 1, 0, 1920})
    ->Args({360, 1, 1, 1, 960})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

BENCHMARK_MAIN();
