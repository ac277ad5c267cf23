#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Culture.h"

namespace eng {

// A local wall-clock date and time (proleptic Gregorian, years 1-9999, millisecond resolution) with no
// time zone attached: the value the device's clock shows. Arithmetic is on the wall clock (adding a day
// keeps the time of day even across a daylight-saving change); only the Unix conversions consult the
// local time zone. Results that would leave the range are clamped to it.
class DateTime {
public:
    using Milliseconds = std::chrono::milliseconds;

    // 0001-01-01 00:00:00.
    DateTime() = default;
    // Empty when a part is out of range (month 13, February 30, hour 24...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static DateTime MinValue();
    static DateTime MaxValue();

    // Milliseconds since 1970-01-01 00:00 UTC, through the local time zone (TZ).
    static DateTime FromUnixMilliseconds(int64_t unixMs);
    int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Sunday 0 ... Saturday 6.
    int DayOfWeek() const;
    int DaysInMonth() const { return DaysInMonth(Year(), Month()); }
    // Midnight of the same day.
    DateTime Date() const;
    // Midnight of day 1 of the same month.
    DateTime FirstDayOfMonth() const;

    DateTime AddMilliseconds(int64_t ms) const;
    DateTime AddSeconds(int64_t s) const;
    DateTime AddMinutes(int64_t m) const;
    DateTime AddHours(int64_t h) const;
    DateTime AddDays(int64_t d) const;
    // Calendar months; the day is clamped to the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // this - earlier, in wall-clock time (negative when `earlier` is later).
    double TotalSecondsSince(const DateTime& earlier) const;
    double TotalDaysSince(const DateTime& earlier) const;
    friend Milliseconds operator-(const DateTime& a, const DateTime& b) {
        return Milliseconds(a.ms_ - b.ms_);
    }

    auto operator<=>(const DateTime&) const = default;

    static bool IsLeapYear(int year);
    // 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);

    // zh-CN "2024/10/5", en-US "10/5/2024".
    std::string ToShortDateString(Culture culture = CurrentCulture()) const;
    // zh-CN "2024/10/5 14:03:22", en-US "10/5/2024 2:03:22 PM".
    std::string ToString(Culture culture = CurrentCulture()) const;

    // Reads the texts above back, in either culture: the place of the four-digit year tells a year-first
    // date (y/M/d) from a month-first one (M/d/y). "-" may stand for "/"; leading zeros, a time without
    // seconds, a date without time, "AM"/"PM" in any case and surrounding spaces are accepted. Anything
    // else (or an impossible date) gives false and leaves `out` untouched. Never logs.
    static bool TryParse(std::string_view text, DateTime& out);

private:
    explicit DateTime(int64_t civilMs) : ms_(civilMs) {}
    static DateTime Clamped(int64_t civilMs);

    struct Parts {
        int year, month, day, hour, minute, second, millisecond;
    };
    Parts Split() const;

    // Wall-clock milliseconds since 1970-01-01 00:00 (the Unix epoch read as a local date).
    int64_t ms_ = kMinMs;

    static constexpr int64_t kMsPerDay = 86'400'000;
    static constexpr int64_t kMinMs = -719'162 * kMsPerDay;             // 0001-01-01
    static constexpr int64_t kMaxMs = (2'932'896 + 1) * kMsPerDay - 1;  // 9999-12-31 23:59:59.999
};

}  // namespace eng
