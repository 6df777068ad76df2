#pragma once

#include <span>

#include "commands/CActionBuilder.h"

namespace tarn {

// *TrayIcon: simulated clicks on the tray icon of another program, named by an entry of the
// captured tray icons. Every action takes the entry's name.
class CTrayIconBuilder : public CActionBuilder {
public:
    static constexpr const char* kIconPrompt = "Select tray icon.  Use button to add or delete";

    CTrayIconBuilder();

    static std::span<const Action> trayIconActions();

protected:
    void arrangeControls(CommandEntryArea& area) override;
};

} // namespace tarn
