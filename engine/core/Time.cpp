/*
 * Advances both clocks and the frame count; a negative delta counts as zero.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = std::max(0.0f, unscaledDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    scaledTime_ += deltaTime_;
    realTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace eng
