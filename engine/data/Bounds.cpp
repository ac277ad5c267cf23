#include "engine/data/Bounds.h"

#include <cmath>
#include <sstream>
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

double ClampLoaded(double value, double lo, double hi, double fallback, std::string_view what) {
    const double held = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
    if (held != value) {
        std::ostringstream line;
        line << what << ": " << value << " is out of range " << lo << ".." << hi << "; using " << held;
        Log::Error(line.str());
    }
    return held;
}

}  // namespace eng
