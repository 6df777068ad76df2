#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "commands/CommandEntryArea.h"

namespace tarn {

// Hides and disables every optional control, then shows and enables the listed ones.
void showControls(CommandEntryArea& area, std::initializer_list<ControlId> shown);

// Merges a browse result into a control: at the selection read before the browse dialog
// opened, when the control has the focus and that selection lies in its text; appended to the
// text otherwise. The result holds at most kMaxCommandTextLength characters.
void insertAtSelection(EntryControl& control, EntryControl::TextSelection selection,
                       std::string_view text);

// Puts the further commands of `text` into the more-commands field (separator in use only).
void splitMoreCommands(CommandEntryArea& area, std::string_view text);

// The parameters with the separator and the more-commands field appended (separator in use and
// field not empty only).
std::string appendMoreCommands(const CommandEntryArea& area, std::string_view parameters);

// Takes `word` off the start of `rest` (after blanks) when it stands there as a whole word in
// any letter case, with the one blank that ends it; true when it did.
bool takeLeadingWord(std::string& rest, std::string_view word);

// Replaces the selected text of an edit, or inserts at the caret; the result is cut to `limit`.
void replaceSelection(EntryControl& control, std::string_view text, std::size_t limit);

} // namespace tarn
