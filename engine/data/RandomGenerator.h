#pragma once

#include <cstdint>

namespace eng {

// A uniform pseudo-random source with a fixed algorithm (xoshiro256** seeded through splitmix64) and its
// own range mapping, so a seed gives the same sequence on every run and every build of the game.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed) { Seed(seed); }
    // Seeded from the system clock (a different sequence each run).
    static RandomGenerator FromClock();

    void Seed(uint64_t seed);

    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

    // Whole number in [min, maxExclusive); min when the range is empty (maxExclusive <= min).
    int Range(int min, int maxExclusive);
    // Float in [min, maxInclusive] (either order of the bounds).
    float Range(float min, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value();

private:
    uint64_t state_[4] = {};
};

}  // namespace eng
