#include "CommandAreaFixture.h"

#include "commands/CommandSyntax.h"

#include "commands/WizMenu.h"

namespace tarn {
namespace {

using C = ControlId;

// path lists the texts to follow from the top menu down: one element is a top-level entry, two
// reach into a submenu. The second value of choice is nullopt for a built-in that gets no action
// from the menu, such as *Keys.
struct WizCase {
    const char* name;
    std::vector<std::string> path;
    WizChoice choice;
};

class WizMenuChoiceTest : public ::testing::TestWithParam<WizCase> {};

TEST_P(WizMenuChoiceTest, EntryGivesItsBuiltinAndAction) {
    const WizCase& c = GetParam();
    const std::optional<int> id = test::menuItemId(wizMenu(), c.path);
    // A path that matches no entry must end the test here, because the next line dereferences the
    // id.
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(wizChoiceFor(*id), c.choice);
}

// The paths are looked up by text in the menu that wizMenu() builds, so odd spacing, such as the
// two blanks in "Send keystrokes  to window", is part of the key and should change only together
// with the menu.
const WizCase kWizCases[] = {
    {"BarShow", {"Bar show, hide, move to mouse, keys", "Show or start a bar"}, {"*Bar", "Show"}},
    {"BarKeys",
     {"Bar show, hide, move to mouse, keys", "Ready bar to receive keystrokes (eg arrows)"},
     {"*Bar", "Keys"}},
    {"Scheduler", {"Disable/enable scheduler"}, {"*Exec", "Alarms"}},
    {"FileRename",
     {"File copy, rename, delete, randomize", "Rename (move) file "},
     {"*File", "Rename"}},
    {"FileRandomize",
     {"File copy, rename, delete, randomize", "Randomize file"},
     {"*File", "CopyRandom"}},
    {"FormatColumn",
     {"Format a bar or menu", "Start a new column in a menu "},
     {"*Format", "NewColumn"}},
    {"FormatRow", {"Format a bar or menu", "Start a new row in a bar"}, {"*Format", "Separator"}},
    {"MenuFolder",
     {"Menu based on a a command list or a file folder",
      "Show contents of a file folder as a menu"},
     {"*Menu", "Folder"}},
    {"Mute", {"Mute sound"}, {"*Exec", "Mute"}},
    {"CommandLine", {"Show command line"}, {"*Exec", "CommandLine"}},
    {"MoveSize", {"Show mouse coordinates and window size"}, {"*Exec", "MoveSize"}},
    {"Keys", {"Send keystrokes  to window"}, {"*Keys", std::nullopt}},
    {"Mouse", {"Send mouse action to window"}, {"*Mouse", std::nullopt}},
    {"SaverTempDisable",
     {"Screensaver start, stop, enable, disable", "Disable saver until mouse moved "},
     {"*ScreenSaver", "TempDisable"}},
    {"ShutdownWindows", {"Shutdown Tarnwick or Windows", "Windows "}, {"*Shutdown", "Windows"}},
    {"VDeskMenu", {"Virtual desktops", "Show a menu of actions"}, {"*VDesk", "Menu"}},
    {"VDeskReplace",
     {"Virtual desktops", "Replace current desktop from command list "},
     {"*VDesk", "ReplaceByList"}},
    {"WindowMax",
     {"Window close, min, max, traymin, rollup, position", "Maximize "},
     {"*Window", "Max"}},
    {"WindowOnTop",
     {"Window close, min, max, traymin, rollup, position", "On Top"},
     {"*Window", "Ontop"}},
    {"WindowTrayMin",
     {"Window close, min, max, traymin, rollup, position", "Tray Minimize"},
     {"*Window", "Traymin"}},
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
// name once, so the name field of a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Wiz, WizMenuChoiceTest, ::testing::ValuesIn(kWizCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WizMenuTest, SubmenusAreNotChoicesAndUnknownIdsGiveNothing) {
    const PopupMenu menu = wizMenu();
    // Asserted rather than expected, since the lines below index into items and would run past the
    // end of an empty menu.
    ASSERT_EQ(menu.items.size(), 14u);
    EXPECT_EQ(menu.items[0].type, PopupMenu::Item::Type::Submenu);
    EXPECT_EQ(wizChoiceFor(menu.items[0].id), std::nullopt);
    // Ids just below the range and far above it must give an empty result instead of reading
    // outside the table.
    EXPECT_EQ(wizChoiceFor(kWizFirstItemId - 1), std::nullopt);
    EXPECT_EQ(wizChoiceFor(kWizFirstItemId + 1000), std::nullopt);
    // The first entry inside the first submenu is one past kWizFirstItemId, not equal to it, so
    // the numbering does not begin with the first selectable entry.
    EXPECT_EQ(menu.items[0].items.front().id, kWizFirstItemId + 1);
}

TEST(WizMenuTest, TargetMenuGivesTheTargetKeywords) {
    const PopupMenu menu = wizTargetMenu();
    ASSERT_GE(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].text, "Select target window");
    EXPECT_FALSE(menu.items[0].enabled);
    EXPECT_EQ(menu.items[1].type, PopupMenu::Item::Type::Separator);

