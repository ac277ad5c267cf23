// The game in a browser page: the browser owns the loop and calls one frame per animation frame; the
// saved game lives in IndexedDB; the page reads the driver's snapshot through the functions below.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/Runners.h"
#include "app/driver/Probe.h"
#include "app/driver/Snapshot.h"
#include "engine/audio/AudioService.h"
#include "engine/backend/sdl/DesktopLoop.h"
#include "engine/backend/sdl/PlatformLoop.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/web/WebStorage.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasDrawBuilder.h"

EM_JS(void, meldheap_first_frame, (), {
    Module.firstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// A page has no window to close: the player is told how to play again.
EM_JS(void, meldheap_game_closed, (), {
    if (Module.onGameClosed) Module.onGameClosed();
});

namespace {

// Everything one run in the page owns; it lives until the game quits, as the browser calls frames long
// after main has returned.
struct BrowserSession {
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::DesktopLoop> loop;
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
    std::string answer;   // the last text handed to the page
    uint64_t holdAt = 0;  // above zero: frames of 1/60 s until the picture stands still

    bool Frame() {
        // The frame drawn last stays on the canvas while nothing is drawn.
        if (Held()) return true;
        if (!loop->Frame()) return false;
        if (loop->Frames() == 1) {
            eng::Log::Info("window: first frame shown");
            meldheap_first_frame();
        }
        return !app->World().GetService<eng::Application>().QuitRequested();
    }
    bool Held() const { return holdAt > 0 && loop->Frames() >= holdAt; }
};

// The page's handle on the running game, for the functions it calls.
BrowserSession* running = nullptr;

}  // namespace

// The driver's snapshot of the current frame, with the drawable's size the points refer to and whether
// the picture is held.
extern "C" EMSCRIPTEN_KEEPALIVE const char* meldheap_state() {
    if (!running) return "null";
    eng::World& w = running->app->World();
    nlohmann::ordered_json s = Snapshot::Take(w, running->loop->Frames());
    const eng::Screen& screen = w.GetService<eng::Screen>();
    s["screen"] = {{"width", screen.Width()}, {"height", screen.Height()}};
    s["held"] = running->Held();
    running->answer = s.dump();
    return running->answer.c_str();
}

// Where a press reaches the button bound to `command`: {"x","y"} in drawable pixels from the top-left,
// or {"error"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* meldheap_button_point(const char* command) {
    if (!running) return "null";
    eng::Vec2 p;
    std::string why;
    nlohmann::ordered_json out;
    if (Probe::ButtonPoint(running->app->World(), command ? command : "", p, why))
        out = {{"x", p.x}, {"y", p.y}};
    else
        out = {{"error", why}};
    running->answer = out.dump();
    return running->answer.c_str();
}

int RunBrowser(const AppOptions& given) {
    AppOptions options = given;
    if (options.dataDir.empty()) options.dataDir = std::string(eng::WebStorage::kDirectory);
    auto session = std::make_unique<BrowserSession>();
    GameApp::ConfigureProcess(options);
    eng::WebStorage::Attach(eng::PrefStore::Current());
    session->app = std::make_unique<GameApp>(options);
    // A page has no threads to paint on: the art is painted when Start takes it, as the desktop's would be
    // while its window comes up.
    session->app->BeginAssets();
    eng::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.profile = eng::GlProfile::Es;
    // The browser paces frames to the display; nothing may sleep on its thread.
    config.vsync = false;
    config.maxFps = 0;
    session->window = eng::SdlWindow::Create(config);
    if (!session->window) return 1;
    eng::World& world = session->app->World();
    world.GetService<eng::AudioService>().SetBackend(eng::SdlAudioDevice::Open());
    session->renderer = std::make_unique<eng::Renderer>(session->window->Gl());
    session->app->Start(session->window->DrawableWidth(), session->window->DrawableHeight());
    session->loop = std::make_unique<eng::DesktopLoop>(world, *session->window, *session->renderer);
    BrowserSession* s = session.get();
    s->loop->SetInterface([s] {
        s->list.Clear();
        s->builder.Build(s->app->World(), s->list);
        return &s->list;
    });
    // What --screenshot means in a page: the same frames as the desktop's capture (fixed steps of 1/60 s),
    // then the picture holds still for the page to take.
    if (!options.screenshot.empty()) {
        s->loop->SetFixedDelta(1.0f / 60.0f);
        s->holdAt = static_cast<uint64_t>(options.frames);
    }
    running = s;
    eng::PlatformLoop::Run([owned = std::shared_ptr<BrowserSession>(std::move(session))] {
        if (owned->Frame()) return true;
        running = nullptr;
        meldheap_game_closed();
        return false;
    });
    return 0;
}
