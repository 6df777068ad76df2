#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "config/Configuration.h"

namespace tarn {

// The operations on command lists and their items that the Command Lists tab, the list
// dialogs and the text import share. Plain logic on the records; indexes are 0-based.

// At most this many lists exist; the last of the 150 slots stays free.
inline constexpr std::size_t kMaxLists = 149;
// A list holds at most this many items.
inline constexpr std::size_t kMaxItems = CommandList::kMaxItems;
// The tab adds items only while a list has fewer than this many.
inline constexpr std::size_t kMaxItemsForAdd = 999;

// Bits of flag word A a new list starts with; the icons bit is left out on the tab when
// "Default no icons on command lists" is set.
inline constexpr std::uint32_t kTabListFlagsA = 0x94800;
inline constexpr std::uint32_t kListIconsFlag = 0x8;
inline constexpr std::uint32_t kImportListFlagsA = 0x94808;
inline constexpr std::int32_t kTabListFlagsB = 5;
inline constexpr std::int32_t kImportListFlagsB = 4;

enum class ListDefaults {
    Tab,    // New list on the Command Lists tab
    Import, // a list the text import creates
};

// Index of the list called `name` in any letter case (equalsIgnoringCase), or -1.
int findList(const Configuration& config, std::string_view name);

enum class ListNameProblem {
    None,
    Empty,
    StartsWithStar,
    InUse, // another list has this name in some letter case
};

// Checks a name for a list: never empty, never starting with "*", unique without regard to
// case. `self` is the index of the list being renamed (its own name does not count), or -1.
// Names longer than CommandList::kMaxNameLength are cut when stored; the cut name is checked.
ListNameProblem checkListName(const Configuration& config, std::string_view name, int self = -1);

// A list header with the given defaults (the name is set by createList).
CommandList listWithDefaults(ListDefaults defaults, const TaskInfo& task);

// Appends a list with the defaults and no items; its name is cut to 31 characters. Returns its
// index, or -1 (and nothing changes) when kMaxLists lists exist already.
int createList(Configuration& config, std::string_view name, ListDefaults defaults);

// Removes the list; the later lists move down by one. An index out of range does nothing.
void deleteList(Configuration& config, int index);

// The item the tab adds: label "(none)", no tool tip and icon, three empty commands, all
// numbers 0.
ListItem newListItem();

// What an item operation did.
enum class ItemEdit {
    Done,
    Unchanged, // nothing to do (a drop onto itself or outside the rows, a bad index)
    ListFull,  // the list that would grow holds kMaxItems already; nothing changed
};

struct ItemEditResult {
    ItemEdit status = ItemEdit::Unchanged;
    int position = -1; // where the item now stands when Done

    bool done() const { return status == ItemEdit::Done; }
};

// Inserts a copy of `item` at `position` (0..count); later items move up.
ItemEditResult insertItem(CommandList& list, std::size_t position, const ListItem& item);

// Removes the item at `position`; later items move down. False when there is none.
bool removeItem(CommandList& list, std::size_t position);

// Drops item `source` onto row `target` (-1 = outside the rows): without `copy` the item moves
// there (the removal shifts a later target down by one), with `copy` an independent copy is
// inserted there. The position is clamped to 0..count. The caller recomputes the item levels.
ItemEditResult dropItem(CommandList& list, int source, int target, bool copy);

// Appends an independent copy of item `position` of `from` to the end of `to` (which may be
// `from` itself); with `move` the item is then removed from `from`, so a move within one list
// sends the item to the end. A destination that holds kMaxItems refuses a copy, and a move
// into another list; a move within one list never grows it and is always done.
ItemEditResult transferItem(CommandList& from, std::size_t position, CommandList& to, bool move);

// The message for ItemEdit::ListFull: "Too many items in command list (max 1000)\r" and the
// list's name. Shown by the caller in an OK box.
std::string listFullMessage(const CommandList& list);

} // namespace tarn
