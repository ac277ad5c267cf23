/*
 * Does calendar work on a single number, ms_: milliseconds of civil time since 1970-01-01 00:00,
 * with no time zone attached. FromParts checks fields and packs them into that number, and Split
 * unpacks them for the getters, the month arithmetic and the text writers. The Add methods
 * saturate and then clamp, so they end at MinValue or MaxValue instead of wrapping. Only the two
 * Unix conversions consult the device's time zone.
 */
#include "engine/data/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <limits>

namespace eng {

namespace {

using namespace std::chrono;

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;

// Rounds down where plain division rounds toward zero, which times before 1970 need: FloorDiv(-1,
// 1000) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01, so 1970-01-02 gives 1. The date must be a real one; FromParts checks that
// before calling.
int64_t DaysFromCivil(int year, int month, int day) {
    const sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::day{static_cast<unsigned>(day)}};
    return d.time_since_epoch().count();
}

// Saturating a + b * scale, so a wild argument clamps instead of overflowing.
int64_t AddScaled(int64_t a, int64_t b, int64_t scale) {
    // A quarter of the int64 range leaves room to add `a` to the product. The early returns drop
    // `a`, which does no harm because the callers clamp the result anyway.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 4;
    const int64_t bound = kLimit / scale;
    if (b > bound) return kLimit;
    if (b < -bound) return -kLimit;
    return a + b * scale;
}

// A tiny reader over the text being parsed.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no separator or digit, so callers need no end test of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    size_t SkipSpaces() {
        const size_t start = pos_;
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        return pos_ - start;
    }
    // At most 5 digits (enough to refuse a five-digit year); `digits` says how many were read.
    int Number(int& digits) {
        int value = 0;
        digits = 0;
        while (!AtEnd() && digits < 5 && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++digits;
        }
        return value;
    }
    // Case-insensitive "AM"/"PM": 0 for AM, 12 for PM, -1 when neither is here.
    int Meridiem() {
        // pos_ never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < 2) return -1;
        const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
        const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_ + 1])));
        if (m != 'M' || (a != 'A' && a != 'P')) return -1;
        pos_ += 2;
        return a == 'A' ? 0 : 12;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct DateFields {
    int year = 0, month = 0, day = 0;
};

// Takes year/month/day or month/day/year, told apart by which end has four digits: "2024/3/5" and
// "3/5/2024" are both 5 March, while "24/3/5" is refused. Whether the month and day exist is left
// to FromParts.
bool ParseDate(Cursor& c, DateFields& date) {
    int n[3];
    int digits[3];
    char sep = '\0';
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            const char s = c.Peek();
            // The second separator must repeat the first, so "2024/3-5" fails.
            if ((s != '/' && s != '-') || (i == 2 && s != sep)) return false;
            sep = s;
            c.Eat(s);
        }
        n[i] = c.Number(digits[i]);
        if (digits[i] == 0) return false;
    }
    if (digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2) {
        date = {n[0], n[1], n[2]};
        return true;
    }
    if (digits[2] == 4 && digits[0] <= 2 && digits[1] <= 2) {
        date = {n[2], n[0], n[1]};
        return true;
    }
    return false;
}

struct TimeFields {
    int hour = 0, minute = 0, second = 0;
};

// Seconds may be left out and then stay 0. Without AM or PM the hour is not checked here;
// FromParts refuses 24 and above.
bool ParseTime(Cursor& c, TimeFields& time) {
    int digits = 0;
    time.hour = c.Number(digits);
    if (digits == 0 || digits > 2 || !c.Eat(':')) return false;
    time.minute = c.Number(digits);
    if (digits == 0 || digits > 2) return false;
    if (c.Eat(':')) {
        time.second = c.Number(digits);
        if (digits == 0 || digits > 2) return false;
    }
    c.SkipSpaces();
    const int meridiem = c.Meridiem();
    if (meridiem >= 0) {
        if (time.hour < 1 || time.hour > 12) return false;
        // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        time.hour = time.hour % 12 + meridiem;
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // Refuses impossible fields instead of adjusting them: 29 February 2023 gives nullopt.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    return DateTime(DaysFromCivil(year, month, day) * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute +
                    second * kMsPerSecond + millisecond);
}

DateTime DateTime::MinValue() {
    return DateTime(kMinMs);
}
DateTime DateTime::MaxValue() {
    return DateTime(kMaxMs);
}

DateTime DateTime::Clamped(int64_t civilMs) {
    return DateTime(std::clamp(civilMs, kMinMs, kMaxMs));
}

DateTime DateTime::FromUnixMilliseconds(int64_t unixMs) {
    const time_t seconds = static_cast<time_t>(FloorDiv(unixMs, kMsPerSecond));
    // Stays within 0..999 because the seconds were rounded down: -1 ms becomes second -1 and 999
    // ms.
    const int ms = static_cast<int>(unixMs - static_cast<int64_t>(seconds) * kMsPerSecond);
    std::tm tm{};
    // Failure means the year does not fit, so the sign picks the nearer end of the range.
    if (localtime_r(&seconds, &tm) == nullptr) return unixMs < 0 ? MinValue() : MaxValue();
    const int year = tm.tm_year + 1900;
    if (year < 1) return MinValue();
    if (year > 9999) return MaxValue();
    // A leap second (tm_sec 60) folds into the last second of its minute.
    return *FromParts(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), ms);
}

// Reads the fields as local time. An hour that occurs twice when daylight saving ends maps to just
// one of its two instants, so a round trip through Unix time can shift by that hour.
int64_t DateTime::ToUnixMilliseconds() const {
    const Parts p = Split();
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    const time_t seconds = mktime(&tm);
    return static_cast<int64_t>(seconds) * kMsPerSecond + p.millisecond;
}

