/*
 * Resets a configuration to its defaults and derives values from its contents: the record counts
 * that are saved, and a bit mask of changed timers.
 */
#include "config/Configuration.h"

namespace tarn {

void Configuration::applyDefaults(bool ntFamily) {
    header = FormatHeader{};
    global.applyDefaults(ntFamily);
    task.applyDefaults();
    for (TimerRecord& t : timers) {
        t = TimerRecord{};
    }
    strings = ConfigStrings{};
    alarm.applyDefaults();
    customColors = CustomColors{};
    lists.clear();
    wallpaper = WallpaperInfo{};
    sound = SoundInfo{};
    for (VirtualDesktop& d : desktops) {
        d = VirtualDesktop{};
    }
    hotKeys.clear();
    schedules.clear();
    timerChanges.fill(0);
}

TaskInfo Configuration::storedTaskInfo() const {
    TaskInfo stored = task;
    // The count goes into a copy, so task itself may hold an older number; the writer must store
    // this result, not the member.
    stored.setUnsigned(TaskInfo::storedListCount, static_cast<std::uint32_t>(lists.size()));
    return stored;
}

AlarmInfo Configuration::storedAlarmInfo() const {
    AlarmInfo stored = alarm;
    stored.setUnsigned(AlarmInfo::storedHotKeyCount, static_cast<std::uint32_t>(hotKeys.size()));
    stored.setUnsigned(AlarmInfo::storedScheduleCount,
                       static_cast<std::uint32_t>(schedules.size()));
    return stored;
}

std::uint32_t Configuration::timerChangeMask() const {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < timerChanges.size(); ++i) {
        if (timerChanges[i] != 0) {
            // Changes at indexes 0 and 2 give 1 | 4 = 5; whatever the nonzero value, it sets one
            // bit.
            mask |= 1u << i;
        }
    }
    return mask;
}

} // namespace tarn
