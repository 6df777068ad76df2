/*
 * Checks that a command text loaded into the command area is stored again as expected and then
 * stays stable. A test opens a record in the fixture's controller, may edit its controls, and
 * reads the text back in one of two ways: reopen composes it anew from the controls, while
 * storedText hands an untouched command back as it came. The table of cases covers loading alone;
 * later tests add typing, focus changes, the clipboard and long or awkward parameters. The
 * separator is set before the command is opened, since it decides where the text splits into
 * further commands.
 */
#include "CommandAreaFixture.h"

#include "commands/BarBuilder.h"
#include "commands/BuiltinCatalogue.h"
#include "commands/ClipBuilder.h"
#include "commands/CommandSyntax.h"
#include "commands/ConfigureBuilder.h"
#include "commands/DesktopBuilder.h"
#include "commands/ExecBuilder.h"
#include "commands/FileBuilder.h"
#include "commands/FormatBuilder.h"
#include "commands/MenuBuilder.h"
#include "commands/ProgramBuilder.h"
#include "commands/ScreenSaverBuilder.h"
#include "commands/ScriptBuilder.h"
#include "commands/SendBuilder.h"
#include "commands/ShutdownBuilder.h"
#include "commands/TimerBuilder.h"
#include "commands/TrayIconBuilder.h"
#include "commands/VDeskBuilder.h"
#include "commands/WaitBuilder.h"
#include "commands/WallpaperBuilder.h"
#include "commands/WindowBuilder.h"

#include <typeinfo>

