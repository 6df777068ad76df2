#pragma once

#include <optional>

#include "commands/CommandEntryServices.h"

class QWidget;

namespace tarn {

// The window-system side of a command-entry area in a Qt dialog.
class QtCommandEntryServices {
public:
    // Popup menus at the mouse position, the "Enter command" dialog for the more-commands
    // button (registered with `platform` while it is open, when there is one), and the window
    // picker, which is not available yet. The references must outlive every area that uses
    // the services; `parent` may go away before.
    static CommandEntryServices make(UserInterface& ui, const Configuration& config,
                                     CommandRecord& clipboard, Platform* platform, QWidget* parent);
};

} // namespace tarn
