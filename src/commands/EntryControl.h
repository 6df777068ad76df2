#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// The state of one control of the command-entry area. A widget renders it and reports the
// user's changes back through the area's controller; which members matter depends on the
// control's kind (controlKind).
struct EntryControl {
    // Character positions of the selected text of an edit; start == end is the caret.
    struct TextSelection {
        int start = 0;
        int end = 0;
        bool operator==(const TextSelection&) const = default;
    };

    bool visible = true;
    bool enabled = true;
    // False when the embedding dialog has no room for the control: it keeps its state for the
    // shared routines but is never drawn.
    bool placed = true;
    std::string caption;              // labels, buttons and check boxes
    std::string text;                 // edits, and the edit part of an editable list
    std::vector<std::string> entries; // lists
    int selected = -1;                // entry of a list, -1 when none
    TextSelection selection;
    int check = 0; // 0 unchecked, 1 checked
    bool focus = false;
    std::size_t limit = 0; // most characters the user can enter; 0 for no limit

    bool shown() const { return placed && visible; }
    void show(bool on) {
        visible = on;
        enabled = on;
    }

    // The entry whose text equals `value` in any letter case, or -1.
    int findEntry(std::string_view value) const;
    // Selects an entry and shows its text; -1 selects none and keeps the text.
    void selectEntry(int index);
    // Replaces the entries, keeping the text; no entry is selected afterwards.
    void setEntries(std::vector<std::string> newEntries);
    // The selected entry's text, or empty.
    std::string selectedEntry() const;

    bool operator==(const EntryControl&) const = default;
};

} // namespace tarn
