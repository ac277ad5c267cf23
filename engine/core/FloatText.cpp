/*
 * Converts floats by way of decimal text. Shortest uses to_chars for finite values where the
 * library has it and otherwise the printf loop; Widen parses that text as a double.
 */
#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string FloatText::ShortestByPrintf(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    char buf[32];
    // Nine significant digits always round-trip a float; fewer often do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        // 1.25f does not read back at one or two digits, so the loop stops at three.
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

std::string FloatText::Shortest(float f) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    if (std::isfinite(f)) {
        char buf[32];
        const auto written = std::to_chars(buf, buf + sizeof buf, f);
        // to_chars writes no terminator; the returned end bounds the text.
        return std::string(buf, written.ptr);
    }
#endif
    return ShortestByPrintf(f);
}

double FloatText::Widen(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    return std::strtod(Shortest(f).c_str(), nullptr);
}

}  // namespace eng
