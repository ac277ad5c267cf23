/*
 * Opens an SDL window with a GL context, feeds its events to the input and presents frames. Create
 * runs Open, which settles the driver and the environment before SDL's video starts, then lets
 * TryContext build window, context, function table and sizes for one GL profile at a time.
 * Afterwards PumpEvents turns translated events into flags and size updates, and Swap presents and
 * then waits, by fence for a hidden window or by pacer for an unpaced one. vsync_ and pace_ are
 * set at start-up and may flip once, when WatchPacing finds that the swaps do not wait.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/backend/sdl/DriverPin.h"
#include "engine/backend/sdl/WindowGeometry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace eng {

namespace {

const char* ProfileName(GlProfile p) {
    return p == GlProfile::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

// Which video driver to ask SDL for; null: leave it to SDL_VIDEODRIVER or SDL. False: no way to open.
bool ChooseDriver(const WindowConfig& cfg, std::string& driver) {
    driver.clear();
    // A non-empty SDL_VIDEODRIVER beats both the config and the hidden default; driver stays empty
    // so that SDL reads the variable itself.
    if (const char* env = std::getenv("SDL_VIDEODRIVER"); env && *env) return true;
    if (!cfg.videoDriver.empty()) {
        driver = cfg.videoDriver;
        return true;
    }
    if (cfg.hidden) {
        driver = "offscreen";
        return true;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        Log::Error(
            "window: no display (DISPLAY and WAYLAND_DISPLAY are unset); run under a desktop, or set "
            "SDL_VIDEODRIVER=offscreen for a hidden window");
        return false;
    }
#endif
    return true;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config) {
    std::unique_ptr<SdlWindow> w(new SdlWindow(config));
    if (!w->Open()) return nullptr;
    return w;
}

// Also runs when Open failed halfway, so each step checks whether its resource was ever acquired.
SdlWindow::~SdlWindow() {
    DestroyWindow();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Goes in reverse order of creation: the fence needs the live context, and the context belongs to
// the window. Clearing the pointers allows a second call, and lets TryContext start again with
// another profile.
void SdlWindow::DestroyWindow() {
    if (frameFence_) gl_.DeleteSync(frameFence_);
    frameFence_ = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void SdlWindow::LeaveCoresToTheGame(unsigned cores) {
    constexpr unsigned kFewest = 6;
    // With 8 cores the rasteriser is asked for 6 threads; with 5 nothing is set. An unknown core
    // count, reported as 0, also ends here.
    if (cores < kFewest || std::getenv("LP_NUM_THREADS")) return;
    setenv("LP_NUM_THREADS", std::to_string(cores - 2).c_str(), 0);
}

bool SdlWindow::Open() {
    std::string driver;
    if (!ChooseDriver(config_, driver)) return false;
    // The hint outlives the window: clear what an earlier (hidden) window asked for.
    if (driver.empty())
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    else
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    // Read by the driver when the video subsystem opens its display.
    if (config_.driverThread && !std::getenv("mesa_glthread")) {
        setenv("mesa_glthread", "true", 0);
        // Else the driver prints a notice that its default was overridden; a release driver is
        // silent without this anyway.
        setenv("MESA_DEBUG", "silent", 0);
    }
    // Must come before the video subsystem starts, as a driver reads the variable when it loads.
    LeaveCoresToTheGame(std::thread::hardware_concurrency());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: SDL video did not start (driver ") +
                   (driver.empty() ? "default" : driver) + "): " + SDL_GetError());
        return false;
    }
    videoInit_ = true;
    // Auto passes both tests, so ES is the fallback when core fails; an explicit Core or Es tries
    // just that one.
    if (config_.profile != GlProfile::Es && TryContext(GlProfile::Core)) return true;
    if (config_.profile != GlProfile::Core && TryContext(GlProfile::Es)) return true;
    Log::Error(std::string("window: no GL context on video driver ") + SDL_GetCurrentVideoDriver());
    return false;
}

// Leaves either a complete window with its context current, or nothing, so the next profile starts
// from scratch.
bool SdlWindow::TryContext(GlProfile profile) {
    // Attributes persist in SDL between attempts and take effect at window creation, which is why
    // each profile gets a new window.
    SDL_GL_ResetAttributes();
    const bool es = profile == GlProfile::Es;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config_.resizable && !config_.hidden) flags |= SDL_WINDOW_RESIZABLE;
    if (config_.fullscreen && !config_.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config_.width, 1), std::max(config_.height, 1), flags);
    if (!window_) {
        Log::Error(std::string("window: cannot create a window for ") + ProfileName(profile) + ": " +
                   SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        Log::Info(std::string("window: no ") + ProfileName(profile) + " context: " + SDL_GetError());
        DestroyWindow();
        return false;
    }
    // Starts from an empty table, so no function pointer from a failed attempt with the other
    // profile survives.
    gl_ = GlFunctions{};
    gl_.es = es;
    if (!gl_.Load(&SDL_GL_GetProcAddress)) {
        DestroyWindow();
        return false;
    }
    const auto text = [&](GLenum name) {
        const GLubyte* s = gl_.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    DriverPin::KeepLoaded();
    version_ = text(GL_VERSION);
    renderer_ = text(GL_RENDERER);
    fullscreen_ = config_.fullscreen && !config_.hidden;
    SetUpSwapInterval();
    RefreshSizes();
    Log::Info("window: " + std::to_string(drawableW_) + "x" + std::to_string(drawableH_) + " on " +
              SDL_GetCurrentVideoDriver() + ", GL " + version_ + " (" + renderer_ + ")" +
              (vsync_ ? ", vsync" : ""));
    return true;
}

void SdlWindow::SetUpSwapInterval() {
    vsync_ = false;
    pace_ = false;
    if (config_.hidden) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Asks first for adaptive vsync (-1), which lets a late frame swap at once, and falls back to
    // plain vsync where that is unsupported.
    if (config_.vsync) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    pace_ = !vsync_ && config_.maxFps > 0;
    // Prepared even when vsync was accepted, because WatchPacing may turn pacing on later.
    pacer_ = FramePacer(config_.maxFps > 0 ? config_.maxFps : 60);
}

void SdlWindow::RefreshSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // Without a usable drawable size, one pixel per window unit is assumed.
    if (drawableW_ <= 0 || drawableH_ <= 0) {
        drawableW_ = ww;
        drawableH_ = wh;
    }
    int rw = 0, rh = 0;
    if (ww > 0 && wh > 0 && WindowGeometry::RealSize(window_, rw, rh) && (rw != ww || rh != wh)) {
        // X11 draws one pixel per window unit: the drawable is the window as it really is.
        drawableW_ = rw * drawableW_ / ww;
        drawableH_ = rh * drawableH_ / wh;
        ww = rw;
        wh = rh;
    }
    translator_.SetSizes(ww, wh, drawableW_, drawableH_);
}

bool SdlWindow::PumpEvents(Input& input, Screen& screen) {
    SDL_Event e;
    // The queue is drained even after a quit event, and quit_ is not reset here, so later calls
    // keep returning false.
    while (SDL_PollEvent(&e)) {
        switch (translator_.Translate(e, input)) {
            case SdlEventTranslator::Action::Quit:
                quit_ = true;
                break;
            case SdlEventTranslator::Action::ToggleFullscreen:
                SetFullscreen(!fullscreen_);
                break;
            case SdlEventTranslator::Action::Resized:
                RefreshSizes();
                break;
            case SdlEventTranslator::Action::Suspend:
                suspend_ = true;
                break;
            case SdlEventTranslator::Action::None:
                break;
        }
    }
    // Done on each call and not only after a resize, so the screen also gets the size the window
    // opened with.
    screen.SetSize(drawableW_, drawableH_);
    return !quit_;
}

void SdlWindow::SetFullscreen(bool on) {
    if (!window_ || config_.hidden) return;
    // Saved only when really leaving windowed mode; a repeated call with true would otherwise
    // store the fullscreen size.
    if (on && !fullscreen_) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("window: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // SDL restores the windowed size only when the window system told it about the full screen.
    if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    fullscreen_ = on;
    RefreshSizes();
}

void SdlWindow::Swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    ++swaps_;
    if (config_.hidden) {
        // The previous frame's fence has to be waited for and deleted before its handle is
        // overwritten, which keeps at most one frame in flight.
        WaitForLastFrame();
        frameFence_ = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    // Comes before the pacer, so if vsync turns out not to wait, this very swap is already capped.
    if (vsync_) WatchPacing();
    if (pace_) pacer_.Wait();
}

void SdlWindow::WaitForLastFrame() {
    constexpr GLuint64 kPatienceNs = 2'000'000'000;
    if (!frameFence_) return;
    // The flush bit makes sure the fence has been submitted to the GPU; without it the wait could
    // run to its timeout.
    const GLenum r = gl_.ClientWaitSync(frameFence_, GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNs);
    if ((r == GL_TIMEOUT_EXPIRED || r == GL_WAIT_FAILED) && !fenceWarned_) {
        Log::Error(std::string("window: the GPU did not finish a frame within 2 s (") +
                   (r == GL_WAIT_FAILED ? "wait failed" : "timed out") + "); going on (logged once)");
        fenceWarned_ = true;
    }
    // Dropped even after a timeout or failure, so a stuck GPU delays a frame by about 2 s at most
    // instead of blocking the game.
    gl_.DeleteSync(frameFence_);
    frameFence_ = nullptr;
}

void SdlWindow::WatchPacing() {
    constexpr int kFrames = 120;
    if (watchedFrames_ > kFrames) return;
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The first call only records the start time. The 121st, 120 intervals later, makes the
    // decision, and from then on the check at the top returns at once. Under 0.48 s for those 120
    // swaps means vsync is not waiting.
    if (watchedFrames_++ == 0) {
        watchStart_ = now;
        return;
    }
    if (watchedFrames_ <= kFrames) return;
    // Over 250 swaps a second is no display's refresh: the interval is being ignored.
    if ((now - watchStart_) / kFrames < 1.0 / 250.0 && config_.maxFps > 0) {
        Log::Info("window: vsync does not pace the swaps here; capping at " + std::to_string(config_.maxFps) +
                  " fps");
        vsync_ = false;
        pace_ = true;
    }
}

}  // namespace eng
