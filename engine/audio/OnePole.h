#pragma once

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace eng {

// A one-pole filter: 6 dB per octave, no resonance, cheap enough to retune every sample.
class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000) { SetCutoff(cutoffHz); }

    void SetCutoff(float hz) {
        const float f = std::fmin(std::fmax(hz, 1.0f), 0.45f * AudioClip::kSampleRate);
        a_ = 1 - std::exp(-2 * std::numbers::pi_v<float> * f / AudioClip::kSampleRate);
    }
    float LowPass(float x) { return y_ += a_ * (x - y_); }
    float HighPass(float x) { return x - LowPass(x); }
    void Reset(float value = 0) { y_ = value; }

private:
    float a_ = 1;
    float y_ = 0;
};

}  // namespace eng
