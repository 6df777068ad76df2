/*
 * Formats, parses and orders schedule entries with static functions that keep no state. An
 * interval is one 32-bit number: either a small code from the named list or, with the typed flag
 * set, months above 24 bits of minutes. parseInterval() builds that number from text, and
 * decodeTyped() takes it apart for typedText(). insertOrdered() keeps the records latest first,
 * the order that the row and record conversion relies on.
 */
#include "events/ScheduleEditing.h"

#include <algorithm>
#include <cstdio>

#include "lists/ItemColumnText.h"
#include "shared/TextCase.h"

namespace tarn {

namespace {

constexpr std::uint32_t kMinutesPerDay = 1440;
constexpr std::uint32_t kMonthShift = 24;

// Independent of the locale and defined for negative char values, which std::isspace is not.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The precision pads to two digits but does not shorten: 5 gives "05", 123 stays "123".
std::string twoDigits(unsigned a, unsigned b, unsigned c, unsigned hour, unsigned minute) {
    char text[64];
    std::snprintf(text, sizeof text, "%2.2u/%2.2u/%2.2u %2.2u:%2.2u", a, b, c, hour, minute);
    return text;
}

} // namespace

ScheduleEditing::Kind ScheduleEditing::kindOf(const ScheduleRecord& record) {
    return kindOfYear(timeOf(record).year);
}

// The year alone decides, so any date in 2098 or 2099 counts as idle or start-up, whatever its
// month and day.
ScheduleEditing::Kind ScheduleEditing::kindOfYear(int year) {
    return year == kStartupYear ? Kind::Startup : year == kIdleYear ? Kind::Idle : Kind::Dated;
}

ScheduleEditing::TypedInterval ScheduleEditing::decodeTyped(std::uint32_t interval) {
    // The masks drop the typed flag. For one month and 3064 minutes this gives 3064 / 1440 = 2
    // days, a rest of 184 minutes, and from that 3 hours and 4 minutes: 1:2:3:4. Typed parts are
    // not kept as written: 0:0:0:90 comes back as 0:0:1:30.
    const std::uint32_t minutes = interval & kMaxMinutesPart;
    return {(interval >> kMonthShift) & kMaxMonths, minutes / kMinutesPerDay,
            (minutes % kMinutesPerDay) / 60, minutes % 60};
}

std::string ScheduleEditing::typedText(std::uint32_t interval) {
    const TypedInterval t = decodeTyped(interval);
    char text[64];
    std::snprintf(text, sizeof text, "%u:%u:%u:%u", t.months, t.days, t.hours, t.minutes);
    return text;
}

int ScheduleEditing::namedIndexOf(std::uint32_t interval) {
    if (isTyped(interval)) {
        return -1;
    }
    // A search is needed because position and code differ: code 12, "45 minutes", is entry 4.
    for (std::size_t i = 0; i < kNamedIntervals.size(); ++i) {
        if (kNamedIntervals[i].code == interval) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

ScheduleEditing::IntervalResult ScheduleEditing::parseInterval(std::string_view text) {
    // Empty text does not count as typed. It matches no name either and ends as "once only/erase".
    const bool typed = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return isDigit(c) || isBlank(c) || c == ':';
    });
    if (!typed) {
        for (const NamedInterval& named : kNamedIntervals) {
            if (equalsIgnoringCase(text, named.text)) {
                return {named.code, {}};
            }
        }
        return {kOnceOnly, {}};
    }

    // Months, days, hours, minutes; each number read pushes the earlier ones one place left.
    // A number is held up to a bound far above any that fits, so the sums below cannot wrap.
    constexpr std::uint64_t kBound = 1'000'000'000'000ull;
    // "2:30" first gives {0, 0, 0, 2}, then {0, 0, 2, 30}: 2 hours and 30 minutes.
    std::array<std::uint64_t, 4> parts{};
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < text.size() && isBlank(text[pos])) {
            ++pos;
        }
    };
    for (int read = 0; read < 4; ++read) {
        skipBlanks();
        if (pos >= text.size()) {
            break;
        }
        // A ":" where a number belongs (":5", "1::2") leaves a part unsaid: no guess is stored.
        if (!isDigit(text[pos])) {
            return {std::nullopt, kBadInterval};
        }
        std::uint64_t number = 0;
        for (; pos < text.size() && isDigit(text[pos]); ++pos) {
            number = std::min(kBound, number * 10 + static_cast<std::uint64_t>(text[pos] - '0'));
        }
        // The separator: blanks, a ":" with or without blanks around it.
        skipBlanks();
        // Takes a single ":", so a second one meets the digit check of the next round. After a
        // trailing one, as in "5:", the text is at its end and the 5 stands as minutes.
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
        }
        std::rotate(parts.begin(), parts.begin() + 1, parts.end());
        parts[3] = number;
    }
    const auto [months, days, hours, minutes] = parts;
    // Checked before the shift, since a larger number would spill into the bits above the months.
    if (months > kMaxMonths) {
        return {std::nullopt, kTooManyMonths};
    }
    // The limit applies to the sum, not to the single parts, so 90 minutes or 48 hours are
    // accepted.
    const std::uint64_t minutesPart = days * kMinutesPerDay + hours * 60 + minutes;
    if (minutesPart > kMaxMinutesPart) {
        return {std::nullopt, kTooManyMinutes};
    }
    // Zero throughout becomes one minute. The minimum applies to the combined value, so "1:0:0:0"
    // stays one month with no minutes added.
    const auto value = std::max<std::uint32_t>(
        1, static_cast<std::uint32_t>((months << kMonthShift) | minutesPart));
    return {ScheduleRecord::kTypedInterval | value, {}};
}

