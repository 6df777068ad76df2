#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "config/CommandList.h"
#include "shared/Limits.h"

namespace tarn {

// The columns of an item list.
enum class ItemColumn { Name = 0, Left = 1, Middle = 2, Right = 3 };

// The text shown for a command in every list of the editor: its command text with the first
// parameter mark shown as a blank; a *Message command with a message shows "*Message " and the
// message, which the command keeps in its work folder.
std::string commandColumnText(const CommandRecord& command);

// The "Name" column: 3 blanks per level (at most 9), "X-" for a hidden item, then the label.
std::string itemNameText(const ListItem& item, int level);

// The text of a cell of the item list. `levels` is the list's level table (computeItemLevels);
// an item without an entry counts as level 0. The text is cut to `room` characters, the room
// the list control offers. An index out of range gives the empty text.
std::string itemColumnText(const CommandList& list, std::span<const int> levels, std::size_t item,
                           ItemColumn column, std::size_t room = kMaxTextLength);

} // namespace tarn
