#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandEntryController.h"
#include "commands/ControlId.h"
#include "commands/PopupMenu.h"
#include "config/Configuration.h"
#include "support/ScriptedUserInterface.h"

namespace tarn::test {

const char* controlName(ControlId id);

// The id of the menu item reached by following the item texts, submenus first.
std::optional<int> menuItemId(const PopupMenu& menu, const std::vector<std::string>& path);

// An area with a live configuration, a scripted user, a command clipboard and scripted answers
// for the window-system seams (popup menus, the window picker, the "Enter command" dialog).
class CommandAreaTest : public ::testing::Test {
protected:
    CommandAreaTest();

    void setSeparator(char separator) {
        config.global.set(GlobalSettings::commandSeparator, separator);
    }
    void addList(const std::string& name);

    CommandEntryServices services();
    // Created on first use, so that a test can set up the configuration first.
    CommandEntryController& controller();
    CommandEntryArea& area() { return controller().area(); }
    EntryControl& control(ControlId id) { return area()[id]; }

    static CommandRecord command(const std::string& text) {
        CommandRecord record;
        record.commandText = text;
        return record;
    }
    // Opens the record and writes it back into a copy of it as the builder composes it (what
    // OK stores once the user has changed anything).
    CommandRecord reopen(const CommandRecord& record);
    std::string storedText();

    // The optional controls that are shown; fails when a hidden control is enabled, or a shown
    // one disabled that is not in disabledAllowed.
    std::set<ControlId> shownOptionalControls();
    std::set<ControlId> disabledAllowed;
    // The optional controls that are shown but disabled.
    std::set<ControlId> shownDisabledControls();

    Configuration config;
    ScriptedUserInterface ui;
    CommandRecord clipboard;

    std::deque<std::optional<int>> menuAnswers; // nullopt: the menu was cancelled
    std::vector<PopupMenu> menusShown;
    std::deque<std::optional<Rect>> pickAnswers;
    bool withWindowPicker = true; // false: the services have no window picker
    int picks = 0;
    // What the "Enter command" seam does; unset fails the test when it is asked.
    std::function<std::optional<std::string>()> enterCommand;
    // What the Start-menu folder menus give; unset, the button offers the file chooser.
    std::function<std::optional<FolderMenuChoice>()> startMenuPick;
    // The further seams, unset unless a test sets them before the controller is made.
    std::function<std::optional<std::string>(const std::string&, std::size_t)> changeItem;
    std::function<std::optional<std::string>(const std::string&)> editFolderFormat;
    std::function<std::optional<std::string>()> recordKeystrokes;
    std::function<std::vector<std::string>()> trayIconNames;
    // Changes the services last, before the controller is made.
    std::function<void(CommandEntryServices&)> adjustServices;

private:
    std::unique_ptr<CommandEntryController> controller_;
};

} // namespace tarn::test

namespace tarn {
inline std::ostream& operator<<(std::ostream& out, ControlId id) {
    return out << test::controlName(id);
}
} // namespace tarn