    // Two texts share the keyword "active": the captions entry only supplies a starting value that
    // the user then edits. The lookup therefore goes from text to id to keyword and cannot be run
    // backwards.
    const std::pair<const char*, const char*> targets[] = {
        {"Foreground window", "active"},
        {"Window under mouse", "under"},
        {"Menu of active windows", "menu"},
        {"Captions separated by commas", "active"},
        {"Last window matched by Open (AutoRun) command list", "autorun"},
        {"Window of last active button pushed", "activebar"},
    };
    // The heading and the separator come before the targets, so the six pairs here mean eight
    // items. A target added to the menu fails this line until it is added to the table too.
    EXPECT_EQ(menu.items.size(), 2 + std::size(targets));
    for (const auto& [text, target] : targets) {
        const std::optional<int> id = test::menuItemId(menu, {text});
        ASSERT_TRUE(id.has_value()) << text;
        EXPECT_EQ(wizTargetFor(*id), std::optional<std::string>(target)) << text;
    }
    EXPECT_EQ(wizTargetFor(menu.items[0].id), std::nullopt);
}

// The dialog's reaction to a choice, through the popup seam.
class WizButtonTest : public test::CommandAreaTest {
protected:
    // Queues the id of the entry at path as the answer to a coming popup. The id comes from a
    // separately built menu, which works because the builders number their entries the same way on
    // each call. A failed ASSERT leaves only this helper, so the calling test goes on with one
    // answer too few.
    void answer(const PopupMenu& menu, const std::vector<std::string>& path) {
        const std::optional<int> id = test::menuItemId(menu, path);
        ASSERT_TRUE(id.has_value());
        menuAnswers.push_back(id);
    }
    const std::string kWindowMenu = "Window close, min, max, traymin, rollup, position";
};

// Follows one press of the button through both popups: the first answer sets built-in and action,
// the second the parameter. Together they give "*Window", "Close!" and "under".
TEST_F(WizButtonTest, WindowEntryWithATargetComposesTheCommand) {
    controller().open(CommandRecord::empty());
    answer(wizMenu(), {kWindowMenu, "Close"});
    answer(wizTargetMenu(), {"Window under mouse"});
    controller().wizButton();
    EXPECT_EQ(menusShown.size(), 2u);
    EXPECT_EQ(control(C::CommandField).text, "*Window");
    EXPECT_EQ(control(C::ActionHelpLine).caption, "Closes window.");
    EXPECT_EQ(control(C::SampleLine).caption, "Selects the window under the mouse.  ");
    // The empty command left "Switch to if active" unchecked: no error message.
    EXPECT_EQ(storedText(), "*Window Close! under");
}

// Covers both outcomes of the target menu. First "Captions separated by commas" replaces the old
// parameter "Notepad" with "active". Then the list is edited to "Word" and the target menu is
// cancelled: the new action Position still takes effect, but "Word" stays. The stored text has no
// "!" here, unlike the test above, which starts from an empty command.
TEST_F(WizButtonTest, CaptionsEntryStartsFromActiveAndACancelledTargetKeepsTheList) {
    controller().open(command("*Window Close Notepad"));
    answer(wizMenu(), {kWindowMenu, "Minimize"});
    answer(wizTargetMenu(), {"Captions separated by commas"});
    controller().wizButton();
    EXPECT_EQ(control(C::ParameterList).text, "active");
    EXPECT_EQ(storedText(), "*Window Min active");

    controller().textEdited(C::ParameterList, "Word");
    answer(wizMenu(), {kWindowMenu, "Position"});
    menuAnswers.push_back(std::nullopt);
    controller().wizButton();
    EXPECT_EQ(control(C::ActionList).selectedEntry(), "Position");
    EXPECT_TRUE(control(C::ParameterBrowseButton).visible);
    EXPECT_EQ(storedText(), "*Window Position Word");
}

// Runs three choices in a row on one open dialog, so each has to replace the builder and the
// parameters that the previous one left.
TEST_F(WizButtonTest, ActionsOfOtherBuiltins) {
    controller().open(command("notepad.exe"));
    answer(wizMenu(), {"Virtual desktops", "Show a menu of actions"});
    controller().wizButton();
    EXPECT_EQ(menusShown.size(), 1u); // no target menu
    EXPECT_EQ(control(C::ActionList).selectedEntry(), "Menu");
    EXPECT_EQ(control(C::ActionHelpLine).caption, "Show menu of virtual desktop options.");
    EXPECT_EQ(storedText(), "*VDesk Menu");

    answer(wizMenu(), {"Disable/enable scheduler"});
    controller().wizButton();
    EXPECT_EQ(control(C::ParameterLabel).caption, "Enter on, off, or reverse");
    controller().textEdited(C::ParameterField, "off");
    // The typed parameter follows the action that the menu chose, which gives "*Exec", "Alarms"
    // and "off".
    EXPECT_EQ(storedText(), "*Exec Alarms off");

    answer(wizMenu(), {"Send keystrokes  to window"});
    controller().wizButton();
    EXPECT_EQ(control(C::CommandField).text, "*Keys");
    EXPECT_EQ(control(C::HelpButton).caption, "*Keys Help");
}

// Every entry of the menu reaches its builder, and the stored command starts with the built-in
// and the entry's action.
TEST_F(WizButtonTest, EveryEntrySelectsItsActionInItsBuilder) {
    // The dialog is opened once and stays open, so each entry is applied on top of whatever the
    // previous one left behind.
    controller().open(command("notepad.exe"));
    for (const WizMenuEntry& entry : wizMenuTable()) {
        if (entry.level == WizMenuEntry::Level::Submenu) {
            continue;
        }
        // Only the built-in is set at first; action stays nullopt unless the table supplies one,
        // because a null pointer must not be turned into a string.
        WizChoice choice{entry.builtin};
        if (entry.action != nullptr) {
            choice.action = entry.action;
        }
        controller().applyWizChoice(choice);
        EXPECT_EQ(controller().builder()->kind(), lookupCommandKind(entry.builtin)) << entry.text;
        const std::string stored = storedText();
        if (entry.action != nullptr) {
            EXPECT_EQ(control(C::ActionList).selectedEntry(), entry.action) << entry.text;
            // Only the start is compared, since a builder may add parameters after the action. For
            // an entry without an action the whole stored text must equal the built-in.
            const std::string start = std::string(entry.builtin) + " " + entry.action;
            EXPECT_EQ(stored.substr(0, start.size()), start) << entry.text;
        } else {
            EXPECT_EQ(stored, entry.builtin) << entry.text;
        }
    }
}

TEST_F(WizButtonTest, CancelledMenuChangesNothing) {
    controller().open(command("notepad.exe a.txt"));
    const CommandBuilder* before = controller().builder();
    menuAnswers.push_back(std::nullopt);
    controller().wizButton();
    EXPECT_EQ(controller().builder(), before);
    EXPECT_EQ(storedText(), "notepad.exe a.txt");
}

} // namespace
} // namespace tarn
