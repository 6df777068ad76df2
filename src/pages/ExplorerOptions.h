#pragma once

#include <cstdint>

namespace tarn {

// The explorer-options word of the Setup tab: how explorer windows are forced, viewed and
// sorted. Indexes are those of the tab's drop-downs; -1 is no selection.
struct ExplorerOptions {
    int force = 0; // "No", "Single", "Double", "All"
    int view = 0;  // "Large", "Small", "List", "Details"
    int sort = 0;  // "Name", "Size", "Type", "Date"

    static ExplorerOptions fromWord(std::uint32_t word);
    // Each part is kept within its list, so that no selection never spills into other bits.
    std::uint32_t toWord() const;
};

} // namespace tarn
