/*
 * Forwards the static draws to one process-wide generator, created from the clock on first use,
 * and keeps a separate counter from which ClockSeed derives its seeds once Seed has run.
 */
#include "engine/data/Random.h"

namespace eng {

namespace {
struct ClockSeeds {
    bool seeded = false;
    uint64_t next = 0;
};
ClockSeeds& Seeds() {
    static ClockSeeds seeds;
    return seeds;
}
}  // namespace

RandomGenerator& Random::Generator() {
    static RandomGenerator generator = RandomGenerator::FromClock();
    return generator;
}

void Random::Seed(uint64_t seed) {
    Generator().Seed(seed);
    // Restarts the counter too, so ClockSeed repeats its sequence whatever was drawn from the
    // shared generator.
    Seeds() = {true, seed ^ 0x9e3779b97f4a7c15ull};
}

uint64_t Random::ClockSeed() {
    ClockSeeds& s = Seeds();
    if (!s.seeded) return RandomGenerator::FromClock().NextU64();
    return RandomGenerator(s.next++).NextU64();
}
int Random::Range(int min, int maxExclusive) {
    return Generator().Range(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    return Generator().Range(min, maxInclusive);
}
float Random::Value() {
    return Generator().Value();
}

}  // namespace eng
