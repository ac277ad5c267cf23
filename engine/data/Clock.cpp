#include "engine/data/Clock.h"

#include <chrono>
#include <optional>

namespace eng {

namespace {

struct ClockState {
    int64_t offsetMinutes = 0;
    std::optional<DateTime> frozen;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

DateTime Clock::Now() {
    const ClockState& s = State();
    if (s.frozen) return s.frozen->AddMinutes(s.offsetMinutes);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // The offset moves the instant, so a shifted clock crosses daylight-saving changes as a real one would.
    return DateTime::FromUnixMilliseconds(unixMs + s.offsetMinutes * 60'000);
}

DateTime Clock::Today() {
    return Now().Date();
}

void Clock::SetOffsetMinutes(int64_t minutes) {
    // About 19,000 years either way: far enough for any test, and no overflow in milliseconds.
    constexpr int64_t kLimit = int64_t{10'000'000'000};
    State().offsetMinutes = minutes < -kLimit ? -kLimit : (minutes > kLimit ? kLimit : minutes);
}

int64_t Clock::OffsetMinutes() {
    return State().offsetMinutes;
}

void Clock::Freeze(const DateTime& now) {
    State().frozen = now;
}
void Clock::Unfreeze() {
    State().frozen.reset();
}
bool Clock::IsFrozen() {
    return State().frozen.has_value();
}

void Clock::Reset() {
    State() = ClockState{};
}

}  // namespace eng
