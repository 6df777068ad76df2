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

// For a built-in whose parameters are all in one control: when the user has typed into the
// command field, takes the words typed there after the name off `command` (the field's text)
// and returns them in front of `parameters`, one blank between (at most kMaxCommandTextLength
// characters); otherwise returns `parameters`. A name holds no blank, so those words would
// else be stored as part of the program, behind a parameter mark, and be lost to the
// parameters. A command loaded from a record is stored as it was read; a quoted field is left
// as it is.
std::string takeWordsAfterName(const CommandEntryArea& area, std::string& command,
                               std::string_view parameters);

// Takes `word` off the start of `rest` (after blanks) when it stands there as a whole word in
// any letter case, with the one blank that ends it; true when it did.
bool takeLeadingWord(std::string& rest, std::string_view word);

// Replaces the selected text of an edit, or inserts at the caret; the result is cut to `limit`.
void replaceSelection(EntryControl& control, std::string_view text, std::size_t limit);

} // namespace tarn
