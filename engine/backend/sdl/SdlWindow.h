#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/SdlEventTranslator.h"
#include "engine/render/GlFunctions.h"

struct SDL_Window;

namespace eng {

class Input;
class Screen;

enum class GlProfile {
    Auto,  // desktop GL 3.3 core, then OpenGL ES 3.0
    Core,
    Es,
};

struct WindowConfig {
    std::string title = "meldheap";
    int width = 540;  // window units; the drawable may be larger on high-DPI screens
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    // No window on screen: screenshots and tests. Uses the "offscreen" video driver (EGL) unless
    // SDL_VIDEODRIVER or videoDriver says otherwise, and renders unpaced.
    bool hidden = false;
    bool vsync = true;
    int maxFps = 60;  // the cap when the swaps are not paced by vsync; 0: none
    GlProfile profile = GlProfile::Auto;
    std::string videoDriver;  // empty: SDL_VIDEODRIVER, "offscreen" when hidden, else SDL's choice
    // Asks a Mesa driver to take the GL calls on a thread of its own (unless mesa_glthread says
    // otherwise): a software rasteriser then shades vertices off the game's thread.
    bool driverThread = true;
};

// An SDL2 window with its GL context current and the GL functions loaded. Owns SDL's video subsystem
// for its lifetime; anything holding GL objects (the Renderer) must be destroyed before the window.
class SdlWindow {
public:
    // Null, with a log line saying what failed, when no window or context could be made.
    static std::unique_ptr<SdlWindow> Create(const WindowConfig& config);
    // Asks a software rasteriser (llvmpipe starts a raster thread a core) to leave two of `cores` to the
    // game's thread and the driver's own, which it preempted mid-frame with every core busy; unless
    // LP_NUM_THREADS already says how many it starts, or there are few cores. Read when a driver starts.
    static void LeaveCoresToTheGame(unsigned cores);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const GlFunctions& Gl() const { return gl_; }
    bool IsEs() const { return gl_.es; }
    // "4.5 (Core Profile) Mesa ..." and "llvmpipe (...)".
    const std::string& GlVersion() const { return version_; }
    const std::string& GlRenderer() const { return renderer_; }

    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }

    // Handles every pending event: pointer and keys go to `input`, size changes to `screen`, F11 and
    // Alt+Enter toggle fullscreen. The sizes are the ones the window really has, whatever was asked.
    // False once the window has been asked to close.
    bool PumpEvents(Input& input, Screen& screen);
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Whether the window lost the focus (or the app its screen) since the last call.
    bool TakeSuspend() {
        const bool was = suspend_;
        suspend_ = false;
        return was;
    }

    void SetFullscreen(bool on);
    bool Fullscreen() const { return fullscreen_; }
    // Whether the display paces the swaps.
    bool Vsync() const { return vsync_; }

    // Shows the frame; sleeps to the frame cap when vsync does not pace it. Nothing else holds a hidden
    // window back, and a driver that queues frames without end (llvmpipe) would grow without bound: it
    // marks the frame with a fence, and first waits for the frame before if nobody did.
    void Swap();
    // Frames swapped so far.
    uint64_t Swaps() const { return swaps_; }
    // A hidden window: waits for the GPU to finish the last swapped frame. Called just before drawing the
    // next frame, the GPU works on the last one while the next steps, and the driver holds one frame's
    // work at a time: llvmpipe keeps the binned triangles of every frame it had in flight (megabytes
    // each) until it reuses their storage.
    void WaitForLastFrame();
    // A swapped frame the GPU may still be working on (hidden windows only).
    bool FramePending() const { return frameFence_ != nullptr; }

private:
    explicit SdlWindow(WindowConfig config) : config_(std::move(config)) {}
    bool Open();
    bool TryContext(GlProfile profile);
    void DestroyWindow();
    void SetUpSwapInterval();
    void RefreshSizes();
    void WatchPacing();

    WindowConfig config_;
    uint64_t swaps_ = 0;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInit_ = false;
    GlFunctions gl_;
    std::string version_, renderer_;
    SdlEventTranslator translator_;
    int drawableW_ = 0, drawableH_ = 0;
    int windowedW_ = 0, windowedH_ = 0;  // the size to come back to from full screen
    bool quit_ = false;
    bool suspend_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool pace_ = false;
    FramePacer pacer_;
    GLsync frameFence_ = nullptr;  // the last swapped frame's, while the GPU may still work on it
    bool fenceWarned_ = false;
    // Vsync that does not actually wait (some drivers accept the interval and ignore it) is caught by
    // timing the first swaps.
    int watchedFrames_ = 0;
    double watchStart_ = 0;
};

}  // namespace eng
