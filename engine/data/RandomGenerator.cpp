/*
 * Expands a 64-bit seed into four state words, steps them to produce 64-bit outputs, and maps
 * those outputs to integer and float ranges.
 */
#include "engine/data/RandomGenerator.h"

#include <algorithm>
#include <chrono>

namespace eng {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    // k must lie in 1 to 63, because shifting a 64-bit value by 64 is undefined; the callers pass
    // 7 and 45.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomGenerator RandomGenerator::FromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    return RandomGenerator(static_cast<uint64_t>(now.count()) ^
                           (static_cast<uint64_t>(steady.count()) << 17));
}

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix64 advances the local copy of seed on each call, so the four words differ and cannot
    // all be zero, a state in which NextU64 would return zero forever.
    for (uint64_t& s : state_) s = SplitMix64(seed);
}

uint64_t RandomGenerator::NextU64() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening before the subtraction keeps it from overflowing: INT_MIN to INT_MAX gives
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: unbiased for every span.
    unsigned __int128 m = static_cast<unsigned __int128>(NextU64()) * span;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < span) {
        // Unsigned wraparound makes this 2^64 mod span. For span 6 it is 4, so a low half of 0 to
        // 3 is drawn again. It is less than span, so the outer test skips the division for most
        // draws.
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextU64()) * span;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 64));
}

float RandomGenerator::Range(float min, float maxInclusive) {
    const float v = min + (maxInclusive - min) * Value();
    // Rounding of the product must not step past either bound.
    return std::clamp(v, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable, and every step is exact in a float.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

}  // namespace eng
