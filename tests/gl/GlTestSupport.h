/*
 * Shared support for tests that draw with real GL and judge the result by pixel colours. A test
 * opens the fixture, fills its world with cameras, lights and meshes, then draws: the world steps,
 * the renderer draws it with an optional 2D list, and the framebuffer is read back as an image.
 * Sampling helpers turn world or screen points into colours, which are compared with a tolerance.
 * Open must succeed before anything is drawn, because the window and renderer are null until then,
 * while the world exists from construction.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/LogCapture.h"

namespace eng {
inline void PrintTo(GlProfile p, std::ostream* os) {
    *os << (p == GlProfile::Es ? "ES" : p == GlProfile::Core ? "core" : "auto");
}
}  // namespace eng

namespace gltest {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

using Rgb = std::array<int, 3>;

inline Rgb ToRgb(const std::array<uint8_t, 4>& p) {
    return {p[0], p[1], p[2]};
}
// Adding 0.5 rounds to nearest, as the cast alone would truncate: 0.1 gives 25.5 + 0.5 = 26.
// Nothing is clamped, so a component above 1 gives a value above 255.
inline Rgb ToRgb(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}
// Each channel is judged on its own, and a difference equal to the tolerance still passes.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}
inline int Brightness(const Rgb& c) {
    return c[0] + c[1] + c[2];
}

// A hidden window, a renderer and a world at a portrait size. Skips when no GL context can be made.
class GlFixture {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // False (and the test should skip) when no context exists at all.
    bool Open(eng::GlProfile profile = eng::GlProfile::Auto) {
        // The last argument 0 keeps a driver already set in the environment, so a run can choose
        // its own. It has to be set before the window is created, since SDL reads it when video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::WindowConfig cfg;
        cfg.hidden = true;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.profile = profile;
        window = eng::SdlWindow::Create(cfg);
        if (!window) return false;
        // The renderer is built on the window's GL functions, so the window has to exist first and
        // outlive it.
        renderer = std::make_unique<eng::Renderer>(window->Gl());
        world->GetService<eng::Screen>().SetSize(kWidth, kHeight);
        return true;
    }
    // World first, then renderer, then window, so that the GL context is still there while the
    // others let go of what they hold. Resetting an empty pointer does nothing, so a test may call
    // this itself before the destructor does.
    void Close() {
        world.reset();
        renderer.reset();
        window.reset();
    }
    ~GlFixture() { Close(); }

    eng::RgbaImage Draw(const eng::DrawList2D* ui = nullptr) {
        // A fixed step of 1/60 s keeps the simulated time the same on every run, however long the
        // drawing takes.
        world->Step(1.0f / 60.0f);
        renderer->Render(*world, ui);
        return eng::Screenshot::Capture(window->Gl(), kWidth, kHeight);
    }

    // Scene parts.
    eng::Camera& AddCamera(const Vec3& position, const Vec3& euler, const std::string& name = "Camera") {
        eng::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        auto* cam = o.AddComponent<eng::Camera>();
        cam->background = {0.1f, 0.1f, 0.2f, 1};
        return *cam;
    }
    // The usual view: from 10 units above the origin, looking straight down (+Z is screen up).
    eng::Camera& AddTopCamera() { return AddCamera({0, 10, 0}, {90, 0, 0}); }
    eng::Light& AddLight(const Vec3& euler) {
        eng::SceneObject& o = world->CreateObject("Light");
        o.GetTransform().SetEulerAngles(euler);
        return *o.AddComponent<eng::Light>();
    }
    eng::SceneObject& AddMesh(const std::string& name, eng::MeshPtr mesh, eng::MaterialPtr material,
                              const Vec3& position, eng::Transform* parent = nullptr) {
        eng::SceneObject& o = world->CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        o.AddComponent<eng::MeshFilter>()->SetMesh(std::move(mesh));
        o.AddComponent<eng::MeshRenderer>()->SetMaterial(std::move(material));
        return o;
    }
    eng::SceneObject& AddBox(const std::string& name, const Vec3& size, eng::MaterialPtr material,
                             const Vec3& position, eng::Transform* parent = nullptr) {
        return AddMesh(name, eng::Mesh::Box(name, size), std::move(material), position, parent);
    }
    static eng::MaterialPtr Unlit(const Color& c) {
        auto m = eng::MakeMaterial("unlit", c);
        m->unlit = true;
        return m;
    }

    // The pixel under a world point, as the camera sees it.
    static Rgb At(const eng::RgbaImage& img, const eng::Camera& cam, const Vec3& world) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        return AtScreen(img, {s.x, s.y});
    }
    // A screen point (pixels, origin bottom-left).
    static Rgb AtScreen(const eng::RgbaImage& img, const Vec2& p) {
        // Image rows count from the top, so y is flipped: at height 960, y = 0 reads row 959.
        // Fractions are cut off and the point isn't checked here, so it must lie inside the image.
        return ToRgb(img.At(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y)));
    }
    static int Count(const eng::RgbaImage& img, const Rgb& colour, int tolerance = 8) {
        int n = 0;
        // Four bytes per pixel; the alpha byte is skipped and doesn't affect the match.
        for (size_t i = 0; i < img.pixels.size(); i += 4)
            if (Near({img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]}, colour, tolerance)) ++n;
        return n;
    }

    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Renderer> renderer;
};

inline const char* ProfileName(const testing::TestParamInfo<eng::GlProfile>& info) {
    return info.param == eng::GlProfile::Es ? "Es" : "Core";
}

}  // namespace gltest
