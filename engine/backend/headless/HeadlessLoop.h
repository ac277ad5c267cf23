#pragma once

#include <functional>

namespace eng {

class World;

// Steps a World at a fixed frame length with no window: tests, the driver, autoplay and benchmarks.
class HeadlessLoop {
public:
    explicit HeadlessLoop(World& world, float frameSeconds = 1.0f / 60.0f)
        : world_(world), dt_(frameSeconds) {}

    float FrameSeconds() const { return dt_; }
    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    // Steps until pred() holds (checked after each frame) or maxSeconds pass; true when it held.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

private:
    World& world_;
    float dt_;
};

}  // namespace eng
