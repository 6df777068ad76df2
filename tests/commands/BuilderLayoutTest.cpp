/*
 * Checks which optional controls the command area shows for a command, with which captions, and
 * which of them are enabled. Each test opens a command text on the fixture's controller and reads
 * the state of the controls back by ControlId. A table covers the builders one command at a time,
 * further tests walk the whole action lists of *Window and *VDesk, and the last group opens the
 * same texts under several separators. The separator must be set before the command is opened.
 */
#include "CommandAreaFixture.h"

#include <utility>

namespace tarn {
namespace {

using C = ControlId;

struct LayoutCase {
    const char* name;
    std::string text;
    // The complete set: a control that is shown but not listed fails the row just as a listed one
    // that is missing does.
    std::set<ControlId> shown;
    // Only the captions named here are compared. HelpButton may appear although it is in none of
    // the shown sets.
    std::vector<std::pair<ControlId, std::string>> captions;
    // A control listed here has to be in shown as well, since it is visible. Only the *TrayIcon
    // and *Message rows fill it, both with ParameterBrowseButton.
    std::set<ControlId> shownDisabled = {};
};

class BuilderLayoutTest : public test::CommandAreaTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

// Opens the row's command once and makes all checks on that single state. They are EXPECT checks,
// so a wrong set does not hide a wrong caption in the same row.
TEST_P(BuilderLayoutTest, ShowsExactlyItsControls) {
    const LayoutCase& c = GetParam();
    controller().open(command(c.text));
    disabledAllowed = c.shownDisabled;
    EXPECT_EQ(shownOptionalControls(), c.shown);
    // Compared as a set of its own: if the *TrayIcon button became enabled, the set of shown
    // controls would still be right and only this check would notice.
    EXPECT_EQ(shownDisabledControls(), c.shownDisabled);
    for (const auto& [id, caption] : c.captions) {
        EXPECT_EQ(control(id).caption, caption) << id;
    }
    // With the default separator the further commands can always be entered.
    EXPECT_TRUE(control(C::MoreCommandsField).enabled);
    EXPECT_TRUE(control(C::MoreCommandsBrowseButton).enabled);
}

// What *Window shows for its actions apart from Position, which adds ParameterBrowseButton to
// these seven.
const std::set<ControlId> kWindowControls = {C::ParameterList,  C::ActionLabel, C::ActionList,
                                             C::ActionHelpLine, C::SampleLine,  C::ParameterLabel,
                                             C::SecondCheck};
const std::set<ControlId> kVDeskWithParameter = {C::ParameterList, C::ActionLabel, C::ActionList,
                                                 C::ActionHelpLine, C::ParameterLabel};
const std::set<ControlId> kVDeskWithout = {C::ActionLabel, C::ActionList, C::ActionHelpLine};

const std::set<ControlId> kActionOnly = {C::ActionLabel, C::ActionList, C::ActionHelpLine};
// Here the parameter comes from a list, in kFieldWithAction from a plain field; the two sets
// differ in that one control.
const std::set<ControlId> kListWithAction = {C::ParameterList, C::ActionLabel, C::ActionList,
                                             C::ActionHelpLine, C::ParameterLabel};
const std::set<ControlId> kFieldWithAction = {C::ParameterField, C::ActionLabel, C::ActionList,
                                              C::ActionHelpLine, C::ParameterLabel};

// Takes the set by value and returns the changed copy, so the shared constants stay as they are
// and calls can be nested. For example, with(with(kActionOnly, C::FirstCheck), C::SecondCheck)
// gives the five controls of *Shutdown Windows, while kActionOnly still holds three.
std::set<ControlId> with(std::set<ControlId> set, ControlId id) {
    set.insert(id);
    return set;
}

// Captions are expected letter for letter, including double blanks and the blank that ends the
// Minmemory description. HelpButton repeats the command's name as typed, so "*window Position"
// expects "*window Help" with a small w, and a plain program expects "Command Help". The table
// must stay below the set constants: such objects are initialised in the order of their
// definitions, and a row must not copy a set that is not yet constructed.
const LayoutCase kLayoutCases[] = {
    {"Program",
     "notepad.exe",
     {C::ParameterField, C::WorkFolderField, C::ActionLabel, C::ActionList, C::FirstCheck,
      C::SecondCheck, C::ParameterLabel, C::WorkFolderLabel, C::ParameterBrowseButton,
      C::WorkFolderBrowseButton},
     {{C::ActionLabel, "Show at start:"},
      {C::FirstCheck, "Top most"},
      {C::SecondCheck, "Switch to if active"},
      {C::ParameterLabel, "Command parameters"},
      {C::WorkFolderLabel, "Initial folder"},
      {C::HelpButton, "Command Help"}}},
    {"WindowClose",
     "*Window Close under",
     kWindowControls,
     {{C::ActionLabel, "Window control action:"},
      {C::SecondCheck, "Error if no such window"},
      {C::ParameterLabel, "Select target window or enter captions separated by commas."},
      {C::ActionHelpLine, "Closes window."},
      {C::HelpButton, "*Window Help"}}},
    {"WindowPositionHasTheBrowseButton",
     "*window Position 1 2 3 4 active",
     with(kWindowControls, C::ParameterBrowseButton),
     {{C::ActionHelpLine,
       "Position window; type left top width height before target or use button."},
      {C::HelpButton, "*window Help"}}},
    {"WindowDescriptionKeepsItsTrailingBlank",
     "*Window Minmemory active",
     kWindowControls,
     {{C::ActionHelpLine, "Setting memory working set (NT only). "}}},
    {"Wait",
     "*Wait ready",
     {C::ParameterList, C::ParameterLabel, C::ParameterBrowseButton},
     {{C::ParameterLabel, "Select wait option.  Overtype caption_list or vdeskname."},
      {C::HelpButton, "*Wait Help"}}},
    {"VDeskWithoutParameter",
     "*VDesk Arrange",
     kVDeskWithout,
     {{C::ActionLabel, "VDesk action:"},
      {C::ActionHelpLine, "Show all 9 desktops for rearrange and switch."},
      {C::HelpButton, "*VDesk Help"}}},
    {"VDeskReload",
     "*VDesk Reload",
     kVDeskWithout,
     {{C::ActionHelpLine, "Clear desktop and reload from command list of same name."}}},
    {"VDeskSwitchTo",
     "*VDesk SwitchTo Work",
     kVDeskWithParameter,
     {{C::ActionHelpLine, "Switch to desktop"},
      {C::ParameterLabel, "Set to name of virtual desktop to switch to."}}},
    {"VDeskNew",
     "*VDesk New Games",
     kVDeskWithParameter,
     {{C::ActionHelpLine, "Create new desktop"}, {C::ParameterLabel, "Enter new desktop name."}}},
    {"VDeskNewFromList",
     "*VDesk NewFromList Main",
     kVDeskWithParameter,
     {{C::ActionHelpLine, "Create new desktop and initialize contents by running command list"},
      {C::ParameterLabel, "Select command list to initialize virtual desktop."}}},
    {"VDeskReplaceByList",
     "*VDesk ReplaceByList Main",
     kVDeskWithParameter,
     {{C::ActionHelpLine, "Close current desktop and replace contents by running command list"},
      {C::ParameterLabel, "Select command list to initialize virtual desktop."}}},
    {"Bar",
     "*Bar Show Main",
     kListWithAction,
     {{C::ActionLabel, "Bar action:"},
      {C::ParameterLabel, "Command list to use for bar:"},
      {C::ActionHelpLine, "Show the bar."},
      {C::HelpButton, "*Bar Help"}}},
    {"MenuShow",
     "*Menu Show Main",
     with(with(with(kListWithAction, C::WorkFolderField), C::WorkFolderLabel),
          C::WorkFolderBrowseButton),
     {{C::ActionLabel, "Menu action:"},
      {C::ParameterLabel, "Select command list to show as menu."},
      {C::WorkFolderLabel,
       "Leave blank or use button to position; replace x, y, left, top with numbers."}}},
    {"MenuFolder",
     "*Menu Folder Desktop",
     with(with(with(with(kListWithAction, C::WorkFolderField), C::WorkFolderLabel),
               C::WorkFolderBrowseButton),
          C::ParameterBrowseButton),
     {{C::ParameterLabel, "Enter folders separated by comma.  Use dropdown or button to select."},
      {C::WorkFolderLabel, "Enter format keywords or use button to enter with a dialog."}}},
    {"MenuStartMenu",
     "*Menu StartMenu",
     kActionOnly,
     {{C::ActionHelpLine, "Show Windows start menu."}}},
    {"FormatSeparator",
     "*Format Separator",
     kActionOnly,
     {{C::ActionLabel, "Format command:"},
      {C::ActionHelpLine, "Insert separator in menu or new row in bar."}}},
    {"FormatContext",
     "*Format Context Word",
     kFieldWithAction,
     {{C::ParameterLabel, "Enter one or more captions separated by commas with wildcards"}}},
    {"FormatItem",
     "*Format Item hide 1",
     with(kFieldWithAction, C::ParameterBrowseButton),
     {{C::ParameterLabel, "Enter format keywords or use button to select from dialog"}}},
    {"ScriptIf",
     "*Script If alt",
     kListWithAction,
     {{C::ActionLabel, "Script action::"},
      {C::ParameterLabel, "Select if command.  Overtype number, caption_list, or vdeskname."}}},
    {"ScriptQuit", "*Script Quit", kActionOnly, {{C::ActionHelpLine, "Exit script."}}},
    {"TimerStart",
     "*Timer Start a",
     with(kFieldWithAction, C::SampleLine),
     {{C::ActionLabel, "Timer action:"},
      {C::ParameterLabel, "Enter timer letter (a-z) or set of letters (no spaces)."},
      {C::SampleLine, ""}}},
    {"TimerSet",
     "*Timer Set +a 0 0 0",
     with(kFieldWithAction, C::SampleLine),
     {{C::ParameterLabel,
       "Enter + (start), - ( stop) or blank, timer letter, hours minutes seconds."},
      {C::SampleLine, "Samples: +a 0 0 0 (start a at 0)  q 1 5 0 (set q to 1 hour, 5 minutes)."}}},
    {"ClipMenu",
     "*Clip Menu",
     with(kFieldWithAction, C::ParameterBrowseButton),
     {{C::ActionLabel, "Clip action:"},
      {C::ParameterLabel, "Enter folder to display, \"captured\", or leave blank for all"}}},
    {"ClipTime", "*Clip Time", kActionOnly, {{C::ActionHelpLine, "Copy time to clipboard."}}},
    {"FileDelete",
     "*File Delete folder x",
     with(
         with(with(with(kFieldWithAction, C::ParameterBrowseButton), C::SampleLine), C::FirstCheck),
         C::SecondCheck),
     {{C::ActionLabel, "File action:"},
      {C::FirstCheck, "Confirm"},
      {C::SecondCheck, "Include folders"},
      {C::ParameterLabel, "Enter file to file to delete.  Use wildcards if desired."},
      {C::SampleLine, "Sample:  c:\\temp\\*.*"}}},
    {"FileCopy",
     "*File Copy a b",
     with(with(kFieldWithAction, C::ParameterBrowseButton), C::SampleLine),
     {{C::SampleLine, "Sample:  \"c:\\path blank\\src.txt\" c:\\noblank\\dest.txt"}}},
    {"ExecBrowseRun",
     "*Exec BrowseRun",
     with(kFieldWithAction, C::ParameterBrowseButton),
     {{C::ActionLabel, "Action:"},
      {C::ParameterLabel, "Enter starting folder or leave blank for default"}}},
    {"ExecVolume",
     "*Exec Volume 3",
     kFieldWithAction,
     {{C::ParameterLabel, "Enter number between 0 and 15"}}},
    {"ExecMute",
     "*Exec Mute",
     kActionOnly,
     {{C::ActionHelpLine, "Mute sound when executed; remove mute on next execution"}}},
    {"DesktopSaveIcons",
     "*Desktop SaveIcons a.iconpos",
     with(kFieldWithAction, C::ParameterBrowseButton),
     {{C::ActionLabel, "Desktop action:"}, {C::ParameterLabel, "Enter file to save/restore from"}}},
    {"DesktopHideIcons", "*Desktop HideIcons", kActionOnly, {{C::HelpButton, "*Desktop Help"}}},
    {"WallpaperChange",
     "*Wallpaper Change",
     with(kActionOnly, C::SecondCheck),
     {{C::ActionLabel, "Background action:"}, {C::SecondCheck, "Random parent folder"}}},
    {"WallpaperStyle",
     "*Wallpaper Style tile",
     with(kFieldWithAction, C::ParameterBrowseButton),
     {{C::ParameterLabel, "Enter center, tile, or stretch"}}},
    {"ScreenSaverChangeTo",
     "*ScreenSaver ChangeTo x.scr",
     with(kFieldWithAction, C::ParameterBrowseButton),
     {{C::ActionLabel, "Saver action:"},
      {C::ParameterLabel, "Enter screen saver file name or use button to browse."}}},
    {"ScreenSaverTimeout",
     "*ScreenSaver ChangeTimeout 5",
     kFieldWithAction,
     {{C::ParameterLabel, "Enter new timeout in minutes."}}},
    {"ScreenSaverStart", "*ScreenSaver Start", kActionOnly, {}},
    {"ShutdownWindows",
     "*Shutdown Windows",
     with(with(kActionOnly, C::FirstCheck), C::SecondCheck),
     {{C::ActionLabel, "Shutdown action:"},
      {C::FirstCheck, "Confirm"},
      {C::SecondCheck, "Force all programs to quit"}}},
    {"ShutdownDialog", "*Shutdown Dialog", with(kActionOnly, C::FirstCheck), {}},
    {"ShutdownTarnwick", "*Shutdown Tarnwick", with(kActionOnly, C::FirstCheck), {}},
    {"TrayIconHasADisabledButton",
     "*TrayIcon Left Volume",
     with(kListWithAction, C::ParameterBrowseButton),
     {{C::ActionLabel, "Tray icon action:"},
      {C::ParameterLabel, "Select tray icon.  Use button to add or delete"}},
     {C::ParameterBrowseButton}},
    {"Keys",
     "*Keys abc",
     {C::ParameterField, C::ParameterLabel, C::ParameterBrowseButton},
     {{C::ParameterLabel, "Enter keys to send. Use button to select or record keys."},
      {C::HelpButton, "*Keys Help"}}},
    {"Mouse",
     "*mouse LeftClick",
     {C::ParameterField, C::ParameterLabel, C::ParameterBrowseButton},
     {{C::ParameterLabel,
       "Enter actions.  Use button to select. Replace x, y, left, right with numbers."},
      {C::HelpButton, "*mouse Help"}}},
    {"MessageHasItsTextAndOnTop",
     "*Message 5",
     {C::ParameterField, C::ParameterLabel, C::ParameterBrowseButton, C::FirstCheck,
      C::MessageTextField, C::SampleLine},
     {{C::ParameterLabel, "Enter n to autoclose after n seconds else leave blank."},
      {C::FirstCheck, "On top"},
      {C::SampleLine, "Enter message te&xt."},
      {C::HelpButton, "*Message Help"}},
     {C::ParameterBrowseButton}},
    {"Configure",
     "*Configure Media",
     {C::ActionLabel, C::ActionList},
     {{C::ActionLabel, "Initial configuration tab:"}, {C::HelpButton, "*Configure Help"}}},
};

// The row's name becomes the end of the test's name, so it has to be non-empty, unique in the
// table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Builders, BuilderLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every action of *Window and *VDesk, chosen in the list: the arrangement and the help line.
class ActionArrangementTest : public test::CommandAreaTest {};

// Opens one command and then walks the whole action list, so each arrangement starts from the one
// the previous action left. A browse button that stayed visible after Position would fail at the
// next action.
TEST_F(ActionArrangementTest, WindowShowsTheBrowseButtonForPositionOnly) {
    controller().open(command("*Window Close under"));
    const std::vector<std::string> actions = control(C::ActionList).entries;
    // An ASSERT, because with an empty list the loop would check nothing and the test would still
    // pass. Adding or removing a *Window action means changing this count.
    ASSERT_EQ(actions.size(), 20u);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        controller().actionChosen(static_cast<int>(i));
        const bool position = actions[i] == "Position";
        EXPECT_EQ(shownOptionalControls(),
                  position ? with(kWindowControls, C::ParameterBrowseButton) : kWindowControls)
            << actions[i];
        // The wording is compared for a few actions in kLayoutCases; here it is enough that no
        // action leaves the line reading "Action help".
        EXPECT_NE(control(C::ActionHelpLine).caption, "Action help") << actions[i];
    }
}

// The same walk as for *Window, but here the parameter list and its label have to come and go as
// the loop passes between actions with and without a parameter.
TEST_F(ActionArrangementTest, VDeskShowsTheListForTheFourActionsWithAParameter) {
    const std::set<std::string> withParameter = {"SwitchTo", "New", "NewFromList", "ReplaceByList"};
    controller().open(command("*VDesk Arrange"));
    const std::vector<std::string> actions = control(C::ActionList).entries;
    ASSERT_EQ(actions.size(), 14u);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        controller().actionChosen(static_cast<int>(i));
        // For a set, count gives 1 or 0, which picks five controls for New and three for Arrange.
        EXPECT_EQ(shownOptionalControls(),
                  withParameter.count(actions[i]) ? kVDeskWithParameter : kVDeskWithout)
            << actions[i];
    }
}

