/*
 * Looks up, checks, creates and deletes command lists in a Configuration, and inserts, removes,
 * drops and transfers the items inside them. Nothing is stored between calls: the functions work
 * on the records passed in and report refusals through return values. Drops and transfers are
 * built from insertItem and removeItem, so the item limit is enforced in insertItem for them too.
 * Lists and items are addressed by index, so an index kept across a deletion, insertion or move
 * may afterwards mean another record.
 */
#include "lists/ListModel.h"

#include <algorithm>

#include "shared/TextCase.h"

namespace tarn {

int findList(const Configuration& config, std::string_view name) {
    for (std::size_t i = 0; i < config.lists.size(); ++i) {
        if (equalsIgnoringCase(config.lists[i].listName(), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ListNameProblem checkListName(const Configuration& config, std::string_view name, int self) {
    // As the name will be stored: cut at a NUL and to the room of the name field.
    name = name.substr(0, std::min(name.find('\0'), CommandList::kMaxNameLength));
    // Tested after the cut, so a name that begins with a NUL counts as empty too.
    if (name.empty()) {
        return ListNameProblem::Empty;
    }
    if (name.front() == '*') {
        return ListNameProblem::StartsWithStar;
    }
    for (std::size_t i = 0; i < config.lists.size(); ++i) {
        // With `self` at -1 no index matches it, so a new name is compared with every list.
        if (static_cast<int>(i) != self && equalsIgnoringCase(config.lists[i].listName(), name)) {
            return ListNameProblem::InUse;
        }
    }
    return ListNameProblem::None;
}

CommandList listWithDefaults(ListDefaults defaults, const TaskInfo& task) {
    CommandList list;
    list.fixed.bytes.fill(0);
    if (defaults == ListDefaults::Tab) {
        std::uint32_t flags = kTabListFlagsA;
        // With icons allowed the word becomes 0x94800 | 0x8 = 0x94808, the same as for an import.
        if (task.get(TaskInfo::defaultNoIcons) == 0) {
            flags |= kListIconsFlag;
        }
        list.fixed.setUnsigned(CommandList::flagsA, flags);
        list.fixed.set(CommandList::flagsB, kTabListFlagsB);
    } else {
        list.fixed.setUnsigned(CommandList::flagsA, kImportListFlagsA);
        list.fixed.set(CommandList::flagsB, kImportListFlagsB);
    }
    list.fixed.set(CommandList::maxLabelLength, CommandList::kDefaultMaxLabelLength);
    return list;
}

int createList(Configuration& config, std::string_view name, ListDefaults defaults) {
    if (config.lists.size() >= kMaxLists) {
        return -1;
    }
    CommandList list = listWithDefaults(defaults, config.task);
    // The name is not checked here: callers run checkListName or findList first to keep names
    // unique.
    list.fixed.set(CommandList::name, name);
    config.lists.push_back(std::move(list));
    return static_cast<int>(config.lists.size()) - 1;
}

void deleteList(Configuration& config, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= config.lists.size()) {
        return;
    }
    config.lists.erase(config.lists.begin() + index);
}

ListItem newListItem() {
    ListItem item;
    item.label = CommandRecord::kNoneText;
    return item;
}

ItemEditResult insertItem(CommandList& list, std::size_t position, const ListItem& item) {
    // Tested before the limit, so a bad position in a full list gives Unchanged, not ListFull.
    if (position > list.items.size()) {
        return {};
    }
    if (list.items.size() >= kMaxItems) {
        return {ItemEdit::ListFull, -1};
    }
    // A copy first: `item` may be an element of this very list.
    ListItem copy = item;
    list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(position), std::move(copy));
    return {ItemEdit::Done, static_cast<int>(position)};
}

bool removeItem(CommandList& list, std::size_t position) {
    if (position >= list.items.size()) {
        return false;
    }
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

ItemEditResult dropItem(CommandList& list, int source, int target, bool copy) {
    const int count = static_cast<int>(list.items.size());
    if (target == -1 || target == source || source < 0 || source >= count) {
        return {};
    }
    // Only a copy can hit the limit, since a move takes the item out before putting it back.
    if (copy && list.items.size() >= kMaxItems) {
        return {ItemEdit::ListFull, -1};
    }
    ListItem dropped = list.items[static_cast<std::size_t>(source)];
    if (!copy) {
        removeItem(list, static_cast<std::size_t>(source));
        // With source 1 and target 4, the removal shifts old row 4 to 3, so the item goes in at 3,
        // just before it.
        if (source < target) {
            --target;
        }
    }
    // The size is read again because a move has shortened the list: of 5 items, source 1 and
    // target 9 give 8, clamped to 4, the end.
    const int position = std::clamp(target, 0, static_cast<int>(list.items.size()));
    return insertItem(list, static_cast<std::size_t>(position), dropped);
}

ItemEditResult transferItem(CommandList& from, std::size_t position, CommandList& to, bool move) {
    if (position >= from.items.size()) {
        return {};
    }
    ListItem copy = from.items[position];
    if (move && &from == &to) {
        // Removing first keeps a full list within its limit; the item ends up at the end all
        // the same.
        removeItem(from, position);
        return insertItem(to, to.items.size(), copy);
    }
    const ItemEditResult appended = insertItem(to, to.items.size(), copy);
    // Removal waits for the insertion to succeed, so a full destination leaves the item in `from`.
    if (appended.done() && move) {
        removeItem(from, position);
    }
    return appended;
}

std::string listFullMessage(const CommandList& list) {
    return "Too many items in command list (max " + std::to_string(kMaxItems) + ")\r" +
           list.listName();
}

} // namespace tarn
