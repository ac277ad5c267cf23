#pragma once

#include <cstdint>

#include "engine/data/DateTime.h"

namespace eng {

// The device's local clock. The offset moves the device clock (tests, --clock-offset); a frozen clock
// answers a fixed time (tests), still moved by the offset.
class Clock {
public:
    // Local wall-clock time: the system clock plus the offset, through the local time zone (TZ).
    static DateTime Now();
    // Midnight of Now().
    static DateTime Today();

    static void SetOffsetMinutes(int64_t minutes);
    static int64_t OffsetMinutes();

    static void Freeze(const DateTime& now);
    static void Unfreeze();
    static bool IsFrozen();

    // Offset 0, running.
    static void Reset();
};

}  // namespace eng