// Highlighting and choosing are separate events: the first updates the help line, and the second
// is what brings up the button.
TEST_F(ActionArrangementTest, HighlightingShowsTheDescriptionWithoutRearranging) {
    controller().open(command("*Window Close under"));
    controller().actionHighlighted(control(C::ActionList).findEntry("Position"));
    EXPECT_EQ(control(C::ActionHelpLine).caption,
              "Position window; type left top width height before target or use button.");
    EXPECT_FALSE(control(C::ParameterBrowseButton).visible);
    // Passes the list's current selection, not the index used above. The button can appear only if
    // highlighting left Position selected, since the walk over the *Window actions expects it for
    // no other.
    controller().actionChosen(control(C::ActionList).selected);
    EXPECT_TRUE(control(C::ParameterBrowseButton).visible);
}

struct SeparatorCase {
    const char* name;
    char separator;
    bool inUse;
    // Separate from inUse because a separator such as '|' enables the controls for further
    // commands, yet leaves a '<' in the text alone.
    bool splitsAtLessThan;
};

class SeparatorSettingTest : public test::CommandAreaTest,
                             public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(SeparatorSettingTest, EnablesTheMoreCommandsAndSplitsOnlyWhenInUse) {
    const SeparatorCase& c = GetParam();
    // Comes before the first open, because a command is split into its parts when it is loaded.
    setSeparator(c.separator);
    for (const std::string text :
         {"notepad.exe a<calc", "*Window Close under<calc", "*Wait ready<calc", "*VDesk New x<calc",
          "*Bar Show Main<calc"}) {
        controller().open(command(text));
        EXPECT_EQ(control(C::MoreCommandsField).enabled, c.inUse) << text;
        EXPECT_EQ(control(C::MoreCommandsBrowseButton).enabled, c.inUse) << text;
        // With '<', "*Bar Show Main<calc" puts calc into this field. With '|' or no separator the
        // field is empty and "<calc" stays part of the first command.
        EXPECT_EQ(control(C::MoreCommandsField).text, c.splitsAtLessThan ? "calc" : "") << text;
        // Holds for every setting: a split text has to be joined again with its separator, and an
        // unsplit one has to come back whole.
        EXPECT_EQ(storedText(), text);
    }
}

// Codes 0 and 1 both switch the separator off. The row for '|' shows that a separator in use
// splits at its own character only, as none of the texts contains a '|'.
const SeparatorCase kSeparatorCases[] = {
    {"Default", '<', true, true},
    {"OtherCharacter", '|', true, false},
    {"CodeZero", '\0', false, false},
    {"CodeOne", '\x01', false, false},
};

INSTANTIATE_TEST_SUITE_P(Builders, SeparatorSettingTest, ::testing::ValuesIn(kSeparatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarn
