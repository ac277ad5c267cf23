/*
 * Works out the stage ends, in frames, and the per-sample decay factors that Next steps through.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

constexpr float kRate = AudioClip::kSampleRate;
// ln(1000): an exponential segment that has fallen by 60 dB at its nominal length.
constexpr float kSixtyDb = 6.9078f;

size_t ToFrames(float seconds) {
    return static_cast<size_t>(std::max(seconds, 0.0f) * kRate);
}

// Multiplying by this for `seconds` leaves a thousandth; 0 seconds gives 0, a drop in one step.
float PerSample(float seconds) {
    return seconds > 0 ? std::exp(-kSixtyDb / (seconds * kRate)) : 0.0f;
}

}  // namespace

// A hold shorter than the attack is stretched to it, so the peak is reached. hold_ needs attack_
// and total_ needs hold_, so their declaration order matters.
Envelope::Envelope(const Adsr& a, float hold)
    : attack_(std::max<size_t>(ToFrames(a.attack), 1)),
      hold_(std::max(ToFrames(hold), attack_)),
      total_(hold_ + std::max<size_t>(ToFrames(a.release), 1)),
      sustain_(std::clamp(a.sustain, 0.0f, 1.0f)),
      decayFactor_(PerSample(a.decay)),
      releaseFactor_(std::exp(-kSixtyDb / 2 / std::max<float>(1, total_ - hold_))),
      releaseEnd_(std::exp(-kSixtyDb / 2)) {}

}  // namespace eng
