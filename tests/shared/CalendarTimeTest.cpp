/*
 * Checks the conversion between calendar fields and file times, which count 100-nanosecond ticks
 * from the start of 1601. Fixed pairs pin both directions to known values, then a walk over 400
 * years feeds each result of fromFileTime back into toFileTime, so an error in either one breaks
 * the chain. The remaining tests cover the limits: impossible fields give no file time, while even
 * the largest 64-bit count reads as a valid date.
 */
#include <gtest/gtest.h>

#include "shared/CalendarTime.h"

namespace tarn {
namespace {

using calendar::fromFileTime;
using calendar::toFileTime;

TEST(CalendarTimeTest, KnownDatesGiveTheirFileTimesAndBack) {
    struct Case {
        // Fields are listed as year, month, day, hour, minute, second, millisecond.
        CalendarTime time;
        std::uint64_t fileTime;
    };
    const Case cases[] = {
        {{1601, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, 0x19DB1DED53E8000},
        // The marks of start-up and idle entries.
        {{2099, 2, 1, 0, 0, 0, 0}, 0x22E6AEE216B8000},
        {{2098, 2, 1, 1, 30, 0, 0}, 0x22D4C293B4B5C00},
        // Leap days: 2000 is a leap year (divisible by 400), 2024 an ordinary one.
        {{2000, 2, 29, 12, 0, 0, 0}, 0x1BF82AC81016000},
        {{2024, 2, 29, 23, 59, 0, 0}, 0x1DA6B6B438F7A00},
        // Half past two on the night many clocks skip that hour: a wall-clock time like any.
        {{2024, 3, 31, 2, 30, 0, 0}, 0x1DA831354224400},
        {{1999, 12, 31, 23, 5, 0, 0}, 0x1BF53E376793600},
        {{2030, 12, 31, 23, 59, 59, 999}, 0x1E2159218CC58F0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toFileTime(c.time), c.fileTime) << c.time.year << '-' << c.time.month;
        EXPECT_EQ(fromFileTime(c.fileTime), c.time) << c.time.year << '-' << c.time.month;
    }
}

TEST(CalendarTimeTest, EveryDayFollowsTheDayBeforeAcrossMonthAndYearEnds) {
    // Four centuries from 1601 cover every kind of leap year and month end.
    CalendarTime day{1601, 1, 1, 0, 0, 0, 0};
    std::uint64_t expected = 0;
    // 400 years of 365 days make 146000, plus 97 leap days, since 1700, 1800 and 1900 have none.
    for (int n = 0; n < 146097; ++n) {
        ASSERT_EQ(toFileTime(day), expected) << day.year << '-' << day.month << '-' << day.day;
        const CalendarTime lastMinute{day.year, day.month, day.day, 23, 59, 59, 999};
        // One millisecond before the next midnight must still belong to this day, so the date may
        // not roll over early.
        ASSERT_EQ(fromFileTime(expected + calendar::kTicksPerDay - calendar::kTicksPerMillisecond),
                  lastMinute);
        expected += calendar::kTicksPerDay;
        const CalendarTime next = fromFileTime(expected);
        const bool sameMonth = next.month == day.month && next.year == day.year;
        // Within a month the day rises by one; otherwise it restarts at 1, and only after the
        // month's last day, as from 28 February 1700 to 1 March.
        ASSERT_TRUE(sameMonth ? next.day == day.day + 1
                              : next.day == 1 && day.day == calendar::daysInMonth(day.year,
                                                                                  day.month))
            << day.year << '-' << day.month << '-' << day.day;
        day = next;
    }
    EXPECT_EQ(day, (CalendarTime{2001, 1, 1, 0, 0, 0, 0}));
}

TEST(CalendarTimeTest, LeapYearsAndImpossibleTimes) {
    EXPECT_TRUE(calendar::isValidDate(2000, 2, 29));
    EXPECT_TRUE(calendar::isValidDate(2024, 2, 29));
    EXPECT_FALSE(calendar::isValidDate(1900, 2, 29));
    EXPECT_FALSE(calendar::isValidDate(2100, 2, 29));
    EXPECT_FALSE(calendar::isValidDate(2023, 2, 29));
    EXPECT_FALSE(calendar::isValidDate(2024, 4, 31));
    EXPECT_FALSE(calendar::isValidDate(2024, 13, 1));
    EXPECT_FALSE(calendar::isValidDate(2024, 1, 0));
    EXPECT_FALSE(calendar::isValidDate(1600, 12, 31)); // before file times begin
    // Each value has one field just outside its range; it must be refused, not carried over, as
    // 24:00 into the next day.
    for (const CalendarTime& wrong : {CalendarTime{2024, 2, 30, 0, 0, 0, 0},
                                      CalendarTime{2024, 1, 1, 24, 0, 0, 0},
                                      CalendarTime{2024, 1, 1, 0, 60, 0, 0},
                                      CalendarTime{2024, 1, 1, 0, 0, 0, 1000},
                                      CalendarTime{2024, 1, 1, -1, 0, 0, 0}}) {
        EXPECT_FALSE(toFileTime(wrong).has_value()) << wrong.month << '/' << wrong.day;
    }
}

TEST(CalendarTimeTest, AnyStoredValueReadsAsSomeTime) {
    // 2^64 ticks are about 21.35 million days, or some 58455 years after 1601.
    const CalendarTime last = fromFileTime(UINT64_MAX);
    EXPECT_EQ(last.year, 60056);
    EXPECT_TRUE(calendar::isValidDate(last.year, last.month, last.day));
}

} // namespace
} // namespace tarn
