#include "app/Runners.h"

#include "app/GameApp.h"
#include "engine/audio/AudioService.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/ui/CanvasDrawBuilder.h"

#if MELDHEAP_HAS_GL
#include "engine/backend/sdl/DesktopLoop.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#endif

namespace {

// The canvas drawn over the scene, rebuilt each frame into one reused list.
struct InterfaceList {
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
    const eng::DrawList2D* Build(eng::World& w) {
        list.Clear();
        builder.Build(w, list);
        return &list;
    }
};

}  // namespace

int RunHeadless(const AppOptions& options) {
    GameApp::ConfigureProcess(options);
    GameApp app(options);
    app.Start(1080, 1920);
    eng::HeadlessLoop loop(app.World());
    for (int i = 0; i < options.frames; ++i) {
        loop.Step();
        if (app.World().GetService<eng::Application>().QuitRequested()) break;
    }
    return 0;
}

#if MELDHEAP_HAS_GL

int RunScreenshot(const AppOptions& options) {
    GameApp::ConfigureProcess(options);
    GameApp app(options);
    const int w = options.width, h = options.height;
    app.Start(w, h);
    InterfaceList ui;
    eng::CaptureOptions capture;
    capture.width = w;
    capture.height = h;
    capture.frames = options.frames;
    capture.ui = [&] { return ui.Build(app.World()); };
    return eng::OffscreenCapture::Run(app.World(), options.screenshot, capture) ? 0 : 1;
}

int RunDesktop(const AppOptions& options) {
    GameApp::ConfigureProcess(options);
    GameApp app(options);
    app.BeginAssets();  // the art is painted while the window, the GL context and the shaders come up
    eng::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    auto window = eng::SdlWindow::Create(config);
    if (!window) return 1;
    app.World().GetService<eng::AudioService>().SetBackend(eng::SdlAudioDevice::Open());
    int status = 0;
    {
        eng::Renderer renderer(window->Gl());
        app.Start(window->DrawableWidth(), window->DrawableHeight());
        eng::DesktopLoop loop(app.World(), *window, renderer);
        InterfaceList ui;
        loop.SetInterface([&] { return ui.Build(app.World()); });
        while (loop.Frame()) {
            if (loop.Frames() == 1) eng::Log::Info("window: first frame shown");
            if (options.quitAfter > 0 && loop.Frames() >= static_cast<uint64_t>(options.quitAfter)) break;
            if (app.World().GetService<eng::Application>().QuitRequested()) break;
        }
    }
    return status;
}

#else

int RunScreenshot(const AppOptions&) {
    eng::Log::Error("this build has no renderer: --screenshot needs the SDL/OpenGL backend");
    return 1;
}

int RunDesktop(const AppOptions& options) {
    eng::Log::Error("this build has no window: running headless");
    return RunHeadless(options);
}

#endif
