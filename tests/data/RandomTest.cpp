/*
 * Pins down the random numbers the game draws: exact values for known seeds, repeatable sequences
 * from the shared source, and the edges of int and float ranges. RandomGenerator objects carry
 * their own state, while the static Random functions share one, so tests of the latter call Seed
 * before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/data/Random.h"
#include "engine/data/RandomGenerator.h"

using eng::Random;
using eng::RandomGenerator;

TEST(Random, SequenceMatchesTheReferenceAlgorithm) {
    // xoshiro256** seeded through splitmix64, values from an independent reference implementation:
    // a change of algorithm would change every seeded game.
    RandomGenerator g(12345);
    EXPECT_EQ(g.NextU64(), 0xbe6a36374160d49bull);
    EXPECT_EQ(g.NextU64(), 0x214aaa0637a688c6ull);
    EXPECT_EQ(g.NextU64(), 0xf69d16de9954d388ull);

    RandomGenerator r(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(r.Range(0, 10));
    // Pins the mapping from raw numbers to a range as well; the upper bound 10 is exclusive, so 9
    // is the largest possible draw.
    EXPECT_EQ(draws, (std::vector<int>{0, 3, 6, 9, 9, 7, 7, 8}));
}

TEST(Random, TheSharedSourceRepeatsAfterASeed) {
    // Mixes the three kinds of draw, 60 in all, so a kind that took its numbers from elsewhere
    // would break the repeat.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i) {
            v.push_back(static_cast<float>(Random::Range(-50, 50)));
            v.push_back(Random::Range(0.0f, 2.0f));
            v.push_back(Random::Value());
        }
        return v;
    };
    Random::Seed(99);
    const auto first = draw();
    Random::Seed(99);
    EXPECT_EQ(draw(), first);
    Random::Seed(100);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangeEdges) {
    RandomGenerator g(1);
    EXPECT_EQ(g.Range(5, 5), 5) << "empty range";
    EXPECT_EQ(g.Range(5, 3), 5) << "reversed range";
    for (int i = 0; i < 100; ++i) EXPECT_EQ(g.Range(7, 8), 7);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit an int, so computing it in int would
        // overflow.
        const int wide = g.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int neg = g.Range(-3, 3);
        EXPECT_GE(neg, -3);
        EXPECT_LT(neg, 3);
    }
    // Every value of a small range comes up, about equally often.
    std::vector<int> counts(6, 0);
    // Six values share 60000 draws, about 10000 each, and the limits allow 5 percent either way.
    // The fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<size_t>(g.Range(0, 6))];
    for (const int c : counts) {
        EXPECT_GT(c, 9500);
        EXPECT_LT(c, 10500);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    RandomGenerator g(3);
    EXPECT_EQ(g.Range(2.0f, 2.0f), 2.0f);
    // Started at the opposite ends, so the first draws replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = g.Range(3.0f, -1.0f);  // bounds in either order
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lo, 0.0001f);
    EXPECT_GT(hi, 0.9999f);
}

TEST(RandomClockSeed, RepeatsAfterSeedAndLeavesTheSharedStreamAlone) {
    eng::Random::Seed(77);
    const uint64_t a1 = eng::Random::ClockSeed(), a2 = eng::Random::ClockSeed();
    const int shared = eng::Random::Range(0, 1000000);
    eng::Random::Seed(77);
    EXPECT_EQ(eng::Random::ClockSeed(), a1);
    EXPECT_EQ(eng::Random::ClockSeed(), a2);
    EXPECT_NE(a1, a2);
    // This time no clock seed is taken before the draw. Getting the same number as after two of
    // them shows that ClockSeed uses up nothing of the shared stream.
    eng::Random::Seed(77);
    EXPECT_EQ(eng::Random::Range(0, 1000000), shared);
}
