/*
 * Checks how one command line string becomes the startup values: page, modes, list, item, command
 * and the file paths derived from the configuration name. The table-driven suites keep an input
 * and its expected values in one row, and a parameterized test feeds the row to parseCommandLine
 * together with a fake platform (program path, mouse buttons, files) and a scripted user interface
 * that answers the file dialog. Joining shell arguments into one line is tested first by itself
 * and then by parsing the joined line back. Platform and user interface are created inside the
 * tests, so no row can influence another.
 */
#include "app/CommandLine.h"
#include "app/EditorUsage.h"
#include "platform/FakePlatform.h"

#include "platform/Platform.h"
#include "shared/Limits.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tarn {
namespace {

using Status = CommandLineResult::Status;

// Only what parseCommandLine asks of the platform: the mouse buttons and the program path.
// (Local until the shared recording double of Platform is in the tree.)
// A platform with the program where the editor's Windows examples have it.
class LocalFakePlatform : public FakePlatform {
public:
    // Tests that need another program path overwrite `program` before they parse; the dialog tests
    // keep this one.
    LocalFakePlatform() { program = "C:\\Tools\\EDITCFG.EXE"; }
};

// The three flags stand for left, middle and right, in that order. The grammar rows use these
// constants to check which command a held button selects.
constexpr MouseButtons kNoButton{};
constexpr MouseButtons kLeft{true, false, false};
constexpr MouseButtons kMiddle{false, true, false};
constexpr MouseButtons kRight{false, false, true};
constexpr MouseButtons kMiddleAndRight{false, true, true};

const std::string kWindowsProgram = "C:\\Tools\\EDITCFG.EXE";
// The name expected when the line gives no file and the program is the one above: on Windows the
// program path is lower-cased and its extension replaced, so EDITCFG.EXE becomes editcfg.tcf.
const std::string kWindowsDefaultConfig = "c:\\tools\\editcfg.tcf";
const std::string kPosixProgram = "/opt/Tarn/EditCfg";
// POSIX paths keep their case, and as the last component has no dot, the extension is simply
// appended.
const std::string kPosixDefaultConfig = "/opt/Tarn/EditCfg.tcf";

// --- The grammar: page, modes, list, item, command and the file name ---------------------

struct GrammarCase {
    // Also becomes the name of the generated test, so it must be unique within the table and hold
    // only letters, digits or underscores.
    std::string name;
    std::string line;
    PathStyle style = PathStyle::Windows;
    MouseButtons buttons = kNoButton;
    // This default and those below describe a line that names no tab, list or item, so a row only
    // has to state what differs from that.
    int initialPage = 0;
    bool wizardMode = false;
    bool reminderMode = false;
    std::string startListName;
    // -1 means that no item was given. Other negative numbers can be real results: "*-4*0=x.tcf"
    // yields item -4.
    int startItem = -1;
    // -1 goes with a missing item. When an item is given without a command, the mouse buttons
    // supply it, so the value is then 0, 1 or 2.
    int startCommand = -1;
    std::string startCommandText;
    std::string configPath;
};

// Makes a row for a line that yields no list, item or command. Style and buttons keep their
// defaults, Windows and no button; a caller that needs another style or a mode flag sets it on the
// returned copy.
GrammarCase page(std::string name, std::string line, int initialPage, std::string configPath) {
    GrammarCase c;
    c.name = std::move(name);
    c.line = std::move(line);
    c.initialPage = initialPage;
    c.configPath = std::move(configPath);
    return c;
}

// Makes a row for a line that starts with the command lists tab. An item and command of -1 with an
// empty text say that the options ended before any item was read.
GrammarCase listCase(std::string name, std::string line, MouseButtons buttons, std::string list,
                     int item, int command, std::string text, std::string configPath,
                     PathStyle style = PathStyle::Windows) {
    GrammarCase c;
    c.name = std::move(name);
    c.line = std::move(line);
    c.style = style;
    c.buttons = buttons;
    // Only this tab reads a list, item and command, so the page is fixed. It stays 2 even in rows
    // where the word after the tab turns out to be the file name.
    c.initialPage = 2;
    c.startListName = std::move(list);
    c.startItem = item;
    c.startCommand = command;
    c.startCommandText = std::move(text);
    c.configPath = std::move(configPath);
    return c;
}

// Builds the table in code rather than as a constant array, because some rows are altered copies
// of others and some need strings of computed length.
std::vector<GrammarCase> grammarCases() {
    const std::string def = kWindowsDefaultConfig;
    // Whatever the tab does not consume is the file name. After "*Setup" the word "*Main" is
    // therefore a file and becomes "*Main.tcf". An unknown tab is dropped and opens page 0, and a
    // tab name must match whole, in either case of letters. An unquoted name keeps its inner and
    // trailing blanks, while a quoted one runs to the last quote of the line. On Windows the
    // extension starts at the last dot anywhere, folders included, so "C:\My.Dir\conf" is cut to
    // "C:\My" and becomes "C:\My.tcf".
    std::vector<GrammarCase> cases = {
        page("NoArguments", "", 0, def),
        page("Setup", "*Setup", 0, def),
        page("Gui", "*GUI", 1, def),
        page("CommandLists", "*CommandLists", 2, def),
        page("KeyMouse", "*Key/Mouse", 3, def),
        page("Scheduler", "*Scheduler", 4, def),
        page("Timers", "*Timers", 5, def),
        page("TimersLowerCase", "*timers", 5, def),
        page("TimersUpperCaseWithFile", "*TIMERS D:\\a.tcf", 5, "D:\\a.tcf"),
        page("Media", "*Media", 6, def),
        page("Desktops", "*Desktops", 7, def),
        page("UnknownTabOpensSetupAndIsDropped", "*Foo", 0, def),
        page("UnknownTabWithFile", "*Foo D:\\a.tcf", 0, "D:\\a.tcf"),
        page("StarAlone", "*", 0, def),
        page("TabNameMustMatchWhole", "*Time", 0, def),
        page("SetupDoesNotReadAList", "*Setup *Main", 0, "*Main.tcf"),
        page("TimersDoNotReadAnItem", "*Timers *3*1*x= D:\\a.tcf", 5, "*3*1*x= D:\\a.tcf"),
        page("FirstTokenWithoutStarIsTheFile", "D:\\cfg\\home.tcf", 0, "D:\\cfg\\home.tcf"),
        page("QuotedFileWithBlanks", "\"D:\\my cfg\\home.tcf\"", 0, "D:\\my cfg\\home.tcf"),
        page("TabThenQuotedFile", "*Media \"D:\\my cfg\\home.tcf\"", 6, "D:\\my cfg\\home.tcf"),
        page("UnquotedFileWithBlanks", "D:\\my cfg\\home.tcf", 0, "D:\\my cfg\\home.tcf"),
        page("UnquotedTrailingBlanksKept", "D:\\my cfg\\home  ", 0, "D:\\my cfg\\home  .tcf"),
        page("TrailingBlanksAfterExtensionGoWithIt", "D:\\cfg\\home.tcf  ", 0, "D:\\cfg\\home.tcf"),
        page("LeadingBlanksSkipped", "   D:\\a.tcf", 0, "D:\\a.tcf"),
        page("QuotedWithoutClosingQuote", "\"D:\\my cfg\\home", 0, "D:\\my cfg\\home.tcf"),
        page("QuotedRunsToLastQuoteOfLine", "\"D:\\x\" \"y\"", 0, "D:\\x\" \"y.tcf"),
        page("EmptyQuotedUsesProgramPath", "\"\"", 0, def),
        page("NoExtension", "C:\\My.Dir\\conf", 0, "C:\\My.tcf"),
        page("NoBackslash", "home", 0, "home.tcf"),
    };

    // The wizard word sets a flag but leaves the page at 0. The same object is changed and pushed
    // again below; since push_back copies it, earlier rows keep their values and the flag carries
    // over to the later ones.
    GrammarCase wiz = page("Wizard", "*wiz", 0, def);
    wiz.wizardMode = true;
    cases.push_back(wiz);
    wiz.name = "WizardUpperCaseWithFile";
    wiz.line = "*WIZ D:\\a.tcf";
    wiz.configPath = "D:\\a.tcf";
    cases.push_back(wiz);
    wiz.name = "WizardMixedCase";
    wiz.line = "*wIz";
    // Must be set back, as the row before left its own file name in the shared object.
    wiz.configPath = def;
    cases.push_back(wiz);

    // Opens page 4, the same page as "*Scheduler", and additionally sets the reminder flag.
    GrammarCase reminder = page("NewReminderMessage", "*NewReminderMessage", 4, def);
    reminder.reminderMode = true;
    cases.push_back(reminder);
    reminder.name = "NewReminderMessageLowerCase";
    reminder.line = "*newremindermessage D:\\a.tcf";
    reminder.configPath = "D:\\a.tcf";
    cases.push_back(reminder);

    // In "*3*1*Keys abc=" the item is 3, the command is 1 and the text runs from there to the
    // first equals sign, giving "*Keys abc"; without an equals sign the rest is the file. If the
    // command is missing, the held button chooses it: right gives 2, middle 1, left or none 0, and
    // right wins over middle. The command's star must follow the item directly: in "*2 *1x=" the
    // blank ends the options, so "*1x=" is the file. Item numbers out of range are held at INT_MAX
    // or INT_MIN, and an item without digits counts as 0.
    const std::vector<GrammarCase> lists = {
        listCase("DocumentedExample", "*CommandLists *Main *3*1*Keys abc= \"D:\\cfg\\home.tcf\"",
                 kNoButton, "Main", 3, 1, "*Keys abc", "D:\\cfg\\home.tcf"),
        listCase("ListOnlyOpensNoItem", "*CommandLists *Main", kRight, "Main", -1, -1, "", def),
        listCase("ListOnlyWithFile", "*CommandLists *Main D:\\a.tcf", kRight, "Main", -1, -1, "",
                 "D:\\a.tcf"),
        listCase("TabNameAnyCase", "*commandlists *Main *1", kNoButton, "Main", 1, 0, "", def),
        listCase("ItemWithRightButton", "*CommandLists *Main *2", kRight, "Main", 2, 2, "", def),
        listCase("ItemWithMiddleButton", "*CommandLists *Main *2", kMiddle, "Main", 2, 1, "", def),
        listCase("ItemWithLeftButton", "*CommandLists *Main *2", kLeft, "Main", 2, 0, "", def),
        listCase("ItemWithNoButton", "*CommandLists *Main *2", kNoButton, "Main", 2, 0, "", def),
        listCase("RightWinsOverMiddle", "*CommandLists *Main *2", kMiddleAndRight, "Main", 2, 2, "",
                 def),
        listCase("BlankBeforeCommandStarIsTheFile", "*CommandLists *Main *2 *1x=", kMiddle, "Main",
                 2, 1, "", "*1x=.tcf"),
        listCase("ListNameWithoutStarIsTheFile", "*CommandLists Main", kRight, "", -1, -1, "",
                 "Main.tcf"),
        listCase("CommandWithoutEquals", "*CommandLists *Main *3*1 D:\\cfg\\home.tcf", kRight,
                 "Main", 3, 1, "", "D:\\cfg\\home.tcf"),
        listCase("CommandWithoutEqualsGluedFile", "*CommandLists *Main *3*1abc", kRight, "Main", 3,
                 1, "", "abc.tcf"),
        listCase("EmptyCommandText", "*CommandLists *Main *3*0=D:\\a.tcf", kRight, "Main", 3, 0, "",
                 "D:\\a.tcf"),
        listCase("CommandTextRunsToFirstEquals", "*CommandLists *Main *3*1 D:\\a=b.tcf", kNoButton,
                 "Main", 3, 1, " D:\\a", "b.tcf"),
        listCase("NewItemCommand", "*CommandLists *Main *3*5=", kNoButton, "Main", 3, 5, "", def),
        listCase("NegativeItem", "*CommandLists *Main *-4*0=x.tcf", kRight, "Main", -4, 0, "",
                 "x.tcf"),
        listCase("PlusSignedItem", "*CommandLists *Main *+7", kNoButton, "Main", 7, 0, "", def),
        listCase("ItemWithoutDigitsIsZero", "*CommandLists *Main *x.tcf", kMiddle, "Main", 0, 1, "",
                 "x.tcf"),
        listCase("SignWithoutDigitsIsNotConsumed", "*CommandLists *Main *-x.tcf", kNoButton, "Main",
                 0, 0, "", "-x.tcf"),
        listCase("StarWithoutDigitAfterItem", "*CommandLists *Main *3*", kRight, "Main", 3, 2, "",
                 "*.tcf"),
        listCase("ItemNumberHeldAtIntMax", "*CommandLists *Main *99999999999999999999", kNoButton,
                 "Main", INT_MAX, 0, "", def),
        listCase("ItemNumberHeldAtIntMin", "*CommandLists *Main *-99999999999999999999", kNoButton,
                 "Main", INT_MIN, 0, "", def),
        listCase("QuotedListNameFollowedDirectlyByItem",
                 "*CommandLists \"*My List\"*3*1*Keys abc= x", kNoButton, "My List", 3, 1,
                 "*Keys abc", "x.tcf"),
        listCase("BlankAfterQuotedListNameEndsTheOptions", "*CommandLists \"*My List\" *3", kRight,
                 "My List", -1, -1, "", "*3.tcf"),
        listCase("QuotedListNameWithoutStarIsTheFile", "*CommandLists \"My List\"", kRight, "", -1,
                 -1, "", "My List.tcf"),
        listCase("EmptyListName", "*CommandLists * *2", kRight, "", 2, 2, "", def),
        listCase("PosixDocumentedExample",
                 "*CommandLists *Main *3*1*Keys abc= \"/home/u/my cfg/home.tcf\"", kNoButton,
                 "Main", 3, 1, "*Keys abc", "/home/u/my cfg/home.tcf", PathStyle::Posix),
        listCase("PosixBlankBeforeCommandStar", "*CommandLists *Main *2 *1x=", kRight, "Main", 2, 2,
                 "", "*1x=.tcf", PathStyle::Posix),
        listCase("PosixListOnly", "*CommandLists *Main", kRight, "Main", -1, -1, "",
                 kPosixDefaultConfig, PathStyle::Posix),
    };
    // Appends copies, so the order of the table is tabs, modes, lists and then the rows pushed
    // below.
    cases.insert(cases.end(), lists.begin(), lists.end());

    // Taken from the page helper, which leaves the style at Windows, so the style has to be
    // changed before the row is pushed.
    GrammarCase posix = page("PosixNoArguments", "", 0, kPosixDefaultConfig);
    posix.style = PathStyle::Posix;
    cases.push_back(posix);
    posix.name = "PosixTimersAndFile";
    posix.line = "*timers /home/u/my cfg/home.tcf";
    posix.initialPage = 5;
    posix.configPath = "/home/u/my cfg/home.tcf";
    cases.push_back(posix);

    // Tokens longer than the fixed size are cut to it.
    const std::string longName(300, 'n');
    // Only the list name is cut, to its first kMaxTextLength characters. The line still parses
    // with status Ok, unlike a file name that is too long, which is refused.
    cases.push_back(listCase("LongListNameCut", "*CommandLists *" + longName, kNoButton,
                             longName.substr(0, kMaxTextLength), -1, -1, "", def));
    // Placed between command number 2 and the equals sign below. The parser has to cut the stored
    // text and still skip all 300 characters to find the file name "a.tcf" behind the sign.
    const std::string longText(300, 't');
    cases.push_back(listCase("LongCommandTextCut", "*CommandLists *Main *1*2" + longText + "=a.tcf",
                             kNoButton, "Main", 1, 2, longText.substr(0, kMaxTextLength), "a.tcf"));
    return cases;
}

// Adds nothing to the Google Test base class; it fixes the parameter type and gives TEST_P and the
// instantiation below a common suite name.
class CommandLineGrammarTest : public ::testing::TestWithParam<GrammarCase> {};

// Runs one grammar row. The fields are compared with EXPECT rather than ASSERT, so one wrong field
// does not hide the state of the others.
TEST_P(CommandLineGrammarTest, ReadsTheCommandLine) {
    const GrammarCase& c = GetParam();
    LocalFakePlatform platform;
    platform.buttons = c.buttons;
    // The program path has to suit the style, because rows without a file expect a default name
    // derived from it.
    platform.program = c.style == PathStyle::Windows ? kWindowsProgram : kPosixProgram;
    test::ScriptedUserInterface ui;

    const CommandLineResult result = parseCommandLine(c.line, platform, ui, c.style);

    EXPECT_EQ(result.status, Status::Ok);
    // An accepted line carries no message; a text here would belong to a refusal.
    EXPECT_EQ(result.message, "");
    const StartupValues& v = result.values;
    EXPECT_EQ(v.initialPage, c.initialPage);
    EXPECT_EQ(v.wizardMode, c.wizardMode);
    EXPECT_EQ(v.reminderMode, c.reminderMode);
    EXPECT_EQ(v.startListName, c.startListName);
    EXPECT_EQ(v.startItem, c.startItem);
    EXPECT_EQ(v.startCommand, c.startCommand);
    EXPECT_EQ(v.startCommandText, c.startCommandText);
    EXPECT_EQ(v.configPath, c.configPath);
    // The mouse is read only for an item given without its command, and then once.
    EXPECT_LE(platform.mouseButtonReads, c.startItem == -1 ? 0 : 1);
    // No row names its file with a leading question mark, so the file dialog must not be opened,
    // and nothing may be shown to the user either.
    EXPECT_TRUE(ui.openFileRequests.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// The last argument turns the row's name into the test's name. Without it the tests would be
// numbered, and a failure would not tell which row it belongs to.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineGrammarTest, ::testing::ValuesIn(grammarCases()),
                         [](const auto& info) { return info.param.name; });

// --- The file names derived from the configuration's name and the program path -------------

struct PathCase {
    // A plain literal, which the instantiation below wraps in std::string because Google Test
    // expects that type from its name function.
    const char* name;
    PathStyle style;
    // Gives the folder of the help file in every row, and also the configuration name where `line`
    // is empty.
    std::string programPath;
    std::string line;
    std::string configPath;
    std::string backupPath;
    std::string infoFilePath;
    std::string tempBitmapPath;
    std::string mainWindowTitle;
    std::string helpFilePath;
};

// The backup path swaps the extension, while the info file and the bitmap go into the
// configuration's folder. If the name has no folder separator, their names are glued to the base
// name instead: "home" gives "home!TarnInfo!.ini". On Windows both slashes separate folders, and a
// drive colon counts for the title and the help file but not for those two: "D:home.tcf" has the
// title name "home" yet the info file "D:home!TarnInfo!.ini". On POSIX only the forward slash
// separates, and only a dot in the last component starts an extension.
const PathCase kPathCases[] = {
    {"WindowsProgramPathLowerCased", PathStyle::Windows, "C:\\Tools\\EDITCFG.EXE", "",
     "c:\\tools\\editcfg.tcf", "c:\\tools\\editcfg.apply", "c:\\tools\\!TarnInfo!.ini",
     "c:\\tools\\!twk_tmp.bmp", "Tarnwick editcfg", "C:\\Tools\\Tarnwick.hlp"},
    {"WindowsFullPath", PathStyle::Windows, "C:\\Tools\\EDITCFG.EXE", "D:\\cfg\\Home.tcf",
     "D:\\cfg\\Home.tcf", "D:\\cfg\\Home.apply", "D:\\cfg\\!TarnInfo!.ini", "D:\\cfg\\!twk_tmp.bmp",
     "Tarnwick Home", "C:\\Tools\\Tarnwick.hlp"},
    {"WindowsOtherExtensionReplaced", PathStyle::Windows, "C:\\Tools\\EDITCFG.EXE",
     "D:\\cfg\\home.cfg", "D:\\cfg\\home.tcf", "D:\\cfg\\home.apply", "D:\\cfg\\!TarnInfo!.ini",
     "D:\\cfg\\!twk_tmp.bmp", "Tarnwick home", "C:\\Tools\\Tarnwick.hlp"},
    {"WindowsLastDotAnywhere", PathStyle::Windows, "C:\\Tools\\EDITCFG.EXE", "C:\\My.Dir\\conf",
     "C:\\My.tcf", "C:\\My.apply", "C:\\!TarnInfo!.ini", "C:\\!twk_tmp.bmp", "Tarnwick My",
     "C:\\Tools\\Tarnwick.hlp"},
    {"WindowsNoBackslash", PathStyle::Windows, "C:\\Tools\\EDITCFG.EXE", "home", "home.tcf",
     "home.apply", "home!TarnInfo!.ini", "home!twk_tmp.bmp", "Tarnwick home",
     "C:\\Tools\\Tarnwick.hlp"},
    {"WindowsForwardSlashes", PathStyle::Windows, "C:/Tools/EDITCFG.EXE", "D:/cfg/home.tcf",
     "D:/cfg/home.tcf", "D:/cfg/home.apply", "D:/cfg/!TarnInfo!.ini", "D:/cfg/!twk_tmp.bmp",
     "Tarnwick home", "C:/Tools/Tarnwick.hlp"},
    {"WindowsDriveColonNamesOnlyTheTitle", PathStyle::Windows, "C:EDITCFG.EXE", "D:home.tcf",
     "D:home.tcf", "D:home.apply", "D:home!TarnInfo!.ini", "D:home!twk_tmp.bmp", "Tarnwick home",
     "C:Tarnwick.hlp"},
    {"WindowsDotsInName", PathStyle::Windows, "C:\\Tools\\EDITCFG.EXE", "D:\\cfg\\home.old.tcf",
     "D:\\cfg\\home.old.tcf", "D:\\cfg\\home.old.apply", "D:\\cfg\\!TarnInfo!.ini",
     "D:\\cfg\\!twk_tmp.bmp", "Tarnwick home.old", "C:\\Tools\\Tarnwick.hlp"},
    {"WindowsBareProgramName", PathStyle::Windows, "EDITCFG.EXE", "", "editcfg.tcf",
     "editcfg.apply", "editcfg!TarnInfo!.ini", "editcfg!twk_tmp.bmp", "Tarnwick editcfg",
     "Tarnwick.hlp"},
    {"PosixProgramPathKeepsCase", PathStyle::Posix, "/opt/Tarn/EditCfg", "",
     "/opt/Tarn/EditCfg.tcf", "/opt/Tarn/EditCfg.apply", "/opt/Tarn/!TarnInfo!.ini",
     "/opt/Tarn/!twk_tmp.bmp", "Tarnwick EditCfg", "/opt/Tarn/Tarnwick.hlp"},
    {"PosixFullPath", PathStyle::Posix, "/opt/tarn/editcfg", "/home/u/cfg/Home.tcf",
     "/home/u/cfg/Home.tcf", "/home/u/cfg/Home.apply", "/home/u/cfg/!TarnInfo!.ini",
     "/home/u/cfg/!twk_tmp.bmp", "Tarnwick Home", "/opt/tarn/Tarnwick.hlp"},
    {"PosixDotOnlyInTheLastComponent", PathStyle::Posix, "/opt/tarn/editcfg", "/home/u/My.Dir/conf",
     "/home/u/My.Dir/conf.tcf", "/home/u/My.Dir/conf.apply", "/home/u/My.Dir/!TarnInfo!.ini",
     "/home/u/My.Dir/!twk_tmp.bmp", "Tarnwick conf", "/opt/tarn/Tarnwick.hlp"},
    // A dot in a folder name is no extension on POSIX.
    {"PosixDottedFolderOfProgram", PathStyle::Posix, "/home/u/.local/bin/tarnconf", "",
     "/home/u/.local/bin/tarnconf.tcf", "/home/u/.local/bin/tarnconf.apply",
     "/home/u/.local/bin/!TarnInfo!.ini", "/home/u/.local/bin/!twk_tmp.bmp", "Tarnwick tarnconf",
     "/home/u/.local/bin/Tarnwick.hlp"},
    {"PosixDottedFolderAndExtension", PathStyle::Posix, "/opt/tarn/editcfg",
     "/home/u/.config/home.cfg", "/home/u/.config/home.tcf", "/home/u/.config/home.apply",
     "/home/u/.config/!TarnInfo!.ini", "/home/u/.config/!twk_tmp.bmp", "Tarnwick home",
     "/opt/tarn/Tarnwick.hlp"},
    {"PosixNoSlash", PathStyle::Posix, "/opt/tarn/editcfg", "home", "home.tcf", "home.apply",
     "home!TarnInfo!.ini", "home!twk_tmp.bmp", "Tarnwick home", "/opt/tarn/Tarnwick.hlp"},
    {"PosixBackslashIsNoSeparator", PathStyle::Posix, "/opt/tarn/editcfg", "C:\\My.Dir\\conf",
     "C:\\My.tcf", "C:\\My.apply", "C:\\My!TarnInfo!.ini", "C:\\My!twk_tmp.bmp", "Tarnwick C:\\My",
     "/opt/tarn/Tarnwick.hlp"},
    {"PosixColonMeansNothing", PathStyle::Posix, "/opt/tarn/editcfg", "D:home.tcf", "D:home.tcf",
     "D:home.apply", "D:home!TarnInfo!.ini", "D:home!twk_tmp.bmp", "Tarnwick D:home",
     "/opt/tarn/Tarnwick.hlp"},
    {"PosixBareProgramName", PathStyle::Posix, "editcfg", "", "editcfg.tcf", "editcfg.apply",
     "editcfg!TarnInfo!.ini", "editcfg!twk_tmp.bmp", "Tarnwick editcfg", "Tarnwick.hlp"},
};

class CommandLinePathTest : public ::testing::TestWithParam<PathCase> {};

// Checks the whole set of derived names for one program path and one line. The mouse buttons are
// left alone, as no row here names an item.
TEST_P(CommandLinePathTest, DerivesTheFileNames) {
    const PathCase& c = GetParam();
    LocalFakePlatform platform;
    platform.program = c.programPath;
    test::ScriptedUserInterface ui;

    const CommandLineResult result = parseCommandLine(c.line, platform, ui, c.style);

    // ASSERT ends the test on a refused line, so the path checks below are made only on an
    // accepted one.
    ASSERT_EQ(result.status, Status::Ok);
    const StartupValues& v = result.values;
    EXPECT_EQ(v.configPath, c.configPath);
    EXPECT_EQ(v.backupPath, c.backupPath);
    EXPECT_EQ(v.infoFilePath, c.infoFilePath);
    EXPECT_EQ(v.tempBitmapPath, c.tempBitmapPath);
    EXPECT_EQ(v.mainWindowTitle, c.mainWindowTitle);
    EXPECT_EQ(v.helpFilePath, c.helpFilePath);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLinePathTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a file: beside the program only where that folder holds the configuration (the
// utility's own layout), else in the user's settings folder; never a new file in /usr/bin.
TEST(CommandLineNoFileTest, TheConfigurationBesideTheProgramOnlyWhereThatFolderHoldsOne) {
    // One program location: whether a configuration lies beside the program, which settings folder
    // the platform reports (empty for none), and the path that must result.
    struct Case {
        const char* program;
        bool besideExists;
        const char* settingsFolder;
        const char* configPath;
    };
    // The first two rows differ in whether a file lies beside the program. It wins where it
    // exists, even though a settings folder is available; otherwise the program's base name is
    // placed in the settings folder, so "tarnconf" becomes "tarnconf.tcf" there.
    const Case cases[] = {
        {"/usr/bin/tarnconf", false, "/home/u/.config/tarnwick",
         "/home/u/.config/tarnwick/tarnconf.tcf"},
        {"/opt/tw/tarnconf", true, "/home/u/.config/tarnwick", "/opt/tw/tarnconf.tcf"},
        // No settings folder (no home, or it cannot be made): the old place, as the reader
        // then offers to create it there.
        {"/usr/bin/tarnconf", false, "", "/usr/bin/tarnconf.tcf"},
    };
    for (const Case& c : cases) {
        // Adds the program path to failure messages. The first and third rows share it, so the
        // expected path is needed to tell them apart.
        SCOPED_TRACE(c.program);
        LocalFakePlatform platform;
        platform.program = c.program;
        platform.settingsFolder = c.settingsFolder;
        if (c.besideExists) {
            // The entry makes the file exist for the fake platform; the test does not depend on
            // its content.
            platform.fileContents[std::string(c.program) + ".tcf"] = "x";
        }
        test::ScriptedUserInterface ui;
        // The line names a tab but no file, so the search for a default runs after a tab has been
        // read, and the page check below shows that the tab survives it.
        const CommandLineResult result =
            parseCommandLine("*Timers", platform, ui, PathStyle::Posix);
        ASSERT_EQ(result.status, Status::Ok);
        EXPECT_EQ(result.values.configPath, c.configPath);
        EXPECT_EQ(result.values.initialPage, 5);
        // The title uses only the base name, so it is the same for all three rows whichever folder
        // was chosen.
        EXPECT_EQ(result.values.mainWindowTitle, "Tarnwick tarnconf");
        // The utility's help file is still looked for beside the program.
        EXPECT_EQ(result.values.helpFilePath,
                  std::string(c.program).substr(0, std::string(c.program).rfind('/') + 1) +
                      "Tarnwick.hlp");
    }
}

// The request is recognised from the argument list itself, without parseCommandLine, and only when
// the list has exactly one entry.
TEST(EditorUsageTest, HelpAndVersionOnlyAsTheSoleArgument) {
    using R = EditorUsage::Request;
    // Both the number of arguments and the spelling count: "--HELP" is no request, and neither is
    // "--version" followed by a file. A lone "?" is none either, because on the command line it
    // asks for the file dialog.
    const std::pair<std::vector<std::string>, R> cases[] = {
        {{"--help"}, R::Help},
        {{"-h"}, R::Help},
        {{"--version"}, R::Version},
        {{}, R::None},
        {{"*Timers", "--help"}, R::None}, // a file named --help after a tab
        {{"--version", "home.tcf"}, R::None},
        {{"--HELP"}, R::None},
        {{"?"}, R::None},
    };
    for (const auto& [arguments, request] : cases) {
        // The appended size only hints at the failing row, as several rows have one argument.
        EXPECT_EQ(EditorUsage::requestOf(arguments), request) << arguments.size();
    }
    EXPECT_NE(EditorUsage::helpText().find("*NewReminderMessage"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the program name and a blank.
    EXPECT_EQ(EditorUsage::versionText().rfind("tarnconf ", 0), 0u);
}

// The normal rules turn any extension into a lower-case ".tcf". On a file system that tells upper
// from lower case that could miss the file the user named, so a name whose extension differs only
// in case is kept if that file exists.
TEST(CommandLineExtensionCaseTest, TheFileAsNamedIsUsedWhenItExists) {
    struct Case {
        const char* line;
        std::vector<std::string> existing;
        const char* configPath;
        const char* backupPath;
    };
    // In the first row both spellings exist, and the one on the command line wins. The backup path
    // ends in ".apply" in all rows, whichever spelling of the configuration was kept.
    const Case cases[] = {
        {"/cfg/HOME.TCF", {"/cfg/HOME.TCF", "/cfg/HOME.tcf"}, "/cfg/HOME.TCF", "/cfg/HOME.apply"},
        {"/cfg/home.Tcf", {"/cfg/home.Tcf"}, "/cfg/home.Tcf", "/cfg/home.apply"},
        // Not there: the name the rules give, which may then be created.
        {"/cfg/HOME.TCF", {}, "/cfg/HOME.tcf", "/cfg/HOME.apply"},
        // Another extension is still replaced, even when a file of that name exists.
        {"/cfg/home.cfg", {"/cfg/home.cfg"}, "/cfg/home.tcf", "/cfg/home.apply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LocalFakePlatform platform;
        for (const std::string& path : c.existing) {
            // Registers the path as an existing file; the content plays no part in the check.
            platform.fileContents[path] = "x";
        }
        test::ScriptedUserInterface ui;
        const CommandLineResult result = parseCommandLine(c.line, platform, ui, PathStyle::Posix);
        ASSERT_EQ(result.status, Status::Ok);
        EXPECT_EQ(result.values.configPath, c.configPath);
        EXPECT_EQ(result.values.backupPath, c.backupPath);
        // "/cfg/" fills indexes 0 to 4, so index 5 is the first letter of the file name: an H
        // means the title must say HOME, otherwise home.
        EXPECT_EQ(result.values.mainWindowTitle,
                  std::string("Tarnwick ") + (c.line[5] == 'H' ? "HOME" : "home"));
    }
    // A folder of that name is no configuration.
    LocalFakePlatform platform;
    // The path exists here, but as a folder, so an existence check that ignored the kind would
    // wrongly keep the upper-case spelling.
    platform.fileKinds["/cfg/HOME.TCF"] = FileKind::Folder;
    test::ScriptedUserInterface ui;
    EXPECT_EQ(parseCommandLine("/cfg/HOME.TCF", platform, ui, PathStyle::Posix).values.configPath,
              "/cfg/HOME.tcf");
}

// --- The file-open dialog -------------------------------------------------------------------

struct DialogCase {
    const char* name;
    std::string line;
    // What the scripted dialog returns; nullopt stands for a dialog the user cancelled.
    std::optional<std::string> answer;
    Status status;
    // Empty for the cancelled row, where no configuration was chosen.
    std::string configPath;
    int initialPage;
};

// A question mark at the start of the file name opens the dialog, quoted or not, and whatever
// follows it is ignored. The chosen name goes through the same extension rule as a typed one, so
// the answer "D:\x.cfg" becomes "D:\x.tcf". A tab read before the question mark still decides the
// page.
const DialogCase kDialogCases[] = {
    {"Chosen", "?", std::string("D:\\cfg\\home.tcf"), Status::Ok, "D:\\cfg\\home.tcf", 0},
    {"ChosenAfterTab", "*Timers ?", std::string("D:\\cfg\\home.tcf"), Status::Ok,
     "D:\\cfg\\home.tcf", 5},
    {"QuestionMarkStartsTheName", "?D:\\ignored.tcf", std::string("D:\\x.cfg"), Status::Ok,
     "D:\\x.tcf", 0},
    {"QuotedQuestionMark", "\"?\"", std::string("D:\\x.tcf"), Status::Ok, "D:\\x.tcf", 0},
    {"Cancelled", "?", std::nullopt, Status::Cancelled, "", 0},
};

class CommandLineDialogTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(CommandLineDialogTest, AsksForTheFile) {
    const DialogCase& c = GetParam();
    LocalFakePlatform platform;
    test::ScriptedUserInterface ui;
    // The answer has to be queued before parsing, because the dialog is opened from inside
    // parseCommandLine.
    ui.openFileAnswers.push_back(c.answer);

    const CommandLineResult result = parseCommandLine(c.line, platform, ui, PathStyle::Windows);

    EXPECT_EQ(result.status, c.status);
    // Empty for the cancelled row as well: cancelling is reported by the status alone and is not
    // treated as an error to explain.
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.values.configPath, c.configPath);
    EXPECT_EQ(result.values.initialPage, c.initialPage);
    EXPECT_TRUE(ui.messages.empty());
    // The dialog must be opened exactly once. ASSERT is needed here and for the filter count, as
    // the lines after them index into these vectors.
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    const std::vector<FileFilter>& filters = ui.openFileRequests[0].filters;
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].caption, "Config files (*.tcf)");
    EXPECT_EQ(filters[0].patterns, "*.tcf");
    EXPECT_EQ(filters[1].caption, "All Files (*.*)");
    EXPECT_EQ(filters[1].patterns, "*.*");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineDialogTest, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Over-long names ---------------------------------------------------------------------

struct LengthCase {
    // Owned strings, because the table is built by a function at run time and several lines are
    // put together from repeated characters.
    std::string name;
    std::string programPath;
    std::string line;
    Status status;
};

// Pairs lines that just fit with lines one character longer, so a limit that is off by one in
// either direction makes a row fail.
std::vector<LengthCase> lengthCases() {
    // "C:\" + n letters + ".tcf": the backup path (".apply") is the longest derived path.
    const auto config = [](std::size_t letters) {
        return "C:\\" + std::string(letters, 'a') + ".tcf";
    };
    // The base counts "C:\" as 3 characters, so the longest allowed name has 257 - 3 = 254
    // letters: 257 + 6 for ".apply" gives 263. One letter more gives 264 and must be refused.
    const std::size_t longestBase = kMaxTextLength - 6; // base + ".apply" = 263
    // The limit applies to each derived path, not just to the configuration. A short "D:\a.tcf" is
    // still refused when the program sits in a folder of 300 letters, because the help file's path
    // is built from that folder. In the huge line the list name and the command text are merely
    // cut; it is the file name of 100000 characters that causes the refusal.
    return {
        {"BackupPathAtTheLimit", kWindowsProgram, config(longestBase - 3), Status::Ok},
        {"BackupPathOneOver", kWindowsProgram, config(longestBase - 2), Status::Refused},
        // Without a folder the info file name is the base name + "!TarnInfo!.ini" (14).
        {"InfoFileAtTheLimitWithoutFolder", kWindowsProgram, std::string(kMaxTextLength - 14, 'a'),
         Status::Ok},
        {"InfoFileOneOverWithoutFolder", kWindowsProgram, std::string(kMaxTextLength - 14 + 1, 'a'),
         Status::Refused},
        {"HugeCommandLine", kWindowsProgram,
         "*CommandLists *" + std::string(100000, 'x') + " *1*2" + std::string(100000, 'y') + "=" +
             std::string(100000, 'z'),
         Status::Refused},
        {"ProgramPathTooLong", "C:\\" + std::string(300, 'p') + "\\EDITCFG.EXE", "D:\\a.tcf",
         Status::Refused},
        {"ProgramPathTooLongAsDefault", "C:\\" + std::string(300, 'p') + ".EXE", "",
         Status::Refused},
    };
}

class CommandLineLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Checks both outcomes with one body: accepted rows must have all five paths within the limit,
// refused ones must carry a message that fits it.
TEST_P(CommandLineLengthTest, RefusesPathsLongerThanTheFixedSize) {
    const LengthCase& c = GetParam();
    LocalFakePlatform platform;
    platform.program = c.programPath;
    test::ScriptedUserInterface ui;

    const CommandLineResult result = parseCommandLine(c.line, platform, ui, PathStyle::Windows);

    EXPECT_EQ(result.status, c.status);
    const StartupValues& v = result.values;
    // These two limits are checked before the branch, since they have to hold for a refused line
    // too.
    EXPECT_LE(v.startListName.size(), kMaxTextLength);
    EXPECT_LE(v.startCommandText.size(), kMaxTextLength);
    if (c.status == Status::Ok) {
        EXPECT_EQ(result.message, "");
        // Pointers avoid copying the strings, and the path is printed on failure to show which of
        // the five was too long.
        for (const std::string* path :
             {&v.configPath, &v.backupPath, &v.infoFilePath, &v.tempBitmapPath, &v.helpFilePath}) {
            EXPECT_LE(path->size(), kMaxTextLength) << *path;
        }
    } else {
        // The fixed sentence and the file name are returned separately; the carriage return at its
        // end divides them when they are shown together.
        EXPECT_EQ(result.message, "Configuration file name is too long:\r");
        EXPECT_FALSE(result.path.empty());
        // The long name has to be shortened so that sentence and name together fit the limit, not
        // each one alone.
        EXPECT_LE(result.message.size() + result.path.size(), kMaxTextLength);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineLengthTest, ::testing::ValuesIn(lengthCases()),
                         [](const auto& info) { return info.param.name; });

// The name in a refusal keeps its beginning and its end, with three dots in place of the middle,
// so both the drive and the file remain readable.
TEST(CommandLineLengthMessageTest, NamesTheStartAndTheEndOfTheFile) {
    LocalFakePlatform platform;
    test::ScriptedUserInterface ui;
    // 3 + 400 + 9 = 412 characters, well above the limit, with a recognisable start and end around
    // the run of equal letters.
    const std::string line = "D:\\" + std::string(400, 'a') + "\\home.tcf";

    const CommandLineResult result = parseCommandLine(line, platform, ui, PathStyle::Windows);

    ASSERT_EQ(result.status, Status::Refused);
    EXPECT_EQ(result.path.rfind("D:\\aaa", 0), 0u);
    // Letters directly after the dots show that the tail reaches back into the long folder name
    // and not just to the file.
    EXPECT_NE(result.path.find("...aaa"), std::string::npos);
    // 9 is the length of "\home.tcf", so this compares the very end of the shortened name.
    EXPECT_EQ(result.path.substr(result.path.size() - 9), "\\home.tcf");

    // A name of many-byte characters is cut between characters, never inside one.
    std::string umlauts;
    // 300 characters of two bytes make 600 bytes, so both cuts should fall somewhere inside this
    // run.
    for (int i = 0; i < 300; ++i) {
        umlauts += "\xC3\xA4"; // "ä"
    }
    const CommandLineResult cut =
        parseCommandLine("/" + umlauts + "/home.tcf", platform, ui, PathStyle::Posix);
    ASSERT_EQ(cut.status, Status::Refused);
    const std::size_t dots = cut.path.find("...");
    // Must be an ASSERT, as the position is used as an index below.
    ASSERT_NE(dots, std::string::npos);
    // The slash takes one byte and each whole character two, so a clean cut leaves an odd number
    // of bytes before the dots: 1 + 2 * 50 = 101, for example. An even position would mean half a
    // character.
    EXPECT_EQ(dots % 2, 1u) << "the slash and whole characters before the cut";
    // 0xA4 is the second byte of the character; finding it right after the dots would mean that
    // the tail starts in mid-character. The cast is needed because a signed char would hold a
    // negative value and never equal 0xA4.
    EXPECT_NE(static_cast<unsigned char>(cut.path[dots + 3]), 0xA4);
}

// --- Joining the arguments of a POSIX shell ----------------------------------------------

struct JoinCase {
    const char* name;
    // The words as the shell hands them over, already split and without their quotes.
    std::vector<std::string> arguments;
    std::string line;
};

// A word that is empty or holds a blank gets quotes; a tab does not cause them. A star followed by
// a digit or a signed digit marks an item, and such a word stays bare, since quotes would change
// how it is read. After a quoted list name the item is attached without a blank, because a blank
// there ends the options and would turn the item into the file name.
const JoinCase kJoinCases[] = {
    {"None", {}, ""},
    {"One", {"*Timers"}, "*Timers"},
    {"JoinedWithOneBlank", {"*Timers", "/home/u/home.tcf"}, "*Timers /home/u/home.tcf"},
    {"BlankIsQuoted", {"/home/u/my cfg/home.tcf"}, "\"/home/u/my cfg/home.tcf\""},
    {"EmptyIsQuoted", {"*Timers", ""}, "*Timers \"\""},
    {"TabIsNotQuoted", {"a\tb"}, "a\tb"},
    {"ItemSpecAsItIs",
     {"*CommandLists", "*Main", "*3*1*Keys abc="},
     "*CommandLists *Main *3*1*Keys abc="},
    {"SignedItemSpecAsItIs",
     {"*CommandLists", "*Main", "*-1*1*x y="},
     "*CommandLists *Main *-1*1*x y="},
    {"PlusItemSpecAsItIs", {"*CommandLists", "*Main", "*+1 x"}, "*CommandLists *Main *+1 x"},
    {"StarWordWithBlankIsQuoted", {"*CommandLists", "*My List"}, "*CommandLists \"*My List\""},
    {"ItemSpecFollowsQuoteDirectly",
     {"*CommandLists", "*My List", "*3*1*Keys abc=", "/a b/c.tcf"},
     "*CommandLists \"*My List\"*3*1*Keys abc= \"/a b/c.tcf\""},
};

class JoinArgumentsTest : public ::testing::TestWithParam<JoinCase> {};

// Compares the text alone; whether the parser reads it back as intended is left to the round trip
// below.
TEST_P(JoinArgumentsTest, BuildsOneCommandLine) {
    EXPECT_EQ(joinArguments(GetParam().arguments), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, JoinArgumentsTest, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The arguments go in as separate words, and the remaining fields are what must come out after
// joining and parsing.
struct RoundTripCase {
    const char* name;
    std::vector<std::string> arguments;
    int initialPage;
    std::string startListName;
    int startItem;
    int startCommand;
    std::string startCommandText;
    std::string configPath;
};

// Covers the places where quoting and parsing have to agree: a list name with a blank followed by
// an item, and a file name with a blank after a tab, after an item or alone. In the two rows with
// item "*2" no command is given, so it comes from the mouse, and 0 is expected because the test
// holds no button.
const RoundTripCase kRoundTripCases[] = {
    {"QuotedListItemCommandAndFile",
     {"*CommandLists", "*My List", "*3*1*Keys abc=", "/home/u/my cfg/home.tcf"},
     2,
     "My List",
     3,
     1,
     "*Keys abc",
     "/home/u/my cfg/home.tcf"},
    {"PlainListItemFromMouse",
     {"*CommandLists", "*Main", "*2", "/home/u/my cfg/home.tcf"},
     2,
     "Main",
     2,
     0,
     "",
     "/home/u/my cfg/home.tcf"},
    {"QuotedListItemFromMouse",
     {"*CommandLists", "*My List", "*2", "/home/u/home.tcf"},
     2,
     "My List",
     2,
     0,
     "",
     "/home/u/home.tcf"},
    {"TabAndFileWithBlanks",
     {"*Media", "/home/u/my cfg/home.tcf"},
     6,
     "",
     -1,
     -1,
     "",
     "/home/u/my cfg/home.tcf"},
    {"FileOnly", {"/home/u/my cfg/home.tcf"}, 0, "", -1, -1, "", "/home/u/my cfg/home.tcf"},
};

class JoinArgumentsRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Fails when either side changes its quoting rules without the other, even if the two still pass
// their own tables.
TEST_P(JoinArgumentsRoundTripTest, ParsesBackAsMeant) {
    const RoundTripCase& c = GetParam();
    LocalFakePlatform platform;
    platform.program = kPosixProgram;
    test::ScriptedUserInterface ui;

    // Parsed as POSIX, the style that goes with arguments split by a shell and with the slashes in
    // the file names of the table.
    const CommandLineResult result =
        parseCommandLine(joinArguments(c.arguments), platform, ui, PathStyle::Posix);

    ASSERT_EQ(result.status, Status::Ok);
    const StartupValues& v = result.values;
    EXPECT_EQ(v.initialPage, c.initialPage);
    EXPECT_EQ(v.startListName, c.startListName);
    EXPECT_EQ(v.startItem, c.startItem);
    EXPECT_EQ(v.startCommand, c.startCommand);
    EXPECT_EQ(v.startCommandText, c.startCommandText);
    EXPECT_EQ(v.configPath, c.configPath);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, JoinArgumentsRoundTripTest,
                         ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarn
