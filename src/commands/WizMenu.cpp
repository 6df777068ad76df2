/*
 * Builds two popup menus from fixed tables and turns the chosen item ids back into command words.
 * An id is a base number plus a table position, so the functions that build a menu and those that
 * decode a choice must use the same table and base. showWizMenu ties them together: it shows the
 * main menu, decodes the id, puts the built-in in the command field, and for one built-in shows
 * the target menu as well. No state is kept between calls, since each menu is built anew from the
 * constant tables.
 */
#include "commands/WizMenu.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"

namespace tarn {

namespace {

using L = WizMenuEntry::Level;

// Texts as the menu shows them, the trailing blanks and the doubled blank included.
constexpr WizMenuEntry kTable[] = {
    {L::Submenu, "Bar show, hide, move to mouse, keys", "*Bar", nullptr},
    {L::SubItem, "Show or start a bar", "*Bar", "Show"},
    {L::SubItem, "Close a bar", "*Bar", "Close"},
    {L::SubItem, "Move bar temporarily to mouse cursor", "*Bar", "ToMouse"},
    {L::SubItem, "Ready bar to receive keystrokes (eg arrows)", "*Bar", "Keys"},
    {L::Item, "Disable/enable scheduler", "*Exec", "Alarms"},
    {L::Submenu, "File copy, rename, delete, randomize", "*File", nullptr},
    {L::SubItem, "Copy a file", "*File", "Copy"},
    {L::SubItem, "Delete file with optional wildcards", "*File", "Delete"},
    {L::SubItem, "Rename (move) file ", "*File", "Rename"},
    {L::SubItem, "Randomize file", "*File", "CopyRandom"},
    {L::Submenu, "Format a bar or menu", "*Format", nullptr},
    {L::SubItem, "Start a submenu", "*Format", "StartSubmenu"},
    {L::SubItem, "Make display of menu section or bar dependent on active window", "*Format",
     "Context"},
    {L::SubItem, "Start a new column in a menu ", "*Format", "NewColumn"},
    {L::SubItem, "Start a new row in a bar", "*Format", "Separator"},
    {L::Submenu, "Menu based on a a command list or a file folder", "*Menu", nullptr},
    {L::SubItem, "Show a command list as a menu", "*Menu", "Show"},
    {L::SubItem, "Show contents of a file folder as a menu", "*Menu", "Folder"},
    {L::Item, "Mute sound", "*Exec", "Mute"},
    {L::Item, "Show command line", "*Exec", "CommandLine"},
    {L::Item, "Show mouse coordinates and window size", "*Exec", "MoveSize"},
    {L::Item, "Send keystrokes  to window", "*Keys", nullptr},
    {L::Item, "Send mouse action to window", "*Mouse", nullptr},
    {L::Submenu, "Screensaver start, stop, enable, disable", "*ScreenSaver", nullptr},
    {L::SubItem, "Enable saver", "*ScreenSaver", "Enable"},
    {L::SubItem, "Disable saver", "*ScreenSaver", "Disable"},
    {L::SubItem, "Disable saver until mouse moved ", "*ScreenSaver", "TempDisable"},
    {L::SubItem, "Start saver", "*ScreenSaver", "Start"},
    {L::SubItem, "Stop saver", "*ScreenSaver", "Stop"},
    {L::Submenu, "Shutdown Tarnwick or Windows", "*Shutdown", nullptr},
    {L::SubItem, "Shutdown Tarnwick", "*Shutdown", "Tarnwick"},
    {L::SubItem, "Logoff", "*Shutdown", "Logoff"},
    {L::SubItem, "Windows ", "*Shutdown", "Windows"},
    {L::Submenu, "Virtual desktops", "*VDesk", nullptr},
    {L::SubItem, "Show all desktops to switching and drag/drop re-arrange", "*VDesk", "Arrange"},
    {L::SubItem, "Show a menu of actions", "*VDesk", "Menu"},
    {L::SubItem, "Switch to another desktop ", "*VDesk", "SwitchTo"},
    {L::SubItem, "Create new desktop from command list ", "*VDesk", "NewFromList"},
    {L::SubItem, "Replace current desktop from command list ", "*VDesk", "ReplaceByList"},
    {L::Submenu, "Window close, min, max, traymin, rollup, position", "*Window", nullptr},
    {L::SubItem, "Show (activate)", "*Window", "Show"},
    {L::SubItem, "Close", "*Window", "Close"},
    {L::SubItem, "Minimize", "*Window", "Min"},
    {L::SubItem, "Maximize ", "*Window", "Max"},
    {L::SubItem, "Size ", "*Window", "Size"},
    {L::SubItem, "Move (assign hot key/mouse)", "*Window", "Move"},
    {L::SubItem, "On Top", "*Window", "Ontop"},
    {L::SubItem, "Not on Top", "*Window", "Nottop"},
    {L::SubItem, "To Back", "*Window", "Back"},
    {L::SubItem, "To Back/Show", "*Window", "Backshow"},
    {L::SubItem, "Position", "*Window", "Position"},
    {L::SubItem, "Rollup to caption", "*Window", "Rollup"},
    {L::SubItem, "Tray Minimize", "*Window", "Traymin"},
};

// A row's id is kWizTargetFirstItemId plus its position, so rows are told apart by place and not
// by keyword: ids 1 and 4 both give "active".
struct TargetEntry {
    const char* text;
    const char* target;
};

// "Captions separated by commas" starts from "active", which the user then types over.
constexpr TargetEntry kTargets[] = {
    {"Foreground window", "active"},
    {"Window under mouse", "under"},
    {"Menu of active windows", "menu"},
    {"Captions separated by commas", "active"},
    {"Last window matched by Open (AutoRun) command list", "autorun"},
    {"Window of last active button pushed", "activebar"},
};

// Must match the built-in written in the *Window rows of kTable, or those entries would no longer
// lead to the target menu.
constexpr const char* kWindowBuiltin = "*Window";

} // namespace

// The span looks into a constant array that lasts as long as the program, so callers may keep it.
std::span<const WizMenuEntry> wizMenuTable() {
    return kTable;
}

// Turns the flat table into a two-level menu in one pass: a submenu row is appended empty and the
// sub-item rows after it are added to the last top-level entry. The order of the rows therefore
// decides the nesting, and a sub-item placed behind a plain item would end up inside a command,
// where QtPopupMenu does not show it.
PopupMenu wizMenu() {
    using Item = PopupMenu::Item;
    PopupMenu menu;
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        const WizMenuEntry& entry = kTable[i];
        Item item;
        item.text = entry.text;
        // Every row takes up an id, submenu rows too, which keeps id and table position in step.
        // Row 0 is the *Bar submenu with 1000, and its "Close a bar" in row 2 gets 1002.
        item.id = kWizFirstItemId + static_cast<int>(i);
        if (entry.level == L::Submenu) {
            item.type = Item::Type::Submenu;
            menu.items.push_back(std::move(item));
        } else if (entry.level == L::SubItem && !menu.items.empty()) {
            menu.items.back().items.push_back(std::move(item));
        } else {
            menu.items.push_back(std::move(item));
        }
    }
    return menu;
}

