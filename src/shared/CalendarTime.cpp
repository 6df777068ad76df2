/*
 * Turns wall-clock dates into tick counts and back by integer arithmetic, without looping over
 * years. toFileTime checks each field first, because the day count it relies on does not, and then
 * adds the time of day to the whole days. fromFileTime splits the ticks again and undoes the same
 * March-based count, so the two directions must be changed together.
 */
#include "shared/CalendarTime.h"

namespace tarn::calendar {

namespace {

// Days from 1601-01-01 to the date (the date must exist); proleptic Gregorian calendar, in
// whole 400-year eras counted from 1601 so that nothing is negative.
std::int64_t daysSinceEpoch(int year, int month, int day) {
    // March-based years put the leap day last.
    const std::int64_t y = static_cast<std::int64_t>(year) - 1600 - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // The first term gives the days before the month in a year that starts in March: 0 for March,
    // 31 for April, 61 for May, 306 for January.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra =
        yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1601-01-01 is day 306 of the March-based year 1600.
    return era * 146097 + dayOfEra - 306;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Refused before the table is indexed; the 0 also makes isValidDate reject any day of such a
    // month.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day) {
    return year >= 1601 && day >= 1 && day <= daysInMonth(year, month);
}

std::optional<std::uint64_t> toFileTime(const CalendarTime& t) {
    // Beyond year 30000 the ticks would not fit; no alarm lies there.
    if (!isValidDate(t.year, t.month, t.day) || t.year > 30000 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 || t.millisecond < 0 ||
        t.millisecond > 999) {
        return std::nullopt;
    }
    const auto days = static_cast<std::uint64_t>(daysSinceEpoch(t.year, t.month, t.day));
    return days * kTicksPerDay + static_cast<std::uint64_t>(t.hour) * kTicksPerHour +
           static_cast<std::uint64_t>(t.minute) * kTicksPerMinute +
           static_cast<std::uint64_t>(t.second) * kTicksPerSecond +
           static_cast<std::uint64_t>(t.millisecond) * kTicksPerMillisecond;
}

CalendarTime fromFileTime(std::uint64_t fileTime) {
    CalendarTime t;
    std::uint64_t rest = fileTime % kTicksPerDay;
    t.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    t.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    t.second = static_cast<int>(rest / kTicksPerSecond);
    rest %= kTicksPerSecond;
    t.millisecond = static_cast<int>(rest / kTicksPerMillisecond);

    // Back from days since 1601-01-01 to the March-based calendar of daysSinceEpoch.
    const auto days = static_cast<std::int64_t>(fileTime / kTicksPerDay) + 306;
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years. Day 1460
    // is the leap day that ends year 3: (1460 - 1) / 365 is 3, where 1460 / 365 would give 4. The
    // last term does the same for day 146096, the last of the era.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of daysSinceEpoch: day 306 gives 1532 / 153 = 10, which is
    // January, and 306 - 306 + 1 makes it the 1st.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    t.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    t.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + 1600 + (t.month <= 2 ? 1 : 0));
    return t;
}

} // namespace tarn::calendar