DateTime::Parts DateTime::Split() const {
    // Rounding down keeps the rest of the day non-negative: ms_ = -1 is day -1 at 23:59:59.999,
    // that is 31 December 1969.
    const int64_t days = FloorDiv(ms_, kMsPerDay);
    int64_t rest = ms_ - days * kMsPerDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    Parts p{};
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(rest / kMsPerHour);
    rest %= kMsPerHour;
    p.minute = static_cast<int>(rest / kMsPerMinute);
    rest %= kMsPerMinute;
    p.second = static_cast<int>(rest / kMsPerSecond);
    p.millisecond = static_cast<int>(rest % kMsPerSecond);
    return p;
}

int DateTime::Year() const {
    return Split().year;
}
int DateTime::Month() const {
    return Split().month;
}
int DateTime::Day() const {
    return Split().day;
}
int DateTime::Hour() const {
    return Split().hour;
}
int DateTime::Minute() const {
    return Split().minute;
}
int DateTime::Second() const {
    return Split().second;
}
int DateTime::Millisecond() const {
    return Split().millisecond;
}

int DateTime::DayOfWeek() const {
    const weekday wd{sys_days{std::chrono::days{FloorDiv(ms_, kMsPerDay)}}};
    // 0 is Sunday and 6 is Saturday.
    return static_cast<int>(wd.c_encoding());
}

DateTime DateTime::Date() const {
    // Rounded down, so a time before 1970 also goes back to the midnight that began its day.
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

DateTime DateTime::FirstDayOfMonth() const {
    const Parts p = Split();
    return DateTime(DaysFromCivil(p.year, p.month, 1) * kMsPerDay);
}

DateTime DateTime::AddMilliseconds(int64_t ms) const {
    return Clamped(AddScaled(ms_, ms, 1));
}
DateTime DateTime::AddSeconds(int64_t s) const {
    return Clamped(AddScaled(ms_, s, kMsPerSecond));
}
DateTime DateTime::AddMinutes(int64_t m) const {
    return Clamped(AddScaled(ms_, m, kMsPerMinute));
}
DateTime DateTime::AddHours(int64_t h) const {
    return Clamped(AddScaled(ms_, h, kMsPerHour));
}
DateTime DateTime::AddDays(int64_t d) const {
    return Clamped(AddScaled(ms_, d, kMsPerDay));
}

// Counts in whole months and shortens the day where the target month has fewer. 31 January 2024
// plus 1 gives index 2024 * 12 + 0 + 1 = 24289, hence year 2024, month 2 and day min(31, 29) = 29.
// The time of day is kept.
DateTime DateTime::AddMonths(int months) const {
    const Parts p = Split();
    const int64_t index = static_cast<int64_t>(p.year) * 12 + (p.month - 1) + months;
    const int64_t year = FloorDiv(index, 12);
    if (year < 1) return MinValue();
    if (year > 9999) return MaxValue();
    const int month = static_cast<int>(index - year * 12) + 1;
    const int day = std::min(p.day, DaysInMonth(static_cast<int>(year), month));
    return *FromParts(static_cast<int>(year), month, day, p.hour, p.minute, p.second, p.millisecond);
}

DateTime DateTime::AddYears(int years) const {
    // The product is formed in 64 bits, and 120,000 months are 10,000 years, more than the whole
    // range, so the clamp changes no result.
    return AddMonths(static_cast<int>(std::clamp<int64_t>(int64_t{years} * 12, -120'000, 120'000)));
}

double DateTime::TotalSecondsSince(const DateTime& earlier) const {
    // A difference of civil times, negative when `earlier` is the later one. A day on which the
    // clocks change still counts as 24 hours.
    return static_cast<double>(ms_ - earlier.ms_) / kMsPerSecond;
}

double DateTime::TotalDaysSince(const DateTime& earlier) const {
    return static_cast<double>(ms_ - earlier.ms_) / kMsPerDay;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 0 lets no day pass the range check of such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Month and day are written without leading zeros: 5 March 2024 is "3/5/2024" for EnUS and
// "2024/3/5" otherwise. TryParse reads both.
std::string DateTime::ToShortDateString(Culture culture) const {
    const Parts p = Split();
    char buf[32];
    if (culture == Culture::EnUS) {
        std::snprintf(buf, sizeof buf, "%d/%d/%04d", p.month, p.day, p.year);
    } else {
        std::snprintf(buf, sizeof buf, "%04d/%d/%d", p.year, p.month, p.day);
    }
    return buf;
}

std::string DateTime::ToString(Culture culture) const {
    const Parts p = Split();
    char buf[48];
    if (culture == Culture::EnUS) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1. Milliseconds are not written, so
        // parsing the text back loses them.
        const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::snprintf(buf, sizeof buf, " %d:%02d:%02d %s", hour12, p.minute, p.second,
                      p.hour < 12 ? "AM" : "PM");
    } else {
        std::snprintf(buf, sizeof buf, " %d:%02d:%02d", p.hour, p.minute, p.second);
    }
    return ToShortDateString(culture) + buf;
}

// The whole text must be used up, apart from spaces and tabs around the parts. A date alone means
// midnight, and `out` is written only on success.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    Cursor c(text);
    c.SkipSpaces();
    DateFields date;
    if (!ParseDate(c, date)) return false;
    TimeFields time;
    const size_t gap = c.SkipSpaces();
    if (!c.AtEnd()) {
        // A time must be set off by a space or tab, so "2024/3/5T10:00" is refused.
        if (gap == 0 || !ParseTime(c, time)) return false;
        c.SkipSpaces();
        if (!c.AtEnd()) return false;
    }
    const auto parsed = FromParts(date.year, date.month, date.day, time.hour, time.minute, time.second);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace eng
