#pragma once

#include <optional>
#include <span>
#include <string>

#include "commands/PopupMenu.h"
#include "commands/WizChoice.h"

namespace tarn {

class CommandEntryArea;

// One row of the Wiz menu. A top-level entry is an item of its own or opens a submenu of the
// sub-items that follow it. Item ids are kWizFirstItemId plus the row's position.
struct WizMenuEntry {
    enum class Level { Item, Submenu, SubItem };
    Level level;
    const char* text;
    const char* builtin;
    const char* action; // nullptr: the entry selects no action
};

inline constexpr int kWizFirstItemId = 1000;
inline constexpr int kWizTargetFirstItemId = 1;
inline constexpr const char* kWizTargetTitle = "Select target window";

std::span<const WizMenuEntry> wizMenuTable();

// The menu the Wiz button shows.
PopupMenu wizMenu();
// The menu of target windows that follows a *Window entry.
PopupMenu wizTargetMenu();

// The built-in and action of the Wiz menu item with that id; nothing for an unknown id.
std::optional<WizChoice> wizChoiceFor(int itemId);
// The target keyword of a target menu item; nothing for an unknown id.
std::optional<std::string> wizTargetFor(int targetItemId);
// Whether an entry for that built-in asks for a target window next.
bool wizChoiceNeedsTarget(const WizChoice& choice);

// Shows the Wiz menu (and for *Window the target menu) through the area's popup service. On a
// choice the command field gets the built-in name; returns the choice, nothing when cancelled.
std::optional<WizChoice> showWizMenu(CommandEntryArea& area);

} // namespace tarn
