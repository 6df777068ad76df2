#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/TimerRecord.h"

namespace tarn {

// What the Timers tab shows of the 26 timers and which of the Edit timer dialog's tabs a click
// opens; no window system involved.
class TimerEditing {
public:
    static constexpr int kColumns = 5;
    enum Column { NameColumn = 0, TimeColumn, StartColumn, StopColumn, ResetColumn };
    static constexpr std::array<const char*, kColumns> kHeadings = {"Name", "Time", "Start", "Stop",
                                                                    "Reset"};
    // Shares of the list's width; the last column takes the rest.
    static constexpr std::array<double, kColumns - 1> kShares = {0.14, 0.17, 0.23, 0.23};

    // The dialog's tabs, in their order.
    enum Tab { StartTab = 0, StopTab = 1, ResetTab = 2 };

    // A value in seconds as hours, minutes and seconds; a negative value is divided as it is
    // (each part keeps the sign).
    struct Clock {
        std::int32_t hours;
        std::int32_t minutes;
        std::int32_t seconds;
    };
    static Clock split(std::int32_t seconds);
    static std::int32_t join(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

    // The timer's letter, a blank and its name.
    static std::string nameText(const TimerRecord& timer, int index);
    // "hhh:mm:ss" and "+" when running, a blank otherwise; the parts printed without sign.
    static std::string timeText(const TimerRecord& timer);
    static std::string cellText(const TimerRecord& timer, int index, int column);

    // The record's command a tab shows.
    static TimerRecord::CommandSlot slotOfTab(int tab);
    // The tab a click opens: with the pointer inside the selected row, its place among the
    // columns `widths` (of columns 0 to 3) picks Stop or Reset; everything else opens Start.
    static int tabAt(bool insideRow, int x, const std::array<int, 4>& widths);
    // The widths of the columns for a list `room` pixels wide. The "Time" column gets at least
    // `timeWidth` (its text would lose the running mark otherwise), taken from the last column.
    static std::array<int, kColumns> columnWidths(int room, int timeWidth = 0);
};

} // namespace tarn
