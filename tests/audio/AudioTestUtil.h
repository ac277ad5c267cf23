#pragma once

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace audiotest {

// A clip holding one constant value on both sides: the mix then shows exactly who is sounding.
inline eng::AudioClipPtr Constant(const std::string& name, float value, float seconds) {
    const size_t frames = static_cast<size_t>(seconds * eng::AudioClip::kSampleRate);
    std::vector<float> s(frames * 2, value);
    return eng::AudioClip::FromFloat(name, s, 2, eng::AudioClip::kSampleRate);
}

inline eng::AudioClipPtr Sine(const std::string& name, float hz, float amplitude, float seconds) {
    const size_t frames = static_cast<size_t>(seconds * eng::AudioClip::kSampleRate);
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) /
                                                       eng::AudioClip::kSampleRate));
    return eng::AudioClip::FromFloat(name, s, 1, eng::AudioClip::kSampleRate);
}

// Rising sign changes per second of the left channel.
inline double Frequency(const std::vector<float>& interleaved, int rate) {
    size_t ups = 0;
    for (size_t i = 2; i < interleaved.size(); i += 2)
        if (interleaved[i - 2] < 0 && interleaved[i] >= 0) ++ups;
    return static_cast<double>(ups) * rate / (static_cast<double>(interleaved.size()) / 2);
}

// Pitch of the left channel by autocorrelation, searched within a fifth either side of `expectHz`
// (a plucked or struck tone crosses zero more than once a period).
inline double PitchNear(const std::vector<float>& interleaved, double expectHz, int rate) {
    const size_t frames = interleaved.size() / 2;
    const auto lo = static_cast<size_t>(rate / (expectHz * 1.5)),
               hi = static_cast<size_t>(rate / (expectHz / 1.5));
    double best = -1;
    size_t bestLag = lo;
    for (size_t lag = lo; lag <= hi && lag < frames; ++lag) {
        double sum = 0;
        for (size_t i = 0; i + lag < frames; ++i) sum += interleaved[2 * i] * interleaved[2 * (i + lag)];
        sum /= static_cast<double>(frames - lag);
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return static_cast<double>(rate) / static_cast<double>(bestLag);
}

// RMS of the left channel over frames [from, to).
inline double Rms(std::span<const float> interleaved, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += interleaved[2 * i] * interleaved[2 * i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

}  // namespace audiotest
