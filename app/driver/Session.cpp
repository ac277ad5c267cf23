/*
 * Owns the game and drives it frame by frame. Step is the one place where frames run and are
 * counted; Tap and Drag feed pointer events and call it in between. The frame count also feeds the
 * simulated clock and labels the events passed to onInput.
 */
#include "app/driver/Session.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/DateTime.h"
#include "engine/input/Input.h"

Session::Session(const AppOptions& options) : options_(options), app_(std::make_unique<GameApp>(options)) {
    app_->Start(kWidth, kHeight);
    Hook();
}

Session::~Session() = default;

eng::World& Session::World() {
    return app_->World();
}

void Session::Hook() {
    World().GetService<eng::Input>().SetRecorder([this](const eng::InputEvent& e) {
        if (onInput) onInput(frame_ + 1, e);  // latched while frame_ + 1 runs
    });
}

void Session::UseSimulatedClock(int64_t startMs) {
    simulatedClock_ = true;
    clockStartMs_ = startMs;
    TickClock();
}

void Session::TickClock() {
    if (!simulatedClock_) return;
    // Computed from the total count, so rounding never adds up: frame 90 gives the start plus 1500
    // ms.
    eng::Clock::Freeze(
        eng::DateTime::FromUnixMilliseconds(clockStartMs_ + static_cast<int64_t>(frame_) * 1000 / 60));
}

void Session::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        TickClock();
        if (beforeFrame) beforeFrame();
        World().Step(kFrame);
        // Counted between the callbacks: beforeFrame sees the old number, afterFrame that of the
        // frame just run.
        ++frame_;
        if (afterFrame) afterFrame();
    }
}

void Session::Tap(float x, float y) {
    eng::Input& in = World().GetService<eng::Input>();
    const float h = static_cast<float>(World().GetService<eng::Screen>().Height());
    // Input counts y from the bottom, hence the flip.
    in.FeedPointerDown({x, h - y});
    Step();
    in.FeedPointerUp({x, h - y});
}

void Session::Drag(float x1, float y1, float x2, float y2, int steps) {
    eng::Input& in = World().GetService<eng::Input>();
    const float h = static_cast<float>(World().GetService<eng::Screen>().Height());
    in.FeedPointerDown({x1, h - y1});
    Step();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        in.FeedPointerMove({x1 + (x2 - x1) * t, h - (y1 + (y2 - y1) * t)});
        Step();
    }
    in.FeedPointerUp({x2, h - y2});
}

void Session::Restart() {
    app_->Relaunch();
    // The input recorder is set again for the relaunched game; frame_ runs on.
    Hook();
}
