#pragma once

#include <cstdint>
#include <optional>

namespace tarn {

// A date and time as the wall clock shows it, with no time zone. The utility stores its alarm
// times as file times (100-nanosecond ticks since 1601-01-01) of such a wall-clock time, so
// the conversions below are pure calendar arithmetic: no time zone and no daylight saving
// rule can move a stored time.
struct CalendarTime {
    int year = 1601;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const CalendarTime&) const = default;
};

namespace calendar {

inline constexpr std::uint64_t kTicksPerMillisecond = 10'000;
inline constexpr std::uint64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::uint64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::uint64_t kTicksPerDay = 24 * kTicksPerHour;

bool isLeapYear(int year);
// 0 for a month outside 1-12.
int daysInMonth(int year, int month);
// The day exists in the Gregorian calendar (years 1601 on, as file times count).
bool isValidDate(int year, int month, int day);

// Nothing for a time outside the calendar (February 30, hour 24, a year before 1601, a time
// beyond what 64 bits of ticks hold).
std::optional<std::uint64_t> toFileTime(const CalendarTime& time);
// Every 64-bit value is some time.
CalendarTime fromFileTime(std::uint64_t fileTime);

} // namespace calendar
} // namespace tarn
