#pragma once

#include "commands/CommandEntryDialogs.h"

namespace tarn {

// The real "Item change" and "Record Keystrokes" dialogs and the Start menu as column menus,
// for the command-entry areas of the editor's dialogs.
CommandEntryDialogs qtCommandEntryDialogs();

} // namespace tarn
