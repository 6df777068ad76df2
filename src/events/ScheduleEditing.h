#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ScheduleRecord.h"
#include "shared/CalendarTime.h"

namespace tarn {

// What the Scheduler tab shows of the schedule entries, how it keeps them in order and how an
// entry's interval is written and read; no window system involved.
class ScheduleEditing {
public:
    static constexpr int kColumns = 2;
    enum Column { NextColumn = 0, CommandColumn = 1 };
    static constexpr std::array<const char*, kColumns> kHeadings = {"Next", "Command"};
    // The "Next" column's share of the list's width; "Command" takes the rest.
    static constexpr double kNextShare = 0.36;

    // Dates that stand for no date: at the utility's start, and when the computer is idle (the
    // hour and minute are then the idle time). Both are written as February 1 of their year.
    static constexpr int kStartupYear = 2099;
    static constexpr int kIdleYear = 2098;
    static constexpr int kSpecialMonth = 2;
    static constexpr int kSpecialDay = 1;

    enum class Kind { Startup, Idle, Dated };
    static Kind kindOf(const ScheduleRecord& record);
    // The kind a time of that year is read back as.
    static Kind kindOfYear(int year);

    // --- Intervals -----------------------------------------------------------------------
    struct NamedInterval {
        const char* text;
        std::uint32_t code;
    };
    static constexpr std::uint32_t kOnceOnly = 0;
    // Start-up and idle entries always carry this code.
    static constexpr std::uint32_t kSaveForReuse = 11;
    // In the order of the dialog's list.
    static constexpr std::array<NamedInterval, 17> kNamedIntervals = {{
        {"once only/erase", 0},
        {"5 minutes", 1},
        {"15 minutes", 2},
        {"30 minutes", 3},
        {"45 minutes", 12},
        {"1 hour", 4},
        {"1 day", 5},
        {"next week day", 10},
        {"1 week", 6},
        {"2 weeks", 13},
        {"4 weeks", 14},
        {"1 month", 7},
        {"3 months", 15},
        {"6 months", 16},
        {"end next month", 8},
        {"1 year", 9},
        {"Save for re-use", 11},
    }};

    // A typed interval: months above the 24 bits of minutes (days and hours counted in them).
    static constexpr std::uint32_t kMaxMonths = 63;
    static constexpr std::uint32_t kMaxMinutesPart = 0xFFFFFF;
    static constexpr const char* kTooManyMonths = "The interval can have at most 63 months.";
    static constexpr const char* kTooManyMinutes =
        "Days, hours and minutes of the interval can come to at most 11650 days, 20 hours and "
        "15 minutes.";

    static constexpr const char* kBadInterval = "Type the interval as months:days:hours:minutes.";

    struct TypedInterval {
        std::uint32_t months = 0;
        std::uint32_t days = 0;
        std::uint32_t hours = 0;
        std::uint32_t minutes = 0;
        bool operator==(const TypedInterval&) const = default;
    };
    static bool isTyped(std::uint32_t interval) {
        return (interval & ScheduleRecord::kTypedInterval) != 0;
    }
    static TypedInterval decodeTyped(std::uint32_t interval);
    // "months:days:hours:minutes".
    static std::string typedText(std::uint32_t interval);
    // The entry of the named list that shows `interval`: -1 for a typed interval, the first
    // entry for a code the list does not have.
    static int namedIndexOf(std::uint32_t interval);

    // What the interval field's text stores.
    struct IntervalResult {
        std::optional<std::uint32_t> interval; // set when accepted
        std::string message;                   // the refusal, shown to the user
    };
    // Digits, blanks and ":" only (not empty) are a typed interval: up to four numbers, each
    // followed by a separator (a ":", blanks around it taken, or blanks alone), right-aligned
    // into months, days, hours and minutes; at least one minute. A ":" with no number before
    // it is refused, as are numbers too large for their bits. Anything else is looked up among
    // the named entries without regard to case ("once only/erase" when none matches).
    static IntervalResult parseInterval(std::string_view text);

    // --- Times ---------------------------------------------------------------------------
    static CalendarTime timeOf(const ScheduleRecord& record) {
        return calendar::fromFileTime(record.nextTime());
    }

    // --- The list ------------------------------------------------------------------------
    // The system's short date of a day, for date format 4.
    using ShortDate = std::function<std::string(int year, int month, int day)>;
    // "Startup", "Idle hh:mm", or the date in the date format (0 yy/mm/dd, 1 yy/dd/mm,
    // 2 dd/mm/yy, 3 mm/dd/yy, each with hh:mm; 4 the short date alone; others as 0), with
    // "X-" in front of a disabled entry.
    static std::string nextText(const ScheduleRecord& record, int dateFormat,
                                const ShortDate& shortDate);
    static std::string commandText(const ScheduleRecord& record);

    // The records are kept latest first; the list shows them the other way round.
    static int recordOfRow(std::size_t count, int row) {
        return row < 0 ? -1 : static_cast<int>(count) - 1 - row;
    }
    static int rowOfRecord(std::size_t count, int index) { return recordOfRow(count, index); }
    // Puts the record before the first one whose time is not later than its own; its index.
    static int insertOrdered(std::vector<ScheduleRecord>& records, const ScheduleRecord& record);
    // The row selected after deleting `row`: the one that took its place, the new last row,
    // or none.
    static int rowAfterDelete(std::size_t countAfter, int row);
};

} // namespace tarn
