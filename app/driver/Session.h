#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/AppOptions.h"
#include "app/GameApp.h"

namespace eng {
class World;
struct InputEvent;
}  // namespace eng

// The game run headless at a fixed 1/60 s, for the driver, the bot, replays and the monkey. Every input
// reaches the game through eng::Input, as a player's would.
class Session {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    explicit Session(const AppOptions& options);
    ~Session();

    eng::World& World();
    const AppOptions& Options() const { return options_; }
    void Step(int frames = 1);
    // Pointer down at a screen point (pixels, origin top-left), one frame, pointer up; the release takes
    // effect with the next frame.
    void Tap(float x, float y);
    // Pointer down at the first point, moved to the second over `steps` frames, up there; the release
    // takes effect with the next frame.
    void Drag(float x1, float y1, float x2, float y2, int steps = 6);
    uint64_t Frame() const { return frame_; }
    // Closes the game and starts it again on the same stored data.
    void Restart();
    // The device clock follows the frames from this moment on, so a run repeats exactly.
    void UseSimulatedClock(int64_t startMs);

    // Called right before and after every frame (the monkey checks its invariants after it; a benchmark
    // counts what the frame alone did).
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
    // Told of each input event as it takes effect, with the frame it belongs to (recording).
    std::function<void(uint64_t frame, const eng::InputEvent&)> onInput;

private:
    void Hook();
    AppOptions options_;
    std::unique_ptr<GameApp> app_;
    void TickClock();
    uint64_t frame_ = 0;  // frames since the session began, across restarts
    bool simulatedClock_ = false;
    int64_t clockStartMs_ = 0;
};
