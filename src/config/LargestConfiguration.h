#pragma once

#include <cstdint>

#include "config/ConfigFormat.h"
#include "config/Configuration.h"

namespace tarn {

// The most bytes a reading of a configuration file can take: every count at its limit (150
// lists of 1000 items, 150 hot keys and schedule entries), every string and command at its
// longest, every fixed part as large as a header may declare it. The reader never looks further
// into a file of lists of at most 1000 items, so bytes beyond this belong to no configuration.
constexpr std::uint64_t largestConfigurationFile() {
    constexpr std::uint64_t kWord = 4;
    constexpr std::uint64_t kString = kWord + kMaxStoredString;
    constexpr std::uint64_t kCommand = kWord + 2 * kString;
    constexpr std::uint64_t kSlots = Configuration::kSlots;
    std::uint64_t size = kConfigHeaderSize;
    // The five blocks, each with its length and the cookie after it.
    for (const std::uint64_t block : {GlobalSettings::kSize, TaskInfo::kSize, AlarmInfo::kSize,
                                      WallpaperInfo::kSize, SoundInfo::kSize}) {
        size += kWord + block + kWord;
    }
    size += TimerRecord::kCount * TimerRecord::kFixedSize;
    size += kSlots * (CommandList::kFixedSize + kString);
    size += kSlots * CommandList::kMaxItems * (ListItem::kFixedSize + 3 * kString + 3 * kCommand);
    size += kWord;
    size += kSlots * (HotKeyRecord::kFixedSize + kString + kCommand) + kWord;
    size += TimerRecord::kCount * 3 * kCommand + kWord;
    size += kSlots * (ScheduleRecord::kFixedSize + kCommand) + kWord;
    for (int i = 0; i < ConfigStrings::kCount; ++i) {
        size += kWord + ConfigStrings::maxStored(i);
    }
    size += kWord;
    // The desktops stand once, before the TaskInfo block or at the end.
    size += VirtualDesktop::kCount * (kWord + 3 * kString);
    return size;
}

inline constexpr std::uint64_t kLargestConfigurationFile = largestConfigurationFile();

} // namespace tarn