std::string ScheduleEditing::nextText(const ScheduleRecord& record, int dateFormat,
                                      const ShortDate& shortDate) {
    const CalendarTime t = timeOf(record);
    const auto hour = static_cast<unsigned>(t.hour);
    const auto minute = static_cast<unsigned>(t.minute);
    std::string text;
    if (t.year == kStartupYear) {
        text = "Startup";
    } else if (t.year == kIdleYear) {
        char idle[32];
        std::snprintf(idle, sizeof idle, "Idle %2.2u:%2.2u", hour, minute);
        text = idle;
    } else {
        // Brings the years 1900 to 2099 to two digits: 1999 gives 99, and 2005 gives 105 and then
        // 5, printed as "05".
        unsigned yy = static_cast<unsigned>(t.year - 1900);
        if (yy >= 100) {
            yy -= 100;
        }
        const auto mm = static_cast<unsigned>(t.month);
        const auto dd = static_cast<unsigned>(t.day);
        switch (dateFormat) {
        case 1:
            text = twoDigits(yy, dd, mm, hour, minute);
            break;
        case 2:
            text = twoDigits(dd, mm, yy, hour, minute);
            break;
        case 3:
            text = twoDigits(mm, dd, yy, hour, minute);
            break;
        case 4:
            text = shortDate ? shortDate(t.year, t.month, t.day) : std::string();
            break;
        default:
            text = twoDigits(yy, mm, dd, hour, minute);
            break;
        }
    }
    // Done last, so that it covers the special entries too, as in "X-Startup".
    if (record.fixed.getUnsigned(ScheduleRecord::flags) & ScheduleRecord::kDisabled) {
        text.insert(0, "X-");
    }
    return text;
}

std::string ScheduleEditing::commandText(const ScheduleRecord& record) {
    return commandColumnText(record.command);
}

int ScheduleEditing::insertOrdered(std::vector<ScheduleRecord>& records,
                                   const ScheduleRecord& record) {
    // Needs records already sorted latest first. With times 30, 20, 10, a new 20 goes to index 1,
    // before the equal one, and so appears below it in the reversed list. A record earlier than
    // all others goes to the end.
    const std::uint64_t when = record.nextTime();
    const auto place =
        std::find_if(records.begin(), records.end(),
                     [when](const ScheduleRecord& r) { return r.nextTime() <= when; });
    const auto inserted = records.insert(place, record);
    return static_cast<int>(inserted - records.begin());
}

int ScheduleEditing::rowAfterDelete(std::size_t countAfter, int row) {
    if (countAfter == 0 || row < 0) {
        return -1;
    }
    // With three rows, deleting row 2 leaves two and selects row 1, while deleting row 0 keeps row
    // 0.
    return std::min(row, static_cast<int>(countAfter) - 1);
}

} // namespace tarn
