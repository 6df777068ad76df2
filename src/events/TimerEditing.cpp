#include "events/TimerEditing.h"

#include <algorithm>
#include <cstdio>

#include "lists/ItemColumnText.h"

namespace tarn {

// Division rounds toward zero: 3725 gives 1, 2, 5 and -65 gives 0, -1, -5.
TimerEditing::Clock TimerEditing::split(std::int32_t seconds) {
    return {seconds / 3600, (seconds / 60) % 60, seconds % 60};
}

std::int32_t TimerEditing::join(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    // In 64 bits: typed hours may be far beyond what a word holds.
    const std::int64_t total = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    return static_cast<std::int32_t>(total);
}

// `index` must be 0 to 25 to give a letter; index 2 with the name "Tea" gives "c Tea".
std::string TimerEditing::nameText(const TimerRecord& timer, int index) {
    std::string text(1, static_cast<char>('a' + index));
    text += ' ';
    text += timer.fixed.get(TimerRecord::name);
    return text;
}

std::string TimerEditing::timeText(const TimerRecord& timer) {
    // A timer counting down may stand below zero: its sign goes in front of the hours, rather
    // than each part printed as a huge unsigned number.
    const std::int64_t value = timer.fixed.get(TimerRecord::currentValue);
    const std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    const bool running = (timer.fixed.getUnsigned(TimerRecord::flags) & TimerRecord::kRunning) != 0;
    char text[48];
    std::snprintf(text, sizeof text, "%s%3.3llu:%2.2llu:%2.2llu%c", value < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 3600),
                  static_cast<unsigned long long>(magnitude / 60 % 60),
                  static_cast<unsigned long long>(magnitude % 60), running ? '+' : ' ');
    return text;
}

std::string TimerEditing::cellText(const TimerRecord& timer, int index, int column) {
    switch (column) {
    case NameColumn:
        return nameText(timer, index);
    case TimeColumn:
        return timeText(timer);
    case StartColumn:
        return commandColumnText(timer.commands[TimerRecord::Start]);
    case StopColumn:
        return commandColumnText(timer.commands[TimerRecord::Stop]);
    case ResetColumn:
        return commandColumnText(timer.commands[TimerRecord::Reset]);
    default:
        return {};
    }
}

TimerRecord::CommandSlot TimerEditing::slotOfTab(int tab) {
    switch (tab) {
    case StopTab:
        return TimerRecord::Stop;
    case ResetTab:
        return TimerRecord::Reset;
    default:
        return TimerRecord::Start;
    }
}

int TimerEditing::tabAt(bool insideRow, int x, const std::array<int, 4>& widths) {
    if (!insideRow) {
        return StartTab;
    }
    // `x` counts from the left edge of column 0. With widths 50, 60, 80, 80, Stop covers 190 to
    // 269 and Reset starts at 270.
    const int s = widths[0] + widths[1] + widths[2];
    if (x >= s + widths[3]) {
        return ResetTab;
    }
    if (x >= s) {
        return StopTab;
    }
    return StartTab;
}

std::array<int, TimerEditing::kColumns> TimerEditing::columnWidths(int room, int timeWidth) {
    std::array<int, kColumns> widths{};
    int used = 0;
    for (std::size_t c = 0; c < kShares.size(); ++c) {
        widths[c] = static_cast<int>(room * kShares[c]);
        used += widths[c];
    }
    widths[kColumns - 1] = room > used ? room - used : 0;
    // Limited to what the last column has, so that never drops below zero. For a room of 400 and a
    // timeWidth of 80, Time grows from 68 to 80 and the last column shrinks from 92 to 80.
    const int missing = std::min(timeWidth - widths[TimeColumn], widths[kColumns - 1]);
    if (missing > 0) {
        widths[TimeColumn] += missing;
        widths[kColumns - 1] -= missing;
    }
    return widths;
}

} // namespace tarn
