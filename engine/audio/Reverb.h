#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace eng {

// A small stereo room: four damped feedback combs and two allpass diffusers per side, the left and
// right delays a little apart for width. Returns only the reverberated signal.
class Reverb {
public:
    struct Settings {
        float room = 0.7f;     // 0..1: longer tail
        float damping = 0.4f;  // 0..1: darker tail
    };
    explicit Reverb(const Settings& settings);

    void Process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
    };
    static float Run(Comb& c, float x, float feedback, float damp);
    static float Run(Allpass& a, float x);

    std::array<Comb, 4> combL_, combR_;
    std::array<Allpass, 2> allL_, allR_;
    float feedback_;
    float damp_;
};

}  // namespace eng
