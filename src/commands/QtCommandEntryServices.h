#pragma once

#include <optional>
#include <string>

#include "commands/CommandEntryDialogs.h"
#include "commands/CommandEntryServices.h"

class QWidget;

namespace tarn {

// The window-system side of a command-entry area in a Qt dialog.
class QtCommandEntryServices {
public:
    // Popup menus at the mouse position, the "Enter command" dialog for the more-commands
    // button (registered with `platform` while it is open, when there is one), the "*Menu
    // Folder format" dialog, the window picker over the platform's desktop windows, and the
    // `dialogs` of other folders: "Item change" (its colour chooser keeps its custom colours in
    // `config`), the keystroke recorder (the utility's hot keys off through `platform` while
    // it is open) and the Start-menu pick.
    // With a platform and the info file beside the configuration (`trayInfoFile`), the tray
    // icon capture: the names of that file, the library through `platform`, a timer, the
    // "Enter information" dialog. The references must outlive every area that uses the
    // services; `parent` may go away before.
    static CommandEntryServices make(UserInterface& ui, Configuration& config,
                                     CommandRecord& clipboard, Platform* platform, QWidget* parent,
                                     const std::string& trayInfoFile,
                                     const CommandEntryDialogs& dialogs);
};

} // namespace tarn
