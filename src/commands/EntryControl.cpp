/*
 * Implements the list side of a control's state, where `selected` is either -1 or an index into
 * `entries`.
 */
#include "commands/EntryControl.h"

#include "commands/CommandSyntax.h"

namespace tarn {

// Returns the first match, so of two entries that differ only in case the earlier one wins.
int EntryControl::findEntry(std::string_view value) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sameKeyword(entries[i], value)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void EntryControl::selectEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        selected = -1;
        return;
    }
    selected = index;
    text = entries[static_cast<std::size_t>(index)];
}

void EntryControl::setEntries(std::vector<std::string> newEntries) {
    // The old index could point at another entry or past the end of the new list, so the selection
    // is dropped.
    entries = std::move(newEntries);
    selected = -1;
}

std::string EntryControl::selectedEntry() const {
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries.size()) {
        return {};
    }
    return entries[static_cast<std::size_t>(selected)];
}

} // namespace tarn
