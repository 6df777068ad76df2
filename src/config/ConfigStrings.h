/*
 * Keeps the free-standing texts in one array and gives each position its size limit. The writer
 * walks the array by index and passes maxStored for each text, cutting longer ones.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "shared/Text.h"

namespace tarn {

// The 21 free-standing texts, in stored order, each with its stored maximum n (length + 1).
class ConfigStrings {
public:
    static constexpr int kCount = 21;

    // The values are array indexes and file positions, so unused entries must stay to keep later
    // ones in place.
    enum Entry {
        allDesktopWindows = 0,
        autoHideWindows,
        hiddenWindowsShown,
        omitStrings,
        noScrollWindows,
        defaultButtonWindows,
        cursorToButtonExceptions,
        autoTrayMinWindows,
        unused9,
        unused10,
        clipFilter,
        lastListName,
        unused13,
        iconsListName,
        trayListName,
        openListName,
        unused17,
        unused18,
        unused19,
        activeListName,
        unused21,
    };

    // Stored maximum n of each entry.
    static constexpr std::size_t maxStored(int entry) {
        // Entries 11 and 13 to 19 get 32, so at most 31 characters; 12 and 20 get 264 like the
        // rest.
        return (entry == lastListName || (entry >= iconsListName && entry <= activeListName)) ? 32
                                                                                              : 264;
    }
    static constexpr std::size_t maxLength(int entry) { return maxStored(entry) - 1; }

    std::array<Text, kCount> texts;

    Text& operator[](int entry) { return texts[static_cast<std::size_t>(entry)]; }
    const Text& operator[](int entry) const {
        return texts[static_cast<std::size_t>(entry)];
    }

    bool operator==(const ConfigStrings&) const = default;
};

} // namespace tarn
