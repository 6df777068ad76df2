/*
 * Checks the fixed texts and parameter handling of the action lists, one table per builtin
 * command. A single parameterized test opens the builtin, compares the complete action list with
 * the table, then chooses each action by its index and checks the help line, the visible controls
 * and the stored command. The tables hold the expected user-visible texts, so a changed caption, a
 * new action or a different order in a builder has to be matched here.
 */
#include "CommandAreaFixture.h"

namespace tarn {
namespace {

using C = ControlId;

// One action as the area shows it once chosen: the help line and, for an action that takes a
// parameter, the prompt above its control (nullptr: the control and its prompt are hidden).
struct ShownAction {
    const char* keyword;
    const char* description;
    const char* prompt;
};

// One builtin command and its expected actions. The order of the actions is part of the
// expectation, because a position in the vector is also the index passed to the controller.
struct ActionTable {
    // Becomes the last part of the test name, so it must be unique among the tables and consist of
    // letters, digits or underscores, as GoogleTest requires. The asterisk of the builtin would
    // not be accepted.
    const char* name;
    const char* builtin;
    // The control that holds the parameter: the drop-down list for Bar, Menu, Script and TrayIcon,
    // the plain text field for the others.
    ControlId parameterControl;
    std::vector<ShownAction> actions;
    // Controls that may be visible and yet disabled for this builtin. The default lets a table
    // leave it out; TrayIcon sets it for its browse button.
    std::set<ControlId> shownDisabled = {};
};

// Takes its parameter through WithParamInterface because CommandAreaTest already supplies the
// GoogleTest base class.
class ActionTableTest : public test::CommandAreaTest,
                        public ::testing::WithParamInterface<ActionTable> {};

// Each action in table order, with its texts exactly, and the parameter shown and stored
// only for the actions that take one.
TEST_P(ActionTableTest, EveryActionAsListed) {
    const ActionTable& table = GetParam();
    controller().open(command(table.builtin));
    // Has to be set before the loop, whose control checks run after each chosen action.
    disabledAllowed = table.shownDisabled;
    std::vector<std::string> keywords;
    for (const ShownAction& action : table.actions) {
        // Converted to std::string so that the comparison with the entries looks at the characters
        // and not at the addresses of the literals.
        keywords.emplace_back(action.keyword);
    }
    // Stops the test on a mismatch. The loop pairs table rows with list positions, so one missing
    // or moved action would make the later expectations fail for the wrong reason.
    ASSERT_EQ(control(C::ActionList).entries, keywords);
    for (std::size_t i = 0; i < table.actions.size(); ++i) {
        const ShownAction& action = table.actions[i];
        // Choosing by index also ties each position to its keyword, since the stored text below
        // must name the same action.
        controller().actionChosen(static_cast<int>(i));
        shownOptionalControls(); // hidden controls are disabled
        // These checks use EXPECT and print the keyword, so one run reports every action that
        // differs, each by name.
        EXPECT_EQ(control(C::ActionHelpLine).caption, action.description) << action.keyword;
        const bool withParameter = action.prompt != nullptr;
        EXPECT_EQ(control(table.parameterControl).visible, withParameter) << action.keyword;
        EXPECT_EQ(control(C::ParameterLabel).visible, withParameter) << action.keyword;
        // The guard is needed, not just tidy: comparing a std::string with a null const char* is
        // undefined behaviour.
        if (withParameter) {
            EXPECT_EQ(control(C::ParameterLabel).caption, action.prompt) << action.keyword;
        }
        // Filled in even when the control is hidden, which proves that an action without a
        // parameter does not let leftover text into the command. Setting it on each pass also
        // keeps the expectation independent of what the previous action left behind.
        control(table.parameterControl).text = "p q";
        // For Bar's first action this gives "*Bar Show p q", and for Menu's StartMenu just "*Menu
        // StartMenu". The separating blank belongs to the parameter part, so a command without one
        // must not end in a blank. The parameter is stored as typed, without quotes.
        EXPECT_EQ(storedText(),
                  std::string(table.builtin) + " " + action.keyword + (withParameter ? " p q" : ""))
            << action.keyword;
    }
}

// Prompts used by several actions are named once here, and the others are written out in the
// tables. They are compared character by character, so spelling, double blanks and final
// punctuation are all part of what is expected.
const char* const kFolderPrompt = "Enter folder to display, \"captured\", or leave blank for all";
const char* const kClipFile = "Enter file name for clip";
const char* const kClipText = "Enter text to put on clipboard";
const char* const kBarPrompt = "Command list to use for bar:";
// Shared by four of the five Timer actions. Set has its own prompt because it also takes a sign
// and a time.
const char* const kLetters = "Enter timer letter (a-z) or set of letters (no spaces).";
const char* const kVariable = "Enter variable name then value.";
// Used for Show and ChangeTo, which take a file. Change picks its file itself and therefore has no
// prompt in the table.
const char* const kWallpaperFile =
    "Enter bmp or jpg file or leave blank for random file in current folder:";
const char* const kTrayPrompt = "Select tray icon.  Use button to add or delete";
const char* const kDelete = "Enter file to file to delete.  Use wildcards if desired.";

// A nullptr prompt marks an action without a parameter and switches the test to expecting hidden
// controls and a bare keyword. To add an action, insert its row at the position where the builder
// lists it; appending it elsewhere fails the list comparison at once. Keywords are matched with
// their exact case, as in "HideShowtaskbar", and a trailing blank in a description counts too, as
// in the one for ToMouse.
const ActionTable kTables[] = {
    {"Bar",
     "*Bar",
     C::ParameterList,
     {{"Show", "Show the bar.", kBarPrompt},
      {"Hide", "Hide the bar but keep it in memory.", kBarPrompt},
      {"Keys", "Set so keystrokes can navigate bar buttons", kBarPrompt},
      {"ToMouse", "Move bar temporarily to mouse cursor ", kBarPrompt},
      {"Close", "Close the bar and remove it from memory.", kBarPrompt},
      {"HideShow", "Hide if visible; show otherwise.", kBarPrompt}}},
    {"Menu",
     "*Menu",
     C::ParameterList,
     {{"Show", "Show a command list as a menu.", "Select command list to show as menu."},
      {"Folder", "Show contents of a file folder or system folder as a menu.",
       "Enter folders separated by comma.  Use dropdown or button to select."},
      {"RecentCommands", "Show menu of recent commands.", nullptr},
      {"Explorer", "Show menu of recent explorer folders.", nullptr},
      {"StartMenu", "Show Windows start menu.", nullptr}}},
    {"Format",
     "*Format",
     C::ParameterField,
     {{"Separator", "Insert separator in menu or new row in bar.", nullptr},
      {"NewColumn", "Start new column in menu.", nullptr},
      {"NewColumnLine", "Start new column in menu with separating line.", nullptr},
      {"StartSubmenu", "Start a submenu", nullptr},
      {"EndSubmenu", "End a submenu", nullptr},
      {"Context", "Following items only included if indicated window in foreground",
       "Enter one or more captions separated by commas with wildcards"},
      {"EndContext", "End of items which depend on foreground window", nullptr},
      {"Item", "Change item text or color",
       "Enter format keywords or use button to select from dialog"},
      {"Drag", "Drag bar to new position", nullptr}}},
    {"Script",
     "*Script",
     C::ParameterList,
     {{"Run", "Run a command list.", "Select command list."},
      {"Close", "Close all programs on a command list.", "Select command list."},
      {"Jump", "Jump to specified item name on command list.", "Enter item label to jump to."},
      {"If", "Skip next command if a condition is false",
       "Select if command.  Overtype number, caption_list, or vdeskname."},
      {"Flag", "Set, clear, or reverse a flag",
       "Enter clear, set, or reverse then first flag then last flag."},
      {"Set", "Set a variable to a string", kVariable},
      {"Add", "Add a number to a variable.", kVariable},
      {"Multiply", "Multiply a number by a variable.", kVariable},
      {"Quit", "Exit script.", nullptr}}},
    {"Timer",
     "*Timer",
     C::ParameterField,
     {{"Start", "Start timer.", kLetters},
      {"Stop", "Stop timer.", kLetters},
      {"StartStop", "Start timer if stopped.  Stop if running.", kLetters},
      {"Clear", "Set timer to zero.", kLetters},
      {"Set", "Set timer to value and optionally start or stop.",
       "Enter + (start), - ( stop) or blank, timer letter, hours minutes seconds."}}},
    {"Clip",
     "*Clip",
     C::ParameterField,
     {{"Menu", "Show menu of clips and copy selection to clipboard.", kFolderPrompt},
      {"MenuPaste", "Show menu of clips and paste selection with Ctrl-V.", kFolderPrompt},
      {"MenuIPaste", "Show menu of clips and paste selection with Ctrl-Ins.", kFolderPrompt},
      {"File", "Copy file to clipboard.", kClipFile},
      {"FileIPaste", "Copy file and paste selection with Ctrl-Ins.", kClipFile},
      {"FilePaste", "Copy file and paste selection with Ctrl-V.", kClipFile},
      {"CopyTo", "Copy clipboard to file.", kClipFile},
      {"ClearClipboard", "Clear clipboard", nullptr},
      {"ClearRecent", "Clear list of recent clips.", nullptr},
      {"ShortDate", "Copy date to clipboard in short date format.", nullptr},
      {"LongDate", "Copy date to clipboard in long date format.", nullptr},
      {"Time", "Copy time to clipboard.", nullptr},
      {"Text", "Copy text to clipboard.", kClipText},
      {"TextPaste", "Copy text to clipboard then send Ctrl-V to paste.", kClipText}}},
    {"File",
     "*File",
     C::ParameterField,
     {{"Copy", "Copy source file to target file.",
       "Enter source file then target file.  Put filepath with blanks in quotes."},
      {"Delete", "Delete file or set of files via wildcards", kDelete},
      {"Rename", "Rename source file to destination file.",
       "Enter source filepath then target filepath.  Use quotes if blanks."},
      {"RunRandom", "Run a command using a randomly selected file.",
       "Enter filepath with wildcards.  Use quotes if blanks."},
      {"CopyRandom", "Copy a randomly selected file to a target file.",
       "Enter file with wildcards then target file.  Use quotes if blanks."},
      {"CommandRandom", "Run a randomly selected file with the command.",
       "Enter command then file with wildcards.  Use quotes if blanks."},
      {"DeleteNoRecycle", "Delete file(s) without sending to recycle bin", kDelete}}},
    {"Exec",
     "*Exec",
     C::ParameterField,
     {{"BrowseRun", "Display file open dialog; selected entry is run.",
       "Enter starting folder or leave blank for default"},
      {"CommandLine", "Display tiny command line window", nullptr},
      {"HideWindow", "Show a dialog which allows a window to be selected and hidden", nullptr},
      {"Autoscroll", "Start automatic scrolling", nullptr},
      {"Scroll", "Scroll window", nullptr},
      {"ClearRecent", "Clear recent documents folder", nullptr},
      {"Autopress", "Learn or unlearn a window type for to be clicked on when mouse stopped",
       nullptr},
      {"MoveSize", "Show window size and position as mouse moves", nullptr},
      {"Disable", "Disable Tarnwick until mouse moved over bar", nullptr},
      {"Mute", "Mute sound when executed; remove mute on next execution", nullptr},
      {"RestoreLastMin", "Restore last minimized window", nullptr},
      {"ClearRecentExplorer", "Clear list of explorer windows used by *Menu Explorer", nullptr},
      {"Alarms", "Enable or disable scheduler", "Enter on, off, or reverse"},
      {"ToFile", "Write text to file",
       "Enter path in quotes, keyword date (optional), text in quotes"},
      {"Prompt", "Prompt and set a flag according to Yes/No answer", "Enter flag number then text"},
      {"Dos", "Submit command to Dos and then restart Windows", "Enter command"},
      {"Volume", "Change sound volume for .wav files", "Enter number between 0 and 15"}}},
    {"Desktop",
     "*Desktop",
     C::ParameterField,
     {{"HideIcons", "Hide desktop icons", nullptr},
      {"ShowIcons", "Show desktop icons", nullptr},
      {"HideShowIcons", "Hide icons if shown, else show them", nullptr},
      {"HideTaskbar", "Hide taskbar", nullptr},
      {"ShowTaskbar", "Show taskbar", nullptr},
      {"HideShowtaskbar", "Hide taskbar if shown, else show it", nullptr},
      {"HideShowWindows", "Hide all windows on desktop if visible, else show them", nullptr},
      {"SaveIcons", "Save desktop icon positions", "Enter file to save/restore from"},
      {"RestoreIcons", "Restore desktop icon positions", "Enter file to save/restore from"},
      {"SaveIconsGrid", "Save icon positions and align to grid",
       "Enter grid x y spacing, then optional file to restore from"},
      {"Resolution", "Change display resolution",
       "Enter new x y resolution, or leave blank for menu"}}},
    {"Wallpaper",
     "*Wallpaper",
     C::ParameterField,
     {{"Show", "Change background without saving new background file name.", kWallpaperFile},
      {"ChangeTo", "Change background to file.", kWallpaperFile},
      {"Change", "Change background to random file in same folder.", nullptr},
      {"Style", "Change tiling or stretch.", "Enter center, tile, or stretch"}}},
    {"ScreenSaver",
     "*ScreenSaver",
     C::ParameterField,
     {{"Enable", "Enable screen saver.", nullptr},
      {"Disable", "Disable screen saver.", nullptr},
      {"TempDisable", "Disable screen saver until mouse moved.", nullptr},
      {"Start", "Start screen saver.", nullptr},
      {"Stop", "Stop screen saver.", nullptr},
      {"Change", "Change screen saver to random file in same folder.", nullptr},
      {"ChangeTo", "Change screen saver to new file.",
       "Enter screen saver file name or use button to browse."},
      {"ChangeTimeout", "Change screen saver timeout.", "Enter new timeout in minutes."}}},
    {"TrayIcon",
     "*TrayIcon",
     C::ParameterList,
     {{"Left", "Simulate left click on icon.", kTrayPrompt},
      {"LeftDouble", "Simulate double left click on icon.", kTrayPrompt},
      {"Middle", "Simulate middle click on icon.", kTrayPrompt},
      {"MiddleDouble", "Simulate double middle click on icon.", kTrayPrompt},
      {"Right", "Simulate right click on icon.", kTrayPrompt},
      {"RightDouble", "Simulate double right click on icon.", kTrayPrompt},
      {"Hide", "Hide icon (you can still send mouse clicks to it)", kTrayPrompt}},
     {C::ParameterBrowseButton}},
};

// Runs the test once per table. The lambda names each run after its table, so a failure reads as
// Builders/ActionTableTest.EveryActionAsListed/Menu instead of ending in a bare index, and a
// single builtin can be selected with a test filter.
INSTANTIATE_TEST_SUITE_P(Builders, ActionTableTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarn
