/*
 * Paces a loop by sleeping until deadlines that lie one interval apart.
 */
#include "engine/backend/sdl/FramePacer.h"

#include <thread>

namespace eng {

FramePacer::FramePacer(double framesPerSecond)
    : interval_(1.0 / (framesPerSecond > 1.0 ? framesPerSecond : 1.0)) {}

void FramePacer::Wait() {
    const auto step = std::chrono::duration_cast<Clock::duration>(interval_);
    const auto now = Clock::now();
    // At 60 fps, a call over 16.7 ms past its deadline restarts the schedule.
    if (!started_ || now > next_ + step) {
        started_ = true;
        next_ = now + step;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += step;
}

}  // namespace eng
