#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "config/AlarmInfo.h"
#include "config/CommandList.h"
#include "config/ConfigStrings.h"
#include "config/CustomColors.h"
#include "config/GlobalSettings.h"
#include "config/HotKeyRecord.h"
#include "config/ScheduleRecord.h"
#include "config/SoundInfo.h"
#include "config/TaskInfo.h"
#include "config/TimerRecord.h"
#include "config/VirtualDesktop.h"
#include "config/WallpaperInfo.h"

namespace tarn {

// What the fixed header of the last file read declared. Saving always writes the current
// format and the standard sizes.
struct FormatHeader {
    static constexpr std::uint32_t kCurrentVersion = 3;

    std::uint32_t version = kCurrentVersion;
    std::uint32_t flag = 1;
    std::uint32_t listSize = CommandList::kFixedSize;
    std::uint32_t itemSize = ListItem::kFixedSize;
    std::uint32_t hotKeySize = HotKeyRecord::kFixedSize;
    std::uint32_t scheduleSize = ScheduleRecord::kFixedSize;
    std::uint32_t timerSize = TimerRecord::kFixedSize;

    bool operator==(const FormatHeader&) const = default;
};

// Timers whose current value or running state the Timers tab changed; not stored.
using TimerChanges = std::array<std::int32_t, TimerRecord::kCount>;

// The whole configuration. Lists, hot keys and schedule entries in use are the elements of
// their vectors (records in use are always the first slots, so a vector is exactly that); the
// counts stored in TaskInfo and AlarmInfo are written from the vector sizes.
struct Configuration {
    // Lists, hot keys and schedules have this many slots; the tabs leave the last one free.
    static constexpr std::size_t kSlots = 150;
    static constexpr std::size_t kMaxEditableRecords = 149;

    FormatHeader header;
    CustomColors customColors;
    GlobalSettings global;
    TaskInfo task;
    AlarmInfo alarm;
    WallpaperInfo wallpaper;
    SoundInfo sound;
    std::array<TimerRecord, TimerRecord::kCount> timers;
    std::vector<CommandList> lists;
    std::vector<HotKeyRecord> hotKeys;
    std::vector<ScheduleRecord> schedules;
    ConfigStrings strings;
    std::array<VirtualDesktop, VirtualDesktop::kCount> desktops;
    TimerChanges timerChanges{};

    // Every record at its default, in the order the utility applies them.
    void applyDefaults(bool ntFamily = true);

    // The state before any file is read.
    static Configuration defaults(bool ntFamily = true) {
        Configuration c;
        c.applyDefaults(ntFamily);
        return c;
    }

    // TaskInfo and AlarmInfo as the file stores them: with the counts of lists, hot keys and
    // schedule entries filled in.
    TaskInfo storedTaskInfo() const;
    AlarmInfo storedAlarmInfo() const;

    // Bit i set when timer a + i changed.
    std::uint32_t timerChangeMask() const;

    bool operator==(const Configuration&) const = default;
};

} // namespace tarn
