/*
 * Feeds the mono sum of the input to four parallel combs per channel, then through two allpasses
 * in series. The right channel's lines are 25 frames longer, so the two sides differ. The output
 * holds echoes only: on the left the first arrives after 1213 frames, the shortest comb.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>

namespace eng {

namespace {
// Mutually prime lengths (frames at 48 kHz) so the echoes never line up into a pitch.
constexpr std::array<size_t, 4> kCombs = {1213, 1389, 1553, 1693};
constexpr std::array<size_t, 2> kAllpasses = {605, 371};
constexpr size_t kSpread = 25;
constexpr float kInputGain = 0.03f;
}  // namespace

// Feedback spans 0.7 to 0.98, staying below 1 so that the echoes die away; damping spans 0.05 to
// 0.65.
Reverb::Reverb(const Settings& s)
    : feedback_(0.7f + 0.28f * std::clamp(s.room, 0.0f, 1.0f)),
      damp_(0.05f + 0.6f * std::clamp(s.damping, 0.0f, 1.0f)) {
    for (size_t i = 0; i < kCombs.size(); ++i) {
        combL_[i].line.assign(kCombs[i], 0);
        combR_[i].line.assign(kCombs[i] + kSpread, 0);
    }
    for (size_t i = 0; i < kAllpasses.size(); ++i) {
        allL_[i].line.assign(kAllpasses[i], 0);
        allR_[i].line.assign(kAllpasses[i] + kSpread, 0);
    }
}

float Reverb::Run(Comb& c, float x, float feedback, float damp) {
    const float y = c.line[c.at];
    // A low-pass inside the loop: each trip round loses more treble, so the tail grows duller.
    c.store = y * (1 - damp) + c.store * damp;
    c.line[c.at] = x + c.store * feedback;
    if (++c.at == c.line.size()) c.at = 0;
    return y;
}

float Reverb::Run(Allpass& a, float x) {
    // Read before the slot is overwritten: this is the value from one line length ago.
    const float b = a.line[a.at];
    a.line[a.at] = x + b * 0.5f;
    if (++a.at == a.line.size()) a.at = 0;
    return b - x;
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
    const float in = (inL + inR) * kInputGain;
    float l = 0, r = 0;
    for (size_t i = 0; i < combL_.size(); ++i) {
        l += Run(combL_[i], in, feedback_, damp_);
        r += Run(combR_[i], in, feedback_, damp_);
    }
    for (size_t i = 0; i < allL_.size(); ++i) {
        l = Run(allL_[i], l);
        r = Run(allR_[i], r);
    }
    outL = l;
    outR = r;
}

}  // namespace eng
