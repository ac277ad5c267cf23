#include "app/Runners.h"

#include "app/GameApp.h"
#include "app/driver/Probe.h"
#include "app/driver/Session.h"
#include "app/driver/Tools.h"
#include "engine/audio/AudioService.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TerminationSignal.h"
#include "engine/core/World.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/ui/CanvasDrawBuilder.h"

#if MELDHEAP_HAS_GL
#include "engine/backend/sdl/DesktopLoop.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Worker.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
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

constexpr int kMostFramesToRest = 60 * 30;

}  // namespace

int RunHeadless(const AppOptions& options) {
    GameApp::ConfigureProcess(options);
    GameApp app(options);
    app.Start(1080, 1920);
    eng::HeadlessLoop loop(app.World());
    eng::TerminationSignal::Install();
    for (int i = 0; i < options.frames; ++i) {
        loop.Step();
        if (app.World().GetService<eng::Application>().QuitRequested() || eng::TerminationSignal::Received())
            break;
    }
    app.World().GetService<eng::Application>().Suspend();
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
    if (!options.framesGiven) {
        // Whatever the start shows once the loading screen, the curtain and the first pour are done.
        capture.frames = kMostFramesToRest;
        capture.until = [] { return Probe::AtRest(); };
    }
    capture.ui = [&] { return ui.Build(app.World()); };
    return eng::OffscreenCapture::Run(app.World(), options.screenshot, capture) ? 0 : 1;
}

namespace {

// The driver's `shot`: a hidden window of the session's size, opened with the first shot; a new renderer
// for a new world (after a restart), whose objects the old one's caches never saw.
class OffscreenShots {
public:
    ~OffscreenShots() {
        renderer_.reset();
        window_.reset();
    }
    std::string Take(eng::World& world, const std::string& file) {
        if (!window_) {
            eng::WindowConfig cfg;
            cfg.width = Session::kWidth;
            cfg.height = Session::kHeight;
            cfg.hidden = true;
            cfg.resizable = false;
            cfg.vsync = false;
            window_ = eng::SdlWindow::Create(cfg);
            if (!window_) return "no GL context to draw with (is SDL_VIDEODRIVER=offscreen possible here?)";
        }
        if (!renderer_ || drawn_ != &world) {
            renderer_ = std::make_unique<eng::Renderer>(window_->Gl());
            drawn_ = &world;
        }
        renderer_->Render(world, ui_.Build(world));
        const eng::Screen& s = world.GetService<eng::Screen>();
        if (!eng::Screenshot::WritePng(eng::Screenshot::Capture(window_->Gl(), s.Width(), s.Height()), file))
            return "cannot write " + file;
        return {};
    }

private:
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
    const eng::World* drawn_ = nullptr;
    InterfaceList ui_;
};

}  // namespace

int RunDriverWithShots(const AppOptions& options) {
    OffscreenShots shots;
    return RunDriver(options,
                     [&shots](eng::World& w, const std::string& file) { return shots.Take(w, file); });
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
    // The sound device can take a while to open (a sound server, a missing card): beside the first
    // frame, plugged in once it is shown. A build without threads opens it then.
    auto audio = eng::RunAsync([] { return eng::SdlAudioDevice::Open(); });
    int status = 0;
    {
        eng::Renderer renderer(window->Gl());
        app.Start(window->DrawableWidth(), window->DrawableHeight());
        eng::DesktopLoop loop(app.World(), *window, renderer);
        InterfaceList ui;
        loop.SetInterface([&] { return ui.Build(app.World()); });
        eng::TerminationSignal::Install();
        while (loop.Frame()) {
            if (loop.Frames() == 1) {
                eng::Log::Info("window: first frame shown");
                app.World().GetService<eng::AudioService>().SetBackend(audio.get());
            }
            if (options.quitAfter > 0 && loop.Frames() >= static_cast<uint64_t>(options.quitAfter)) break;
            if (app.World().GetService<eng::Application>().QuitRequested()) break;
        }
        app.World().GetService<eng::Application>().Suspend();
    }
    return status;
}

#else

int RunDriverWithShots(const AppOptions& options) {
    return RunDriver(options);
}

int RunScreenshot(const AppOptions&) {
    eng::Log::Error("this build has no renderer: --screenshot needs the SDL/OpenGL backend");
    return 1;
}

int RunDesktop(const AppOptions& options) {
    eng::Log::Error("this build has no window: running headless");
    return RunHeadless(options);
}

#endif
