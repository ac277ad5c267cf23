#pragma once

#include <cstdint>

namespace eng {

// Frame timing of one World. The loop (desktop or headless) feeds the unscaled frame delta.
class Time {
public:
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double ScaledTime() const { return scaledTime_; }
    double RealTime() const { return realTime_; }
    uint64_t FrameCount() const { return frameCount_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }

    void BeginFrame(float unscaledDelta);

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double scaledTime_ = 0;
    double realTime_ = 0;
    uint64_t frameCount_ = 0;
    float fixedDeltaTime_ = 0.02f;
};

}  // namespace eng
