#pragma once

#include <string>

#include "support/FileImageBuilder.h"

namespace tarn::test {

// Shape of a hand-built file: format version and the record sizes its header declares.
struct FixtureShape {
    std::uint32_t version = 3;
    std::uint32_t listSize = 160;
    std::uint32_t itemSize = 16;
    std::uint32_t hotKeySize = 8;
    std::uint32_t scheduleSize = 16;
    std::uint32_t timerSize = 52;
    std::size_t globalSettingsLength = 576;
};

// A small but complete configuration assembled from the layout tables: two lists (one with two
// items, one empty), one hot key, one schedule entry, a named timer, desktop names, strings.
// With the default shape it is exactly what the writer must produce for the same records.
// Marks: "header-end", "gs", "gs-cookie", "task", "task-cookie", "alarm", "alarm-cookie",
// "wallpaper", "wallpaper-cookie", "sound", "sound-cookie", "timers", "lists", "items",
// "item0-label", "items-cookie", "hotkeys", "hotkeys-cookie", "timer-commands",
// "timer-commands-cookie", "schedules", "schedules-cookie", "strings", "last-list-name",
// "strings-cookie", "desktops", "desktop0-name".
FileImageBuilder buildFixture(const FixtureShape& shape = {});

} // namespace tarn::test
