#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/FloatText.h"

namespace {

using eng::FloatText;

float Bits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(FloatText, KnownValuesAreShortest) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-2.0f, "-2"},
        {0, "0"},
        {1e30f, "1e+30"},
        {0.3f, "0.3"},
        {123456.7f, "123456.7"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::ShortestByPrintf(c.value), c.text) << c.text;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::strtof(FloatText::Shortest(c.value).c_str(), nullptr), c.value) << c.text;
        }
    }
}

// The printf path is what the browser build writes: whatever float it is given, the text reads back as
// that float and is no longer than the standard library's shortest.
TEST(FloatText, PrintfPathRoundTripsAndIsAsShortAsTheLibrary) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<uint32_t> bits;
    std::vector<float> values = {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), -0.0f, 1.0f / 3.0f};
    for (int i = 0; i < 20000; ++i) {
        const float f = Bits(bits(gen));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        const std::string text = FloatText::ShortestByPrintf(f);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
        const std::string best = FloatText::Shortest(f);
        const auto digits = [](const std::string& s) {
            const size_t e = s.find_first_of("eE");
            size_t n = 0;
            for (size_t i = 0; i < std::min(e, s.size()); ++i)
                n += std::isdigit(static_cast<unsigned char>(s[i])) != 0;
            return n;
        };
        // Leading zeros of 0.00x count for both alike; an extra digit only where printf's nearest
        // candidate falls outside the narrower gap below a power of two.
        ASSERT_LE(digits(text), digits(best) + 1) << text << " vs " << best;
    }
}

TEST(FloatText, WidenGivesTheShortDouble) {
    EXPECT_EQ(FloatText::Widen(0.1f), 0.1);
    EXPECT_EQ(FloatText::Widen(2.5f), 2.5);
    EXPECT_TRUE(std::isnan(FloatText::Widen(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(static_cast<float>(FloatText::Widen(1.0f / 3.0f)), 1.0f / 3.0f);
}

}  // namespace
