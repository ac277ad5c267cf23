/*
 * Advances the world by whole frames of a fixed length, so a run depends on frame counts and not
 * on the clock.
 */
#include "engine/backend/headless/HeadlessLoop.h"

#include <cmath>

#include "engine/core/World.h"

namespace eng {

void HeadlessLoop::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(dt_);
}

void HeadlessLoop::RunSeconds(double seconds) {
    // The small allowance keeps a rounding error such as 60.0000001 from costing an extra frame.
    const int frames = static_cast<int>(std::ceil(seconds / dt_ - 1e-6));
    Step(frames);
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    if (pred()) return true;
    const int frames = static_cast<int>(std::ceil(maxSeconds / dt_ - 1e-6));
    for (int i = 0; i < frames; ++i) {
        world_.Step(dt_);
        if (pred()) return true;
    }
    return false;
}

}  // namespace eng