PopupMenu wizTargetMenu() {
    using Item = PopupMenu::Item;
    PopupMenu menu;
    Item title; // disabled, so never chosen; its id 0 names no target
    title.text = kWizTargetTitle;
    title.enabled = false;
    menu.items.push_back(title);
    Item separator;
    separator.type = Item::Type::Separator;
    menu.items.push_back(separator);
    // The six targets get the ids 1 to 6. The title and separator above are not counted, so an id
    // is not the item's position in the menu.
    for (std::size_t i = 0; i < std::size(kTargets); ++i) {
        Item item;
        item.text = kTargets[i].text;
        item.id = kWizTargetFirstItemId + static_cast<int>(i);
        menu.items.push_back(std::move(item));
    }
    return menu;
}

// Reverses the numbering of wizMenu. Id 1007 gives index 7, *File with the action Copy; id 1006 is
// the *File submenu itself and gives nothing, as it only opens further items.
std::optional<WizChoice> wizChoiceFor(int itemId) {
    const int index = itemId - kWizFirstItemId;
    // The range tests must stay ahead of the table access: they stop ids below 1000 and past the
    // last row before kTable is indexed.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kTable) ||
        kTable[index].level == L::Submenu) {
        return std::nullopt;
    }
    const WizMenuEntry& entry = kTable[index];
    WizChoice choice;
    choice.builtin = entry.builtin;
    // A std::string must not be made from a null pointer, so rows without an action leave the
    // optional unset. Id 1022, for example, yields *Keys and no action.
    if (entry.action != nullptr) {
        choice.action = entry.action;
    }
    return choice;
}

std::optional<std::string> wizTargetFor(int targetItemId) {
    const int index = targetItemId - kWizTargetFirstItemId;
    // Id 0, which the title line carries, gives index -1 and is turned away here.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kTargets)) {
        return std::nullopt;
    }
    return std::string(kTargets[index].target);
}

bool wizChoiceNeedsTarget(const WizChoice& choice) {
    return sameKeyword(choice.builtin, kWindowBuiltin);
}

std::optional<WizChoice> showWizMenu(CommandEntryArea& area) {
    const auto& show = area.services().showPopupMenu;
    if (!show) {
        return std::nullopt;
    }
    // The menu is a temporary that lives until the call returns, which is enough because the
    // service hands back the chosen id and not a pointer to an item.
    const std::optional<int> chosen = show(wizMenu());
    if (!chosen) {
        return std::nullopt;
    }
    std::optional<WizChoice> choice = wizChoiceFor(*chosen);
    if (!choice) {
        return std::nullopt;
    }
    // Happens before the target menu opens, so closing that second menu does not undo the change
    // to the field.
    area[ControlId::CommandField].text = choice->builtin;
    if (wizChoiceNeedsTarget(*choice)) {
        // Closing the target menu does not cancel the whole choice: the built-in and action are
        // still returned with target unset. Callers must expect a *Window choice without a target.
        if (const std::optional<int> target = show(wizTargetMenu())) {
            choice->target = wizTargetFor(*target);
        }
    }
    return choice;
}

} // namespace tarn
