// Lines typed to --driver: each read and checked as the driver does before anything runs, and a refusal
// answered as the JSON line the driver writes. A line that passes holds only values a session can run.
#include <cmath>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/DriverCommand.h"
#include "app/driver/Session.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Verb = DriverCommand::Verb;

bool OnScreen(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && x >= 0 && y >= 0 && x < Session::kWidth &&
           y < Session::kHeight;
}

// What Execute relies on for each command that passed.
bool Runnable(const DriverCommand& c, const std::string& line) {
    switch (c.verb) {
        case Verb::Step:
            return c.frames >= 0 && c.frames <= 6000000;
        case Verb::Until:
            return c.frames >= 0 && c.frames <= 6000000 && c.name == c.untilKey + "=" + c.untilValue;
        case Verb::Tap:
            return OnScreen(c.x1, c.y1);
        case Verb::Drag:
            return OnScreen(c.x1, c.y1) && OnScreen(c.x2, c.y2);
        case Verb::Pref:
            if (c.name.empty()) return false;
            if (c.kind == "int") return c.whole >= INT32_MIN && c.whole <= INT32_MAX;
            // A text is the line's own tail, from the value's first letter on.
            return c.kind == "text" && !c.value.empty() && !DriverCommand::Blank(c.value.substr(0, 1)) &&
                   line.size() >= c.value.size() &&
                   line.compare(line.size() - c.value.size(), c.value.size(), c.value) == 0;
        case Verb::Clock:
            return std::llabs(c.whole) <= DriverCommand::kMostClockMinutes;
        case Verb::Seed:
            return c.whole >= 0;
        default:
            return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(FuzzSupport::Text(data, size));
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (DriverCommand::Blank(line)) continue;
        const DriverCommand c = DriverCommand::Parse(line);
        if (!c.error.empty()) {
            Driver::Line({{"ok", false}, {"error", c.error}});
            continue;
        }
        if (!Runnable(c, line)) __builtin_trap();
    }
    return 0;
}
