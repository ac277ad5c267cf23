/*
 * Checks DateTime's text forms, parsing, calendar sums and Unix time, then the culture setting and
 * the Clock. A DateTime is a calendar time without a zone; the zone comes in with Unix time and
 * Clock::Now. At makes the expected values, and ScopedTimeZone fixes the zone so that results do
 * not depend on the machine. The current culture and the Clock's state outlive a test, so tests
 * that change them must put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/data/Clock.h"
#include "engine/data/Culture.h"
#include "engine/data/DateTime.h"
#include "support/LogCapture.h"

namespace eng {
// Readable failures: "2024/10/5 14:03:22.000" instead of the raw bytes.
void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToString(Culture::ZhCN) << "." << t.Millisecond();
}
}  // namespace eng

using eng::Clock;
using eng::Culture;
using eng::DateTime;

namespace {

// Builds a value from parts that must be valid. A bad date fails the test here but returns the
// default DateTime, so the test goes on without reading an empty optional.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    const auto t = DateTime::FromParts(y, mo, d, h, mi, s);
    EXPECT_TRUE(t.has_value()) << y << "/" << mo << "/" << d;
    return t.value_or(DateTime());
}

// Sets TZ for a scope and puts the previous zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string because setenv may change what getenv returned. old_ stays empty if
        // TZ was not set, so the destructor can unset it again.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; without it local time could go on using the zone
        // before.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

struct CultureTexts {
    int y, mo, d, h, mi, s;
    const char* zhShort;
    const char* zhFull;
    const char* enShort;
    const char* enFull;
};

// Hours have no leading zero, minutes and seconds have two digits, and the year is filled to four,
// so 987 reads 0987. In EnUS hour 0 is 12 AM and hour 12 is 12 PM.
const CultureTexts kTexts[] = {
    {2024, 10, 5, 14, 3, 22, "2024/10/5", "2024/10/5 14:03:22", "10/5/2024", "10/5/2024 2:03:22 PM"},
    {2024, 1, 1, 0, 0, 0, "2024/1/1", "2024/1/1 0:00:00", "1/1/2024", "1/1/2024 12:00:00 AM"},
    {2023, 12, 31, 12, 0, 0, "2023/12/31", "2023/12/31 12:00:00", "12/31/2023", "12/31/2023 12:00:00 PM"},
    {2000, 2, 29, 23, 59, 59, "2000/2/29", "2000/2/29 23:59:59", "2/29/2000", "2/29/2000 11:59:59 PM"},
    {2025, 7, 9, 9, 5, 7, "2025/7/9", "2025/7/9 9:05:07", "7/9/2025", "7/9/2025 9:05:07 AM"},
    {2026, 3, 1, 0, 59, 1, "2026/3/1", "2026/3/1 0:59:01", "3/1/2026", "3/1/2026 12:59:01 AM"},
    {2026, 3, 1, 12, 30, 0, "2026/3/1", "2026/3/1 12:30:00", "3/1/2026", "3/1/2026 12:30:00 PM"},
    {987, 3, 4, 1, 2, 3, "0987/3/4", "0987/3/4 1:02:03", "3/4/0987", "3/4/0987 1:02:03 AM"},
};

class DateTimeCultureText : public testing::TestWithParam<CultureTexts> {};

TEST_P(DateTimeCultureText, FormatsAndReadsBackInBothCultures) {
    const CultureTexts& c = GetParam();
    const DateTime t = At(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ToShortDateString(Culture::ZhCN), c.zhShort);
    EXPECT_EQ(t.ToString(Culture::ZhCN), c.zhFull);
    EXPECT_EQ(t.ToShortDateString(Culture::EnUS), c.enShort);
    EXPECT_EQ(t.ToString(Culture::EnUS), c.enFull);
    for (const char* full : {c.zhFull, c.enFull}) {
        DateTime back;
        // TryParse is given no culture, so it must tell 2024/10/5 from 10/5/2024 by the text
        // alone.
        ASSERT_TRUE(DateTime::TryParse(full, back)) << full;
        EXPECT_EQ(back, t) << full;
    }
    for (const char* date : {c.zhShort, c.enShort}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParse(date, back)) << date;
        EXPECT_EQ(back, t.Date()) << date;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DateTimeCultureText, testing::ValuesIn(kTexts));

TEST(DateTime, ReadsCommonVariants) {
    // Spaces around the text, a tab before the time, hyphens, padded or single digits and am/pm in
    // either case are accepted. Seconds left out count as 0, and 12:00:00 am is hour 0.
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"  2024/10/05 14:03  ", At(2024, 10, 5, 14, 3, 0)},
        {"2024-10-5", At(2024, 10, 5)},
        {"10/5/2024 2:03:22 pm", At(2024, 10, 5, 14, 3, 22)},
        {"10/5/2024 12:00:00 am", At(2024, 10, 5, 0, 0, 0)},
        {"2024/10/5 2:03:22PM", At(2024, 10, 5, 14, 3, 22)},
        {"2024/10/5\t7:5:9", At(2024, 10, 5, 7, 5, 9)},
    };
    for (const auto& c : cases) {
        DateTime t;
        ASSERT_TRUE(DateTime::TryParse(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text;
    }
}

TEST(DateTime, GarbageIsRejectedQuietly) {
    // Near misses tell the most: 1900/2/29 fails because 1900 is no leap year, 13:00:00 PM and
    // 0:00 AM because a 12-hour clock runs from 1 to 12, and 2024/10-5 because its separators are
    // mixed.
    const char* cases[] = {
        "",
        "   ",
        "abc",
        "2024/13/1",
        "2024/0/1",
        "2024/2/30",
        "2023/2/29",
        "1900/2/29",
        "10/5/24",
        "24/10/5",
        "2024/10",
        "2024/10/5/1",
        "2024/10-5",
        "99999/1/1",
        "0000/1/1",
        "2024/10/5 24:00:00",
        "2024/10/5 12:60",
        "2024/10/5 12:00:60",
        "2024/10/5 13:00:00 PM",
        "2024/10/5 0:00 AM",
        "2024/10/5 14:03:22 XM",
        "2024/10/5T14:03",
        "2024/10/5 14:03:22 extra",
        "2024/10/5 14:",
        "2024/10/5 14",
        "2024/10/5 :03",
        "2024/10/5 123:00",
        "12/31/2023 12:00:00 PM PM",
        "２０２４/1/1",
    };
    LogCapture log;
    for (const char* text : cases) {
        // Unlike the default value, so that even a reset to the default would show.
        DateTime t = At(2001, 2, 3, 4, 5, 6);
        EXPECT_FALSE(DateTime::TryParse(text, t)) << text;
        EXPECT_EQ(t, At(2001, 2, 3, 4, 5, 6)) << "untouched on failure: " << text;
    }
    DateTime t;
    // The length of 13 keeps the zero byte and what follows in the view; without it the text would
    // end at 2024/1/1 and be a good date.
    EXPECT_FALSE(DateTime::TryParse(std::string_view("2024/1/1\0junk", 13), t));
    EXPECT_TRUE(log.Errors().empty()) << "callers log, not the parser";
}

TEST(DateTime, CalendarArithmetic) {
    const DateTime t = At(2024, 1, 31, 23, 30, 0);
    EXPECT_EQ(t.AddMinutes(45), At(2024, 2, 1, 0, 15, 0));
    EXPECT_EQ(t.AddDays(366), At(2025, 1, 31, 23, 30, 0)) << "2024 is a leap year";
    // 24 * 31 hours are 31 days, which leads back across the new year.
    EXPECT_EQ(t.AddHours(-24 * 31), At(2023, 12, 31, 23, 30, 0));
    EXPECT_EQ(t.AddSeconds(1800), At(2024, 2, 1));
    EXPECT_EQ(t.AddMonths(1), At(2024, 2, 29, 23, 30, 0)) << "day clamped to the month";
    EXPECT_EQ(At(2023, 1, 31).AddMonths(1), At(2023, 2, 28));
    EXPECT_EQ(At(2024, 3, 31).AddMonths(-1), At(2024, 2, 29));
    EXPECT_EQ(At(2024, 1, 15).AddMonths(-1), At(2023, 12, 15));
    EXPECT_EQ(At(2024, 12, 15).AddMonths(1), At(2025, 1, 15));
    EXPECT_EQ(At(2024, 2, 29).AddYears(1), At(2025, 2, 28));
    EXPECT_EQ(At(2024, 10, 5, 14, 3, 22).Date(), At(2024, 10, 5));
    EXPECT_EQ(At(2024, 10, 5, 14, 3, 22).FirstDayOfMonth(), At(2024, 10, 1));

    EXPECT_DOUBLE_EQ(At(2024, 10, 5, 15, 13, 0).TotalSecondsSince(At(2024, 10, 5, 14, 3, 0)), 4200.0);
    EXPECT_DOUBLE_EQ(At(2024, 10, 5, 14, 3, 0).TotalSecondsSince(At(2024, 10, 5, 15, 13, 0)), -4200.0);
    EXPECT_DOUBLE_EQ(At(2024, 3, 1).TotalDaysSince(At(2024, 2, 1)), 29.0);
    EXPECT_DOUBLE_EQ(At(2024, 3, 1, 12).TotalDaysSince(At(2024, 3, 1)), 0.5);
    EXPECT_EQ((At(2024, 3, 1, 0, 0, 1) - At(2024, 3, 1)).count(), 1000);

    EXPECT_LT(At(2024, 10, 5), At(2024, 10, 5, 0, 0, 1));
    EXPECT_GT(At(2025, 1, 1), At(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue()) << "clamped, not wrapped";
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(), At(1, 1, 1));
}

TEST(DateTime, WeekdaysAndMonthLengths) {
    // Days count from Sunday as 0 to Saturday as 6.
    EXPECT_EQ(At(2024, 10, 5).DayOfWeek(), 6);  // Saturday
    EXPECT_EQ(At(2026, 3, 1).DayOfWeek(), 0);   // Sunday
    EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);   // Thursday
    // One second before 1970 the time since that date is negative, and rounding toward zero would
    // give Thursday's 4.
    EXPECT_EQ(At(1969, 12, 31, 23, 59, 59).DayOfWeek(), 3);
    EXPECT_EQ(At(1, 1, 1).DayOfWeek(), 1);  // Monday
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A century year is a leap year only when 400 divides it, so 1900 has 28 days here and 2000
    // has 29.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
    EXPECT_EQ(At(2024, 2, 10).DaysInMonth(), 29);
    EXPECT_FALSE(DateTime::FromParts(2024, 2, 30).has_value());
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24).has_value());
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1).has_value());
}

TEST(DateTime, UnixTimeGoesThroughTheLocalZone) {
    constexpr int64_t kJuly1Noon = 1719835200000;  // 2024-07-01 12:00 UTC
    constexpr int64_t kJan15Noon = 1705320000000;  // 2024-01-15 12:00 UTC
    {
        ScopedTimeZone tz("UTC0");
        EXPECT_EQ(DateTime::FromUnixMilliseconds(0), At(1970, 1, 1));
        // One millisecond before 1970 is 23:59:59.999 of the day before, so the split into seconds
        // and milliseconds must round down, not toward zero.
        EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).Millisecond(), 999);
        EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).Date(), At(1969, 12, 31));
    }
    {
        // POSIX zone strings count hours west of UTC, so CST-8 is eight hours ahead and Unix time
        // 0 reads 8:00.
        ScopedTimeZone tz("CST-8");
        EXPECT_EQ(DateTime::FromUnixMilliseconds(0), At(1970, 1, 1, 8));
        EXPECT_EQ(At(2024, 7, 1, 20).ToUnixMilliseconds(), kJuly1Noon);
    }
    {
        // Five hours behind UTC, but four from the second Sunday of March to the first Sunday of
        // November: 12:00 UTC is 8:00 in July and 7:00 in January.
        ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(DateTime::FromUnixMilliseconds(kJuly1Noon), At(2024, 7, 1, 8)) << "summer time";
        EXPECT_EQ(DateTime::FromUnixMilliseconds(kJan15Noon), At(2024, 1, 15, 7));
        EXPECT_EQ(At(2024, 7, 1, 8).ToUnixMilliseconds(), kJuly1Noon);
        EXPECT_EQ(At(2024, 1, 15, 7).ToUnixMilliseconds(), kJan15Noon);
        const DateTime withMs = DateTime::FromUnixMilliseconds(kJuly1Noon + 1234);
        EXPECT_EQ(withMs.Millisecond(), 234);
        EXPECT_EQ(withMs.ToUnixMilliseconds(), kJuly1Noon + 1234);
    }
}

TEST(Culture, NamesAndTheCurrentSetting) {
    EXPECT_EQ(eng::CultureFromName("zh-CN"), Culture::ZhCN);
    EXPECT_EQ(eng::CultureFromName("en-US"), Culture::EnUS);
    // Names match whatever their case, and an underscore may stand for the hyphen.
    EXPECT_EQ(eng::CultureFromName("EN_us"), Culture::EnUS);
    EXPECT_EQ(eng::CultureFromName("fr-FR"), std::nullopt);
    EXPECT_EQ(eng::CultureFromName(""), std::nullopt);
    EXPECT_EQ(eng::CultureName(Culture::EnUS), "en-US");

    EXPECT_EQ(eng::CurrentCulture(), Culture::ZhCN) << "the default";
    const DateTime t = At(2024, 10, 5, 14, 3, 22);
    EXPECT_EQ(t.ToString(), "2024/10/5 14:03:22");
    eng::SetCurrentCulture(Culture::EnUS);
    EXPECT_EQ(t.ToShortDateString(), "10/5/2024");
    EXPECT_EQ(t.ToString(), "10/5/2024 2:03:22 PM");
    // The setting outlives this test, and both the default checked above and ToString without a
    // culture depend on it.
    eng::SetCurrentCulture(Culture::ZhCN);
}

class ClockTest : public testing::Test {
protected:
    // Runs after a failed check too, so an offset or a frozen time does not reach the next test.
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, AFrozenClockMovedByTheOffset) {
    Clock::Freeze(At(2024, 10, 5, 23, 30, 0));
    EXPECT_TRUE(Clock::IsFrozen());
    EXPECT_EQ(Clock::Now(), At(2024, 10, 5, 23, 30, 0));
    Clock::SetOffsetMinutes(90);
    EXPECT_EQ(Clock::OffsetMinutes(), 90);
    // 23:30 plus 90 minutes is 1:00 the next day, so Today moves on as well.
    EXPECT_EQ(Clock::Now(), At(2024, 10, 6, 1, 0, 0));
    EXPECT_EQ(Clock::Today(), At(2024, 10, 6));
    // A new offset replaces the old one: -1440 minutes from 23:30 on the 5th lands on the 4th,
    // while adding it to the 90 would give 1:00 on the 5th.
    Clock::SetOffsetMinutes(-24 * 60);
    EXPECT_EQ(Clock::Today().ToShortDateString(Culture::ZhCN), "2024/10/4");
}

TEST_F(ClockTest, NowIsTheLocalWallClockPlusTheOffset) {
    auto localNow = [] {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        // tm counts years from 1900 and months from 0.
        return At(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    };
    {
        ScopedTimeZone tz("CST-8");
        // The two clocks are read at slightly different moments, hence the margin of 5 s.
        EXPECT_LT(std::abs(Clock::Now().TotalSecondsSince(localNow())), 5.0);
        const DateTime shanghai = Clock::Now();
        // Nested in the other scope: destructors run in reverse, so CST-8 comes back before the
        // original zone does. The two readings carry no zone, so they differ by 28800 s though
        // taken at almost the same moment.
        ScopedTimeZone utc("UTC0");
        EXPECT_NEAR(shanghai.TotalSecondsSince(Clock::Now()), 8 * 3600.0, 5.0) << "local, not UTC";
    }
    Clock::SetOffsetMinutes(3 * 24 * 60 + 7);
    EXPECT_NEAR(Clock::Now().TotalSecondsSince(localNow()), (3 * 24 * 60 + 7) * 60.0, 5.0);
    Clock::Reset();
    EXPECT_EQ(Clock::OffsetMinutes(), 0);
    EXPECT_FALSE(Clock::IsFrozen());
}
