#pragma once

#include <cstdint>

#include "engine/data/RandomGenerator.h"

namespace eng {

// The shared uniform source that game decisions draw from. Seeded from the clock on first use unless
// Seed() is called first (tests, --seed). Main thread only.
class Random {
public:
    static void Seed(uint64_t seed);
    // [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // [0, 1].
    static float Value();
    static RandomGenerator& Generator();
    // A seed "from the clock" for generators of their own. Once Seed() was called (tests, replays) it
    // comes from a stream derived from that seed instead, so a seeded run repeats exactly.
    static uint64_t ClockSeed();
};

}  // namespace eng
