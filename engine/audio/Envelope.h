#pragma once

#include <cstddef>

namespace eng {

// Attack (linear, seconds), decay (seconds to settle on the sustain level), sustain level (0..1) and
// release (seconds from the key's release to silence).
struct Adsr {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.2f;
};

// An ADSR stepped a sample at a time: the key is held for `hold` seconds, then released. The release
// lands exactly on zero, so a note never ends on a step.
class Envelope {
public:
    Envelope(const Adsr& adsr, float hold);

    float Next() {
        const size_t n = n_++;
        if (n < attack_) {
            level_ = static_cast<float>(n + 1) / static_cast<float>(attack_);
        } else if (n < hold_) {
            level_ = sustain_ + (level_ - sustain_) * decayFactor_;
        } else if (n < total_) {
            if (n == hold_) releaseFrom_ = level_;
            // A softened exponential (-30 dB) pulled down to end on zero: a natural fall, no last step.
            releaseCurve_ *= releaseFactor_;
            const float u = (releaseCurve_ - releaseEnd_) / (1 - releaseEnd_);
            level_ = releaseFrom_ * (u > 0 ? u : 0.0f);
        } else {
            level_ = 0;
        }
        return level_;
    }
    bool Done() const { return n_ >= total_; }
    // Frames until silence, release included.
    size_t Frames() const { return total_; }

private:
    size_t attack_, hold_, total_;
    size_t n_ = 0;
    float level_ = 0;
    float sustain_;
    float decayFactor_;
    float releaseFactor_;
    float releaseFrom_ = 0;   // level when the key was released
    float releaseCurve_ = 1;  // e^(-k*t) during the release
    float releaseEnd_;        // e^(-k*R): subtracted so the curve reaches zero at R
};

}  // namespace eng
