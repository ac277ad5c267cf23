#include "engine/data/Random.h"

namespace eng {

RandomGenerator& Random::Generator() {
    static RandomGenerator generator = RandomGenerator::FromClock();
    return generator;
}

void Random::Seed(uint64_t seed) {
    Generator().Seed(seed);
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
