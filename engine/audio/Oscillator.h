#pragma once

#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One periodic (or noise) signal, stepped a sample at a time at AudioClip::kSampleRate. Square and saw
// are band-limited (PolyBLEP) so high notes do not alias into whistles. Inline: the synthesiser calls
// it for every sample of every note.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, float phase = 0, uint32_t seed = 0x9E3779B9u)
        : wave_(wave), phase_(phase - std::floor(phase)), noise_(seed ? seed : 1u) {}

    // The next sample in -1..1 at `hz` (0..kSampleRate).
    float Next(float hz) {
        switch (wave_) {
            case Wave::Sine:
                return Next<Wave::Sine>(hz);
            case Wave::Triangle:
                return Next<Wave::Triangle>(hz);
            case Wave::Saw:
                return Next<Wave::Saw>(hz);
            case Wave::Square:
                return Next<Wave::Square>(hz);
            case Wave::Noise:
                return Next<Wave::Noise>(hz);
        }
        return 0;
    }
    // The same with the wave fixed at compile time, for loops that run a whole note on one wave.
    template <Wave W>
    float Next(float hz) {
        const float dt = hz * (1.0f / AudioClip::kSampleRate);
        const float p = phase_;
        phase_ += dt;
        if (phase_ >= 1) phase_ -= 1;
        if constexpr (W == Wave::Sine) return SineCycles(p);
        if constexpr (W == Wave::Triangle) return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        if constexpr (W == Wave::Saw) return 2 * p - 1 - PolyBlep(p, dt);
        if constexpr (W == Wave::Square) {
            const float half = p < 0.5f ? p + 0.5f : p - 0.5f;
            return (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(half, dt);
        }
        if constexpr (W == Wave::Noise) return WhiteNoise(noise_);
    }
    Wave GetWave() const { return wave_; }

    // sin(2*pi*cycles) for any value, to about 4e-6: folded onto a quarter wave, then a Taylor series.
    static float SineCycles(float cycles) {
        float t = cycles -
                  static_cast<float>(static_cast<long>(cycles + (cycles >= 0 ? 0.5f : -0.5f)));  // -0.5..0.5
        if (t > 0.25f) t = 0.5f - t;
        if (t < -0.25f) t = -0.5f - t;
        const float x = t * 6.2831853f;
        const float x2 = x * x;
        return x * (1 - x2 * (1.0f / 6) *
                            (1 - x2 * (1.0f / 20) * (1 - x2 * (1.0f / 42) * (1 - x2 * (1.0f / 72)))));
    }
    // Uniform white noise in -1..1 from a xorshift state (which must not be 0).
    static float WhiteNoise(uint32_t& state) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    // The PolyBLEP residual that rounds off a unit step at phase 0 within one sample of width dt.
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }

    Wave wave_;
    float phase_;  // cycles, 0..1
    uint32_t noise_;
};

}  // namespace eng
