#pragma once

#include <algorithm>
#include <climits>
#include <string_view>

namespace eng {

// Counters and values read from outside are held to their bounds here, so that nothing wraps and no
// stored or shipped value past its range reaches the game.

// a + b held to the range of int: a counter at its top stays there instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// `value` held to lo..hi; a value outside gets one error line naming `what`, the value and the bounds.
int ClampLoaded(long long value, long long lo, long long hi, std::string_view what);

}  // namespace eng