namespace tarn {
namespace {

// The blank in the folder name is what matters: split at the first blank, the program would be
// C:\Program, so the path needs quotes or the \xFE mark to stay whole.
const std::string kPath = "C:\\Program Files\\x\\p.exe";

// One row of the table. An empty stored asks for the text unchanged, so a row cannot expect an
// empty result.
struct RoundTripCase {
    const char* name;
    std::string text;
    // A pointer, since a type_info can be neither copied nor default constructed; the object it
    // points to lives until the program ends.
    const std::type_info* builder;
    std::string stored; // empty: the text itself
    // Rows name a separator just to switch splitting off: with '\0' or '\x01' a < is an ordinary
    // character, so *Bar Show Main<*Bar Close Other is one command and not two.
    char separator = '<';
};

// GoogleTest builds a new fixture for each row, so no controller or configuration carries over
// from the row before.
class BuilderRoundTripTest : public test::CommandAreaTest,
                             public ::testing::WithParamInterface<RoundTripCase> {};

// Opens three times per row. *Bar, for example, is composed as *Bar Show with a blank at the end;
// that result, composed again, must be the same text; and *Bar opened afresh and stored without an
// edit must come back as plain *Bar.
TEST_P(BuilderRoundTripTest, StoresWhatItLoaded) {
    const RoundTripCase& c = GetParam();
    // Comes before the first open, because the same bytes load differently: notepad<calc is a
    // program and a further command under <, but a single text under '\0'.
    setSeparator(c.separator);
    addList("Main");
    const std::string composed = c.stored.empty() ? c.text : c.stored;
    // What the builder writes once the user has changed anything, and that again unchanged.
    EXPECT_EQ(reopen(command(c.text)).commandText, composed);
    EXPECT_EQ(reopen(command(composed)).commandText, composed);
    // Untouched, the command goes back as it came.
    controller().open(command(c.text));
    // An ASSERT and not an EXPECT, because the next line dereferences the pointer and typeid on a
    // null one would throw.
    ASSERT_NE(controller().builder(), nullptr);
    // typeid looks at the object behind the pointer, so the concrete builder class is compared. It
    // uses type_info's own ==, as the standard does not promise a single address per type.
    EXPECT_EQ(typeid(*controller().builder()), *c.builder);
    EXPECT_EQ(storedText(), c.text);
}

// Names for the builders' type_info objects, so that a row can hold an address. typeid of a class
// needs no instance, and its result has static lifetime, so the references stay valid. A builder
// can serve several built-ins: kSend stands for *Keys, *Mouse and *Message.
const std::type_info& kProgram = typeid(ProgramBuilder);
const std::type_info& kWindow = typeid(WindowBuilder);
const std::type_info& kWait = typeid(WaitBuilder);
const std::type_info& kVDesk = typeid(VDeskBuilder);
const std::type_info& kDesktop = typeid(DesktopBuilder);
const std::type_info& kWallpaper = typeid(WallpaperBuilder);
const std::type_info& kScreenSaver = typeid(ScreenSaverBuilder);
const std::type_info& kShutdown = typeid(ShutdownBuilder);
const std::type_info& kTrayIcon = typeid(TrayIconBuilder);
const std::type_info& kSend = typeid(SendBuilder);
const std::type_info& kBar = typeid(BarBuilder);
const std::type_info& kMenu = typeid(MenuBuilder);
const std::type_info& kFormat = typeid(FormatBuilder);
const std::type_info& kScript = typeid(ScriptBuilder);
const std::type_info& kTimer = typeid(TimerBuilder);
const std::type_info& kClip = typeid(ClipBuilder);
const std::type_info& kFile = typeid(FileBuilder);
const std::type_info& kExec = typeid(ExecBuilder);
const std::type_info& kConfigure = typeid(ConfigureBuilder);

// Long enough to be cut. The three rows that use it all end at 262 characters: "*Keys " takes 6
// and leaves 256, "*Bar Show " takes 10 and leaves 252, "*Format Context " takes 16 and leaves
// 246. So the name and the action survive and the parameter is shortened. It must stand above the
// table, because objects like these are initialised in the order of their definitions.
const std::string kLong(300, 'x');

// Some rules run through the rows. The built-in's name keeps its own spelling while a known action
// takes the standard one: *WINDOW close! under becomes *WINDOW Close! under. An unknown action
// turns into the first one of its built-in. Words behind an action that takes no parameter are
// dropped, and an action that takes one but has none ends in a blank. The lower-case delete of
// *File is an exception: it comes back as typed, with folder as plain text.
const RoundTripCase kRoundTripCases[] = {
    // Plain programs.
    {"NoCommand", "(none)", &kProgram, ""},
    {"OneWord", "notepad.exe", &kProgram, ""},
    {"WithParameters", "notepad.exe c:\\readme.txt", &kProgram, ""},
    {"PathWithBlankAndMark", kPath + "\xFE-a", &kProgram, ""},
    {"PathWithBlankNoParameters", kPath + "\xFE", &kProgram, ""},
    {"BlankPathWithoutMarkSplitsAtTheBlank", "C:\\Program Files\\p.exe -a", &kProgram, ""},
    {"QuotedPathBecomesMarkForm", "\"" + kPath + "\" -a", &kProgram, kPath + "\xFE -a"},
    {"ProgramThenMoreCommands", "notepad.exe a.txt<calc.exe", &kProgram, ""},
    {"OneWordThenMoreCommands", "notepad<calc", &kProgram, "notepad <calc"},
    {"SeparatorOffKeepsItAll", "notepad<calc x", &kProgram, "", '\0'},
    {"StarNameNotABuiltin", "*Windows Close", &kProgram, ""},
    {"UpperBytes", "\xE9\xE8.exe \xFF", &kProgram, ""},
    // Only the mark ends a built-in's name here: written with a blank, it would be that built-in.
    {"BuiltinNameBeforeTheMarkStaysAProgram", "*Window\xFE (Close", &kProgram, ""},
    {"BuiltinNameAloneBeforeTheMark", "*Bar\xFE", &kProgram, ""},
    // *Window.
    {"WindowClose", "*Window Close under", &kWindow, ""},
    {"WindowQuiet", "*Window Close! under", &kWindow, ""},
    {"WindowCaptions", "*Window Min Notepad, Word", &kWindow, ""},
    {"WindowPosition", "*Window Position 10 20 300 400 Notepad", &kWindow, ""},
    {"WindowDoubleBlankKept", "*Window Close  under", &kWindow, ""},
    {"WindowSemicolon", ";*Window Max active", &kWindow, ""},
    {"WindowKeywordCaseNormalised", "*WINDOW close! under", &kWindow, "*WINDOW Close! under"},
    {"WindowUnknownActionBecomesFirst", "*Window Explode under", &kWindow, "*Window Close under"},
    {"WindowUnknownQuietAction", "*Window Explode! under", &kWindow, "*Window Close! under"},
    {"WindowWithoutTargetGetsTheBlank", "*Window Close", &kWindow, "*Window Close "},
    {"WindowQuotedName", "\"*Window\" Close under", &kWindow, "*Window Close under"},
    {"WindowMoreCommands", "*Window Min active<*Window Close under", &kWindow, ""},
    {"WindowSeparatorOff", "*Window Close under<calc", &kWindow, "", '\x01'},
    // *Wait.
    {"WaitOption", "*Wait window Notepad", &kWait, ""},
    {"WaitReady", "*Wait ready", &kWait, ""},
    {"WaitAlone", "*Wait", &kWait, ""},
    {"WaitLeadingBlankKept", "*Wait  ready", &kWait, ""},
    {"WaitMoreCommands", "*Wait nomodem<*Bar Show Main", &kWait, ""},
    // *VDesk.
    {"VDeskNext", "*VDesk Next", &kVDesk, ""},
    {"VDeskSwitchTo", "*VDesk SwitchTo Work", &kVDesk, ""},
    {"VDeskNew", "*VDesk New Games", &kVDesk, ""},
    {"VDeskNewFromList", "*VDesk NewFromList Main", &kVDesk, ""},
    {"VDeskReplaceByList", "*VDesk ReplaceByList Main", &kVDesk, ""},
    {"VDeskReloadDropsParameter", "*VDesk Reload stray words", &kVDesk, "*VDesk Reload"},
    {"VDeskKeywordCaseNormalised", "*vdesk switchto Work", &kVDesk, "*vdesk SwitchTo Work"},
    {"VDeskUnknownActionBecomesFirst", "*VDesk Jump", &kVDesk, "*VDesk Arrange"},
    {"VDeskMoreCommands", "*VDesk Menu<*Wait ready", &kVDesk, ""},
    // *Bar: every action names the list.
    {"BarShow", "*Bar Show Main", &kBar, ""},
    {"BarEachAction", "*Bar HideShow Main<*Bar Keys Main<*Bar ToMouse Main", &kBar, ""},
    {"BarKeywordCaseNormalised", "*bar hideshow Main", &kBar, "*bar HideShow Main"},
    {"BarDoubleBlankKept", "*BAR Close  Main", &kBar, ""},
    {"BarUnknownActionBecomesFirst", "*Bar Explode Main", &kBar, "*Bar Show Main"},
    {"BarWithoutListGetsTheBlank", "*Bar Hide", &kBar, "*Bar Hide "},
    {"BarAlone", "*Bar", &kBar, "*Bar Show "},
    {"BarListNameCut", "*Bar Show " + kLong, &kBar, "*Bar Show " + std::string(252, 'x')},
    // *Menu: the three menus of the utility's own take no parameter.
    {"MenuShow", "*Menu Show Main", &kMenu, ""},
    {"MenuFolder", "*Menu Folder Desktop,Start Menu", &kMenu, ""},
    {"MenuStartMenuDropsParameter", "*Menu StartMenu Main", &kMenu, "*Menu StartMenu"},
    {"MenuExplorer", "*Menu explorer", &kMenu, "*Menu Explorer"},
    {"MenuRecentCommands", "*Menu RECENTCOMMANDS x", &kMenu, "*Menu RecentCommands"},
    {"MenuUnknownActionBecomesFirst", "*Menu Pie Main", &kMenu, "*Menu Show Main"},
    // *Format: only Context and Item take a parameter.
    {"FormatSeparator", "*Format Separator", &kFormat, ""},
    {"FormatNewColumnDropsParameter", "*Format NewColumn stray", &kFormat, "*Format NewColumn"},
    {"FormatEachWithoutParameter",
     "*Format NewColumnLine<*Format StartSubmenu<*Format EndSubmenu<*Format EndContext<*Format "
     "Drag",
     &kFormat, ""},
    {"FormatContext", "*Format Context Notepad*, Word*", &kFormat, ""},
    {"FormatItem", "*Format Item item 3 list \"Main\" hide 1", &kFormat, ""},
    {"FormatItemCaseNormalised", "*Format item text \"x\"", &kFormat, "*Format Item text \"x\""},
    {"FormatUnknownActionBecomesFirst", "*Format Blink now", &kFormat, "*Format Separator"},
    {"FormatParameterCut", "*Format Context " + kLong, &kFormat,
     "*Format Context " + std::string(246, 'x')},
    // *Script: every action but Quit takes the list's text.
    {"ScriptRun", "*Script Run Main", &kScript, ""},
    {"ScriptIf", "*Script If window Notepad", &kScript, ""},
    {"ScriptEachWithParameter",
     "*Script Close Main<*Script Jump top<*Script Flag set 1 3<*Script Set v a b<*Script Add v "
     "1<*Script Multiply v 2",
     &kScript, ""},
    {"ScriptQuitDropsParameter", "*Script Quit now", &kScript, "*Script Quit"},
    {"ScriptKeywordCaseNormalised", "*Script add x 1", &kScript, "*Script Add x 1"},
    {"ScriptUnknownActionBecomesFirst", "*Script Loop Main", &kScript, "*Script Run Main"},
    // *Timer: every action takes the field.
    {"TimerStart", "*Timer Start a", &kTimer, ""},
    {"TimerSet", "*Timer Set +a 0 0 0", &kTimer, ""},
    {"TimerEach", "*Timer Stop a<*Timer Clear q<*Timer StartStop abc", &kTimer, ""},
    {"TimerKeywordCaseNormalised", "*timer startstop abc", &kTimer, "*timer StartStop abc"},
    {"TimerUnknownActionBecomesFirst", "*Timer Pause a", &kTimer, "*Timer Start a"},
    // *Clip.
    {"ClipTimeDropsParameter", "*Clip Time stray", &kClip, "*Clip Time"},
    {"ClipEachWithoutParameter",
     "*Clip ClearClipboard<*Clip ClearRecent<*Clip ShortDate<*Clip LongDate", &kClip, ""},
    {"ClipCopyTo", "*Clip CopyTo c:\\clip.txt", &kClip, ""},
    {"ClipEachWithParameter",
     "*Clip Menu captured<*Clip MenuIPaste x<*Clip File a.txt<*Clip FileIPaste b<*Clip FilePaste "
     "c",
     &kClip, ""},
    {"ClipTextKeepsItsBlanks", "*Clip TextPaste hello  world ", &kClip, ""},
    {"ClipKeywordCaseNormalised", "*Clip menupaste captured", &kClip, "*Clip MenuPaste captured"},
    {"ClipMenuWithoutFolderGetsTheBlank", "*Clip Menu", &kClip, "*Clip Menu "},
    {"ClipUnknownActionBecomesFirst", "*Clip Paste x", &kClip, "*Clip Menu x"},
    // *File: the flag words of the delete actions.
    {"FileDeleteBothFlags", "*File Delete folder confirm c:\\temp\\*.*", &kFile, ""},
    {"FileDeleteConfirmOnly", "*File Delete confirm c:\\temp\\x", &kFile, ""},
    {"FileDeleteFlagCaseNormalised", "*File DeleteNoRecycle FOLDER Confirm c:\\t", &kFile,
     "*File DeleteNoRecycle folder confirm c:\\t"},
    {"FileLowerCaseDeleteKeepsWordsAsText", "*File delete folder c:\\x", &kFile, ""},
    {"FileLowerCaseDeleteKeepsItsSpellingOnly", "*File delete x", &kFile, ""},
    {"FileCopyFolderIsText", "*File Copy folder \"c:\\a b\\x.txt\" c:\\y.txt", &kFile, ""},
    {"FileEach",
     "*File Rename a b<*File RunRandom *.wav<*File CopyRandom *.dat d<*File CommandRandom p *.wav",
     &kFile, ""},
    {"FileUnknownActionBecomesFirst", "*File Shred x", &kFile, "*File Copy x"},
    // *Exec.
    {"ExecClearRecentExplorerDropsParameter", "*Exec ClearRecentExplorer stray", &kExec,
     "*Exec ClearRecentExplorer"},
    {"ExecAlarms", "*Exec Alarms off", &kExec, ""},
    {"ExecEachWithParameter",
     "*Exec BrowseRun c:\\<*Exec ToFile \"c:\\l.txt\" date \"x\"<*Exec Prompt 3 Go?<*Exec Dos "
     "dir<*Exec Volume 7",
     &kExec, ""},
    {"ExecEachWithout",
     "*Exec CommandLine<*Exec HideWindow<*Exec Autoscroll<*Exec Scroll<*Exec ClearRecent<*Exec "
     "Autopress<*Exec MoveSize<*Exec Disable<*Exec Mute<*Exec RestoreLastMin",
     &kExec, ""},
    {"ExecKeywordCaseNormalised", "*exec mute x", &kExec, "*exec Mute"},
    {"ExecUnknownActionBecomesFirst", "*Exec Nothing", &kExec, "*Exec BrowseRun "},
    // *Configure: the action alone.
    {"ConfigureMedia", "*Configure Media", &kConfigure, ""},
    {"ConfigureDropsParameter", "*Configure key/mouse extra", &kConfigure, "*Configure Key/Mouse"},
    {"ConfigureUnknownBecomesFirst", "*Configure Colours", &kConfigure, "*Configure Setup"},
    {"BarSemicolon", ";*Bar Show Main", &kBar, ""},
    {"BarQuotedName", "\"*Bar\" Show Main", &kBar, "*Bar Show Main"},
    {"BarTrailingSeparatorDropped", "*Bar Show Main<", &kBar, "*Bar Show Main"},
    {"BarSeparatorOff", "*Bar Show Main<*Bar Close Other", &kBar, "", '\x01'},
    // *Desktop.
    {"DesktopHideIconsDropsParameter", "*Desktop HideIcons now", &kDesktop, "*Desktop HideIcons"},
    {"DesktopEachWithout",
     "*Desktop ShowIcons<*Desktop HideShowIcons<*Desktop HideTaskbar<*Desktop ShowTaskbar<*Desktop "
     "HideShowtaskbar<*Desktop HideShowWindows",
     &kDesktop, ""},
    {"DesktopEachWithParameter",
     "*Desktop SaveIcons a.iconpos<*Desktop RestoreIcons a.iconpos<*Desktop SaveIconsGrid 10 10",
     &kDesktop, ""},
    {"DesktopResolutionBlank", "*Desktop resolution", &kDesktop, "*Desktop Resolution "},
    {"DesktopUnknownActionBecomesFirst", "*Desktop Spin x", &kDesktop, "*Desktop HideIcons"},
    // *Wallpaper: "parent" after Change, from its check box.
    {"WallpaperChangeTo", "*Wallpaper ChangeTo c:\\w.bmp", &kWallpaper, ""},
    {"WallpaperShowAndStyle", "*Wallpaper Show \"c:\\my w.jpg\"<*Wallpaper Style tile", &kWallpaper,
     ""},
    {"WallpaperChange", "*Wallpaper Change", &kWallpaper, ""},
    {"WallpaperChangeParent", "*Wallpaper change PARENT stray", &kWallpaper,
     "*Wallpaper Change parent"},
    {"WallpaperParentIsTextElsewhere", "*Wallpaper Show parent", &kWallpaper, ""},
    {"WallpaperUnknownActionBecomesFirst", "*Wallpaper ChangeRandom parent", &kWallpaper,
     "*Wallpaper Show parent"},
    // *ScreenSaver.
    {"ScreenSaverEachWithout",
     "*ScreenSaver Enable<*ScreenSaver Disable<*ScreenSaver TempDisable<*ScreenSaver "
     "Start<*ScreenSaver Stop<*ScreenSaver Change",
     &kScreenSaver, ""},
    {"ScreenSaverChangeTo", "*ScreenSaver ChangeTo \"c:\\savers\\my saver.scr\"", &kScreenSaver,
     ""},
    {"ScreenSaverTimeout", "*screensaver changetimeout 5", &kScreenSaver,
     "*screensaver ChangeTimeout 5"},
    {"ScreenSaverStartDropsParameter", "*ScreenSaver Start now", &kScreenSaver,
     "*ScreenSaver Start"},
    {"ScreenSaverUnknownActionBecomesFirst", "*ScreenSaver Pause", &kScreenSaver,
     "*ScreenSaver Enable"},
    // *Shutdown: the flag words follow the check boxes.
    {"ShutdownConfirmed", "*Shutdown Windows", &kShutdown, ""},
    {"ShutdownBothFlags", "*Shutdown Windows noconfirm force", &kShutdown, ""},
    {"ShutdownFlagsInAnyOrderAndCase", "*Shutdown reboot FORCE NoConfirm", &kShutdown,
     "*Shutdown Reboot noconfirm force"},
    {"ShutdownDialogHasNoForce", "*Shutdown Dialog force", &kShutdown, "*Shutdown Dialog"},
    {"ShutdownTarnwickHasNoForce", "*Shutdown Tarnwick noconfirm force", &kShutdown,
     "*Shutdown Tarnwick noconfirm"},
    {"ShutdownOtherWordsDropped", "*Shutdown Logoff now please", &kShutdown, "*Shutdown Logoff"},
    {"ShutdownRestart", "*Shutdown Restart force", &kShutdown, ""},
    {"ShutdownUnknownActionBecomesFirst", "*Shutdown Sleep", &kShutdown, "*Shutdown Tarnwick"},
    // *TrayIcon: every action names the entry.
    {"TrayIconRight", "*TrayIcon Right Volume", &kTrayIcon, ""},
    {"TrayIconEach",
     "*TrayIcon Left a<*TrayIcon LeftDouble a<*TrayIcon Middle a<*TrayIcon MiddleDouble "
     "a<*TrayIcon RightDouble a<*TrayIcon Hide a",
     &kTrayIcon, ""},
    {"TrayIconUnknownActionBecomesFirst", "*TrayIcon Poke Volume", &kTrayIcon,
     "*TrayIcon Left Volume"},
    // *Keys, *Mouse, *Message: the parameters as one text.
    {"Keys", "*Keys {enter}", &kSend, ""},
    {"KeysSeparatorOff", "*Keys {less}abc{greater}", &kSend, "", '\0'},
    {"KeysBlanksKept", "*Keys  a  b ", &kSend, ""},
    {"KeysAlone", "*Keys", &kSend, ""},
    {"KeysMoreCommands", "*Keys abc<*Window Close under<calc", &kSend, ""},
    {"KeysUpperBytes", "*Keys \xE9\xFE\xFF", &kSend, ""},
    {"KeysCut", "*Keys " + kLong, &kSend, "*Keys " + std::string(256, 'x')},
    {"Mouse", "*MOUSE LeftClick Screen 10 20", &kSend, ""},
    {"Message", "*Message 5", &kSend, ""},
    {"MessageSemicolon", ";*message", &kSend, ""},
};

// The row's name becomes the last part of the test's name, so a failing row can be found and run
// alone. GoogleTest accepts letters, digits and underscores here and refuses a repeated name.
INSTANTIATE_TEST_SUITE_P(Builders, BuilderRoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts the fuzzer found that a builder stored differently the second time it loaded its own
// result: what a builder stores, it must store again unchanged.
class BuilderRestoreTest : public test::CommandAreaTest {};

// Unlike in the table, no expected text is given. The second result must equal the first, whatever
// the cut has left of the input.
TEST_F(BuilderRestoreTest, WhatWasStoredIsStoredAgainUnchanged) {
    // The second text has 8 + 300 + 1 = 309 bytes and the third 285, both more than the 262 that
    // the cut rows of the table come to. If the cut took the mark away, the next open would split
    // at a blank inside the program part and store something else.
    const std::pair<std::string, char> texts[] = {
        {"*Window\xFE (Close", '#'},
        // A program part with blanks longer than the text: its mark must survive the cut.
        {"*Window " + std::string(300, '\x1c') + "\xFE", '\x01'},
        {"C:\\Program Files\\" + std::string(260, 'p') + "\xFE-a<calc", '<'},
        {"notepad\xFE\xFE.txt<calc", '<'},
    };
    for (const auto& [text, separator] : texts) {
        setSeparator(separator);
        // Kept as a whole record and not just as text, because the next reopen starts from it and
        // the comparison below is between records.
        const CommandRecord once = reopen(command(text));
        // Needs its own check, as a text over the limit could still be stable.
        EXPECT_LE(once.commandText.size(), kMaxCommandTextLength);
        EXPECT_EQ(reopen(once), once) << once.commandText.str();
    }
}

// A built-in whose parameters are one control, typed with its parameters into the command
// field, is stored as if the name had been picked and the parameters entered: the name stays
// the program part, with no parameter mark behind it.
class TypedParametersTest : public test::CommandAreaTest {};

// The focus never leaves the command field here, so storing itself has to sort out the typed
// words. With *Wait 5 typed, ready in the parameter control and calc as further commands, the
// result is *Wait 5 ready<calc.
TEST_F(TypedParametersTest, WordsAfterTheNameGoInFrontOfTheParameters) {
    setSeparator('<');
    struct Case {
        const char* typed;
        const char* parameters; // the parameter control's text
        const char* more;
        const char* stored;
    };
    // The second case shows which blanks count: the three after *Wait shrink to one and the two at
    // the end go, but the two between window and Notepad belong to the parameters and stay.
    const Case cases[] = {
        {"*Wait 5", "", "", "*Wait 5"},
        {"*Wait   window  Notepad  ", "", "", "*Wait window  Notepad"},
        {"*Wait 5", "ready", "calc", "*Wait 5 ready<calc"},
        {";*Wait 5", "", "", ";*Wait 5"},
        {"*Keys abc", "{enter}", "", "*Keys abc {enter}"},
        {"*Mouse LeftClick", "", "", "*Mouse LeftClick"},
        {"*Wait ", "ready", "", "*Wait ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one controller, so each starts again from (none). That is a plain
        // program, which means the typed name also has to bring in the right builder.
        controller().open(command("(none)"));
        controller().commandTextEdited(c.typed);
        // *Wait takes its parameters in the list control, *Keys and *Mouse in the plain field. The
        // name is searched for anywhere in the text, because ;*Wait 5 has a semicolon in front.
        const ControlId parameters = std::string_view(c.typed).find("*Wait") != std::string::npos
                                         ? ControlId::ParameterList
                                         : ControlId::ParameterField;
        controller().textEdited(parameters, c.parameters);
        controller().textEdited(ControlId::MoreCommandsField, c.more);
        EXPECT_EQ(storedText(), c.stored);
        // The stored text must also survive being loaded: composed from the controls it fills, it
        // has to give the same bytes.
        EXPECT_EQ(reopen(command(storedText())).commandText, c.stored);
    }
    // Picked and entered: the same bytes.
    controller().open(command("(none)"));
    // The 5 now goes into the parameter control instead of behind the name. The result must not
    // show which way was taken, or equal commands would be stored as different texts.
    controller().commandTextEdited("*Wait");
    controller().textEdited(ControlId::ParameterList, "5");
    EXPECT_EQ(storedText(), "*Wait 5");

    // A stored command is stored again as it was read, mark included, until the user types.
    controller().open(command("*Wait 5\xFEready"));
    // Nothing was edited since the open, so the mark is kept, although the same words put together
    // after an edit get a blank in its place.
    EXPECT_EQ(storedText(), "*Wait 5\xFEready");
    controller().commandTextEdited("*Wait 6");
    // The word behind the mark was loaded into the parameter control. Typing *Wait 6 replaces just
    // the part in front of it, and the two are joined by a blank.
    EXPECT_EQ(storedText(), "*Wait 6 ready");
    // The literal is in two pieces because a hex escape swallows every hex digit that follows:
    // written together, \xFEb would be one number too large for a char.
    clipboard.commandText = "*Keys a\xFE"
                            "b";
    // A paste counts as a load and not as typing, so the mark survives even though the field was
    // typed into just before.
    controller().pasteCommand();
    EXPECT_EQ(storedText(), "*Keys a\xFE"
                            "b");
}

// The text of a message lives in workFolder, outside the command text, so typing a new command
// line over the old one must leave it alone.
TEST_F(TypedParametersTest, AMessageTypedWithItsParametersKeepsItsText) {
    CommandRecord message = command("*Message");
    message.workFolder = "Time for tea";
    controller().open(message);
    controller().commandTextEdited("*Message 5");
    // Starts as a copy of the opened record, so the check on workFolder fails if store empties or
    // replaces the field and passes if store leaves it untouched.
    CommandRecord stored = message;
    controller().store(stored);
    EXPECT_EQ(stored.commandText, "*Message 5");
    EXPECT_EQ(stored.workFolder, "Time for tea");
}

// Two spellings that must still be treated as a message: a semicolon in front, and a lower-case
// name with words on both sides of the mark. As reopen composes the text, the mark has to survive
// here without the help of the path that returns an untouched command.
TEST_F(TypedParametersTest, AMessageKeepsItsTextWhenMarkedAsNotRunOrTypedAfter) {
    for (const char* text : {";*Message 5", "*message 5\xFE"
                                            "x"}) {
        SCOPED_TRACE(text);
        CommandRecord message = command(text);
        message.workFolder = "Time for tea";
        const CommandRecord stored = reopen(message);
        EXPECT_EQ(stored.commandText, text);
        EXPECT_EQ(stored.workFolder, "Time for tea");
    }
}

// A blank in front of -a could not be told from the one inside the path. The mark replaces it: the
// program ends at \xFE and the parameters begin right after it.
TEST_F(TypedParametersTest, ProgramPathsWithBlanksKeepTheirMark) {
    controller().open(command("(none)"));
    controller().commandTextEdited("C:\\Program Files\\p.exe");
    controller().textEdited(ControlId::ParameterField, "-a");
    EXPECT_EQ(storedText(), "C:\\Program Files\\p.exe\xFE-a");
}

class SendBuilderTest : public test::CommandAreaTest {};

// Two blanks follow *Keys. The first divides the name from the parameters and the second is part
// of them, which is why the field shows a blank before Show Main.
TEST_F(SendBuilderTest, EditedParametersAreComposed) {
    controller().open(command("*Keys  Show Main<calc"));
    EXPECT_EQ(control(ControlId::ParameterField).text, " Show Main");
    EXPECT_EQ(control(ControlId::MoreCommandsField).text, "calc");
    // Replaces the field's whole text, its leading blank included, so a single blank is left after
    // *Keys. The further commands sit in their own control and are added again behind the
    // separator.
    controller().textEdited(ControlId::ParameterField, "Close Main");
    EXPECT_EQ(storedText(), "*Keys Close Main<calc");
    // Once the further commands are empty the separator must go too, or the text would end in a
    // stray <.
    controller().textEdited(ControlId::MoreCommandsField, "");
    EXPECT_EQ(storedText(), "*Keys Close Main");
}

// A message is more than its command text: workFolder and topMost have to travel through the
// clipboard with it.
TEST_F(SendBuilderTest, MessageCarriesItsTextAndOnTopThroughTheClipboard) {
    CommandRecord message = command("*Message 5");
    message.workFolder = "Time for tea";
    message.topMost = 1;
    controller().open(message);
    controller().copyCommand();
    EXPECT_EQ(clipboard.workFolder, "Time for tea");
    EXPECT_EQ(clipboard.topMost, 1u);

    // Opening another command in between replaces what the controls held, so the values checked at
    // the end have to come from the clipboard.
    controller().open(command("notepad.exe"));
    controller().pasteCommand();
    // A new record and not a copy of message, so the checks pass just when store fills in the
    // text, the work folder and topMost itself.
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored.commandText, "*Message 5");
    EXPECT_EQ(stored.workFolder, "Time for tea");
    EXPECT_EQ(stored.topMost, 1u);
}

// *Mouse, *Keys and *Message share one builder class, so the topic cannot depend on the class; it
// has to follow the name now in the command field.
TEST_F(SendBuilderTest, HelpTopicFollowsTheName) {
    controller().open(command("*Mouse LeftClick"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10020);
    // Typing is enough to move the topic from 10020 to 10010, with no focus change or store in
    // between.
    controller().commandTextEdited("*Keys");
    EXPECT_EQ(controller().builder()->helpTopic(), 10010);
    // Neither the semicolon in front nor the lower-case spelling may hide the name from the
    // lookup.
    controller().open(command(";*message"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10021);
    controller().open(command("*Timer Start a"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10014);
    controller().showBuiltinHelp();
    // The single entry shows that help opened for the current command and that the earlier
    // helpTopic calls opened nothing.
    EXPECT_EQ(ui.helpTopics, std::vector<int>{10014});
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// What a stored command reads back as is stored the same again, and no stored text is longer
// than its cut: for every built-in, with awkward parameters.
class StoreTwiceTest : public test::CommandAreaTest {};

// Combines each name in the catalogue with 16 parameter texts under 2 separators, so 32 records
// per built-in. A built-in added to the catalogue is covered with no change here, because
// stability and length are checked instead of expected texts.
TEST_F(StoreTwiceTest, SecondStoreEqualsTheFirstForEveryBuiltin) {
    addList("Main");
    // Several texts suit one built-in and are odd input for the others, such as Windows noconfirm
    // force, which fits *Shutdown. The two long ones have 270 and 9 + 258 = 267 characters, so
    // they go past the cut whatever name stands in front.
    const std::vector<std::string> parameters = {
        "",
        " ",
        "  x  ",
        "show Main",
        "Delete folder confirm c:\\x",
        "DeleteNoRecycle Folder",
        "Change parent",
        "Windows noconfirm force",
        "Close! under",
        "Item item 3 list \"Main\"",
        "\"quoted word\" rest",
        "a\xFE"
        "b",
        "Show Main<*Bar Close x<",
        std::string(270, 'y'),
        "Position " + std::string(258, '9'),
        "\xE9\xFF",
    };
    // The text with < in it takes two routes this way: split into further commands in the first
    // round, one undivided parameter in the second.
    for (char separator : {'<', '\0'}) {
        setSeparator(separator);
        for (const BuiltinCommand& builtin : builtinCatalogue()) {
            for (const std::string& rest : parameters) {
                CommandRecord record = command(std::string(builtin.name) + " " + rest);
                // Gives a builder with a work folder field of its own something long to cut. The
                // last check below accepts the 270 characters whole or a value that fits the
                // field.
                record.workFolder = std::string(270, 'w');
                const CommandRecord first = reopen(record);
                const CommandRecord second = reopen(first);
                const std::string label = record.commandText.str();
                // Compares records and not just texts. The first result may differ from the input,
                // but the second may not differ from the first.
                EXPECT_EQ(second, first) << label;
                EXPECT_LE(first.commandText.size(), kMaxCommandTextLength) << label;
                // A builder that owns the work folder cuts it to its field; others keep it.
                EXPECT_TRUE(first.workFolder == record.workFolder ||
                            first.workFolder.size() <= kMaxEntryFieldLength)
                    << label;
            }
        }
    }
}

} // namespace
// The unnamed namespace is closed by now, but its fixture class can still be used in the rest of
// the file. GoogleTest requires tests with the same suite name to share one fixture class.
TEST_F(TypedParametersTest, WordsTypedAfterAnActionBuiltinAreItsActionAndParameters) {
    addList("Main");
    struct Case {
        const char* typed;
        const char* stored;
    };
    // In the hide! case the two blanks before the action shrink to one, the action gets its
    // standard spelling and keeps its !, and of the two blanks behind it one divides while the
    // other belongs to the parameter. Quotes are not stored: around a built-in's name they simply
    // go, and behind a path with blanks the mark shows where the program ends.
    for (const Case& c : {
             Case{"*Bar ", "*Bar Show "}, // only blanks after the name: nothing to read
             Case{"*Bar Show Main", "*Bar Show Main"},
             Case{"*Window Min Notepad", "*Window Min Notepad"},
             Case{"*Window  hide!  Notepad", "*Window Hide!  Notepad"},
             Case{"*File Delete folder c:\\t\\x", "*File Delete folder c:\\t\\x"},
             Case{"*Window Min Notepad<calc", "*Window Min Notepad<calc"},
             // A pasted command line: the quoted program and its parameters.
             Case{"\"C:\\Program Files\\x.exe\" -a b", "C:\\Program Files\\x.exe\xFE-a b"},
             Case{"\"*Bar\" Close Main", "*Bar Close Main"},
             // Unquoted, the blanks may be the path's own: it stays whole.
             Case{"C:\\Program Files\\x.exe", "C:\\Program Files\\x.exe\xFE"},
             Case{"\"C:\\Program Files\\x.exe\"", "C:\\Program Files\\x.exe\xFE"},
         }) {
        SCOPED_TRACE(c.typed);
        controller().open(command("(none)"));
        controller().commandTextEdited(c.typed);
        EXPECT_EQ(storedText(), c.stored);
    }

    // Leaving the field moves the words into the controls; the field keeps the name, and the
    // further commands and the work folder stay.
    CommandRecord menu = command("*Menu Show Main<calc");
    // A value unrelated to the command words, so that the last check can tell whether moving them
    // disturbed the work folder.
    menu.workFolder = "Offset 1 2";
    controller().open(menu);
    // The order matters: the field gets the focus, then the text is typed, and the focus change to
    // the action list further down is what moves the words.
    controller().focusChanged(ControlId::CommandField);
    controller().commandTextEdited("*Menu Show Tools");
    controller().focusChanged(ControlId::ActionList);
    EXPECT_EQ(control(ControlId::CommandField).text, "*Menu");
    EXPECT_EQ(control(ControlId::ActionList).selectedEntry(), "Show");
    EXPECT_EQ(control(ControlId::ParameterList).text, "Tools");
    CommandRecord stored = menu;
    controller().store(stored);
    EXPECT_EQ(stored.commandText, "*Menu Show Tools<calc");
    EXPECT_EQ(stored.workFolder, "Offset 1 2");
}

// Typed the way a shell takes it: a first word that is a program, where the whole text names
// nothing on the machine, is the program and the words after it its parameters.
TEST_F(TypedParametersTest, AProgramTypedWithWordsAfterItTakesThemAsParameters) {
    // Together the two sets stand in for the machine. /srv/x exists without being a program, as a
    // folder does, while gedit is known as a program by its bare name and not as a path.
    const std::set<std::string> paths = {"/usr/bin/gedit", "/opt/My Tools/run", "/home/a/My",
                                         "/srv/x"};
    const std::set<std::string> programs = {"gedit", "/usr/bin/gedit", "/opt/My Tools/run",
                                            "/home/a/My"};
    // Must be set before the first controller() call, which is when the services are made. The
    // functions refer to the two local sets, so they can be called just while this test body runs.
    adjustServices = [&](CommandEntryServices& s) {
        s.pathExists = [&](const std::string& path) { return paths.count(path) != 0; };
        s.isProgram = [&](const std::string& word) { return programs.count(word) != 0; };
    };
    struct Case {
        const char* typed;
        const char* program;
        const char* parameters;
        const char* stored;
    };
    // In the second case one of the two blanks divides the program from its parameters and the
    // other stays at the front of the parameter field, so joining the two again gives the typed
    // text.
    for (const Case& c : {
             Case{"gedit notes.txt", "gedit", "notes.txt", "gedit notes.txt"},
             Case{"/usr/bin/gedit  -s a b", "/usr/bin/gedit", " -s a b", "/usr/bin/gedit  -s a b"},
             Case{"gedit notes.txt<calc", "gedit", "notes.txt", "gedit notes.txt<calc"},
             // The whole text is a file: its blanks are its own.
             Case{"/opt/My Tools/run", "/opt/My Tools/run", "", "/opt/My Tools/run\xFE"},
             // The first word is a file, but not a program (a folder): the Windows rule.
             Case{"/srv/x y", "/srv/x y", "", "/srv/x y\xFE"},
             // Nothing known: the Windows rule, the parameter mark after the whole text.
             Case{"notepad my file.txt", "notepad my file.txt", "", "notepad my file.txt\xFE"},
             Case{"gedit", "gedit", "", "gedit"},
             Case{"gedit   ", "gedit", "", "gedit"},
         }) {
        SCOPED_TRACE(c.typed);
        setSeparator('<');
        controller().open(command("(none)"));
        controller().focusChanged(ControlId::CommandField);
        controller().commandTextEdited(c.typed);
        // Leaving the command field is what splits the typed line between the two controls, so
        // this has to come before they are read.
        controller().focusChanged(ControlId::ParameterField);
        // The field may still hold blanks typed at its end, as in the last case, so they are cut
        // off before comparing. The stored text must come without them.
        EXPECT_EQ(withoutTrailingBlanks(control(ControlId::CommandField).text), c.program);
        EXPECT_EQ(control(ControlId::ParameterField).text, c.parameters);
        EXPECT_EQ(storedText(), c.stored);
    }
}

// Without the machine's answers (tcftool, the fuzzers) the text is read as before.
TEST_F(TypedParametersTest, WithoutKnowingTheMachineAnUnquotedTextStaysWhole) {
    // adjustServices stays unset in this test, so nothing tells that gedit is a program. The blank
    // then counts as part of the name and the mark goes to the very end, where the test above
    // stores the same text without one.
    controller().open(command("(none)"));
    controller().commandTextEdited("gedit notes.txt");
    EXPECT_EQ(storedText(), "gedit notes.txt\xFE");
}

} // namespace tarn
