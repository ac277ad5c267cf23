#pragma once

#include <chrono>

namespace eng {

// Caps the frame rate by sleeping when the display does not pace the swaps (no vsync). A frame that ran
// late does not make the next ones hurry: the schedule restarts from now.
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);
    // Sleeps until one frame interval has passed since the previous call.
    void Wait();
    double Interval() const { return interval_.count(); }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> interval_;
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace eng
