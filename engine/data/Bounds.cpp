/*
 * Clamps a loaded number in long long first and to int afterwards, so bounds wider than int still
 * give a valid int; lo must not exceed hi, as std::clamp requires.
 */
#include "engine/data/Bounds.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

int ClampLoaded(long long value, long long lo, long long hi, std::string_view what) {
    const long long held = std::clamp(value, lo, hi);
    if (held != value)
        Log::Error(std::string(what) + ": " + std::to_string(value) + " is out of range " +
                   std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(held));
    return static_cast<int>(std::clamp<long long>(held, INT_MIN, INT_MAX));
}

}  // namespace eng
