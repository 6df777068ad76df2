#pragma once

#include <string_view>
#include <vector>

#include "config/CommandList.h"

namespace tarn {

// What a "*Format" command in an item's left command does to the nesting of a menu.
enum class FormatMarker {
    None,
    Opens,  // *Format StartSubmenu, *Format Context
    Closes, // *Format EndSubmenu, *Format EndContext
};

// Looks at the first word of the command text (words end at a blank); when it is "*Format" in
// any letter case, the next word after the blanks decides.
FormatMarker classifyFormatCommand(std::string_view commandText);

// The nesting level of every item: a running level from 0, lowered before an item that closes
// a level and raised after one that opens a level. Unbalanced markers give negative levels.
std::vector<int> computeItemLevels(const CommandList& list);

} // namespace tarn
