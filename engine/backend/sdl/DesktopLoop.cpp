#include "engine/backend/sdl/DesktopLoop.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/TerminationSignal.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace eng {

DesktopLoop::DesktopLoop(World& world, SdlWindow& window, Renderer& renderer)
    : world_(world), window_(window), renderer_(renderer) {
    world_.GetService<Screen>().SetSize(window_.DrawableWidth(), window_.DrawableHeight());
}

DesktopLoop::~DesktopLoop() {
    Present();
}

float DesktopLoop::NextDelta() {
    if (fixedDelta_ > 0) return fixedDelta_;
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = lastCounter_ == 0
                         ? 1.0f / 60.0f
                         : static_cast<float>(static_cast<double>(now - lastCounter_) /
                                              static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    return std::clamp(dt, 0.0f, maxDelta_);
}

bool DesktopLoop::Frame() {
    const Application& app = world_.GetService<Application>();
    const bool open = window_.PumpEvents(world_.GetService<Input>(), world_.GetService<Screen>());
    if (!open || TerminationSignal::Received()) {
        // Closing or told to end: the game saves what it must before the window goes.
        app.Suspend();
        Present();
        return false;
    }
    if (window_.TakeSuspend()) app.Suspend();
    world_.Step(NextDelta());
    // Last frame is shown only now: a driver with a thread of its own has drawn it while this one
    // stepped, where swapping at once would have made the game wait for it before the step.
    Present();
    const DrawList2D* ui = interface_ ? interface_() : nullptr;
    // The driver finishes the last frame while this one steps and is done with it before this one is
    // drawn: llvmpipe holds on to the work of every frame it has in flight.
    window_.WaitForLastFrame();
    renderer_.Render(world_, ui);
    if (!screenshotPath_.empty()) {
        const Screen& s = world_.GetService<Screen>();
        screenshotWritten_ =
            Screenshot::WritePng(Screenshot::Capture(window_.Gl(), s.Width(), s.Height()), screenshotPath_);
        screenshotPath_.clear();
    }
    pending_ = true;
    // The first frame goes out at once: the window shows the loading screen as soon as it can.
    if (frames_ == 0) Present();
    ++frames_;
    return true;
}

void DesktopLoop::Present() {
    if (!pending_) return;
    window_.Swap();
    pending_ = false;
}

void DesktopLoop::Run() {
    while (Frame()) {
    }
}

void DesktopLoop::Quit() {
    window_.RequestQuit();
}

}  // namespace eng
