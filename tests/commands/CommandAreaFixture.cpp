/*
 * Provides the fixture behind the command area tests: a configuration, scripted answers in place
 * of menus and dialogs, and one controller that uses them. The controller is made on first use
 * from the services as they stand then, so a test sets its switches before that. The remaining
 * helpers store a command and read it back, or collect and check the state of the optional
 * controls.
 */
#include "CommandAreaFixture.h"

namespace tarn::test {

const char* controlName(ControlId id) {
    switch (id) {
    case ControlId::CommandLabel:
        return "CommandLabel";
    case ControlId::CommandField:
        return "CommandField";
    case ControlId::StartMenuButton:
        return "StartMenuButton";
    case ControlId::CommandBrowseButton:
        return "CommandBrowseButton";
    case ControlId::CopyButton:
        return "CopyButton";
    case ControlId::PasteButton:
        return "PasteButton";
    case ControlId::ActionLabel:
        return "ActionLabel";
    case ControlId::ActionList:
        return "ActionList";
    case ControlId::HelpButton:
        return "HelpButton";
    case ControlId::FirstCheck:
        return "FirstCheck";
    case ControlId::SecondCheck:
        return "SecondCheck";
    case ControlId::ActionHelpLine:
        return "ActionHelpLine";
    case ControlId::ParameterLabel:
        return "ParameterLabel";
    case ControlId::ParameterField:
        return "ParameterField";
    case ControlId::ParameterList:
        return "ParameterList";
    case ControlId::ParameterBrowseButton:
        return "ParameterBrowseButton";
    case ControlId::SampleLine:
        return "SampleLine";
    case ControlId::MessageTextField:
        return "MessageTextField";
    case ControlId::WorkFolderLabel:
        return "WorkFolderLabel";
    case ControlId::WorkFolderField:
        return "WorkFolderField";
    case ControlId::WorkFolderBrowseButton:
        return "WorkFolderBrowseButton";
    case ControlId::MoreCommandsLabel:
        return "MoreCommandsLabel";
    case ControlId::MoreCommandsField:
        return "MoreCommandsField";
    case ControlId::MoreCommandsBrowseButton:
        return "MoreCommandsBrowseButton";
    case ControlId::WizButton:
        return "WizButton";
    }
    // Reached by a value without a case above; with no default label, compilers can warn about a
    // missing enumerator.
    return "?";
}

// Follows the texts in path down through the submenus, one level per entry, and gives the id of
// the command at the end. Among items with equal text the first one wins.
std::optional<int> menuItemId(const PopupMenu& menu, const std::vector<std::string>& path) {
    const std::vector<PopupMenu::Item>* items = &menu.items;
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        const PopupMenu::Item* found = nullptr;
        for (const PopupMenu::Item& item : *items) {
            if (item.text == path[depth]) {
                found = &item;
                break;
            }
        }
        if (found == nullptr) {
            return std::nullopt;
        }
        if (depth + 1 == path.size()) {
            // A path that stops at a submenu has no command to choose, so it gives no id.
            if (found->type != PopupMenu::Item::Type::Command) {
                return std::nullopt;
            }
            return found->id;
        }
        items = &found->items;
    }
    // Reached just for an empty path, as a longer one returns inside the loop.
    return std::nullopt;
}

CommandAreaTest::CommandAreaTest() : config(Configuration::defaults()) {}

void CommandAreaTest::addList(const std::string& name) {
    CommandList list;
    list.applySlotDefaults();
    // Set after the defaults, so that they cannot overwrite the name.
    list.fixed.set(CommandList::name, name);
    config.lists.push_back(list);
}

CommandEntryServices CommandAreaTest::services() {
    // The values are matched by position, so their order must follow the members of
    // CommandEntryServices.
    CommandEntryServices made{
        ui,
        config,
        clipboard,
        [this](const PopupMenu& menu) -> std::optional<int> {
            menusShown.push_back(menu);
            return nextAnswer(menuAnswers, "popup menu");
        },
        [this]() -> std::optional<Rect> {
            ++picks;
            return nextAnswer(pickAnswers, "window picker");
        },
        [this]() -> std::optional<std::string> {
            // Looked up when the dialog is asked for, so a test can set it after the controller
            // exists.
            if (!enterCommand) {
                ADD_FAILURE() << "unexpected Enter command dialog";
                return std::nullopt;
            }
            return enterCommand();
        },
        startMenuPick, // unset: the button falls back to the file chooser
        changeItem,
        editFolderFormat,
        recordKeystrokes,
        trayIconNames,
    };
    if (!withWindowPicker) {
        made.pickActiveWindow = nullptr;
    }
    // Runs last, so a test can replace any service set above.
    if (adjustServices) {
        adjustServices(made);
    }
    return made;
}

CommandEntryController& CommandAreaTest::controller() {
    // Later calls return the same controller, so changing withWindowPicker or adjustServices after
    // the first has no effect.
    if (!controller_) {
        controller_ = std::make_unique<CommandEntryController>(services());
    }
    return *controller_;
}

CommandRecord CommandAreaTest::reopen(const CommandRecord& record) {
    controller().open(record);
    // Starts as a copy, so fields that compose does not write keep their old values.
    CommandRecord stored = record;
    controller().compose(stored);
    return stored;
}

std::string CommandAreaTest::storedText() {
    // A blank record: just the command text is returned, whatever else store fills in.
    CommandRecord stored;
    controller().store(stored);
    return stored.commandText.str();
}

// Also checks while collecting: a hidden control must be disabled, and a shown one enabled unless
// disabledAllowed lists it.
std::set<ControlId> CommandAreaTest::shownOptionalControls() {
    std::set<ControlId> shown;
    for (ControlId id : kOptionalControls) {
        const EntryControl& c = control(id);
        if (!c.visible) {
            EXPECT_FALSE(c.enabled) << controlName(id);
        } else if (!c.enabled && !disabledAllowed.count(id)) {
            ADD_FAILURE() << controlName(id) << " is shown but disabled";
        }
        if (c.visible) {
            shown.insert(id);
        }
    }
    return shown;
}

// Reports without judging, so a test can compare the disabled controls itself.
std::set<ControlId> CommandAreaTest::shownDisabledControls() {
    std::set<ControlId> disabled;
    for (ControlId id : kOptionalControls) {
        if (control(id).visible && !control(id).enabled) {
            disabled.insert(id);
        }
    }
    return disabled;
}

} // namespace tarn::test
