#include "CommandAreaFixture.h"

#include "commands/CGenericBuilder.h"
#include "commands/CProgramBuilder.h"
#include "commands/CVDeskBuilder.h"
#include "commands/CWaitBuilder.h"
#include "commands/CWindowBuilder.h"
#include "commands/CommandSyntax.h"

#include <typeinfo>

namespace tarn {
namespace {

const std::string kPath = "C:\\Program Files\\x\\p.exe";

struct RoundTripCase {
    const char* name;
    std::string text;
    const std::type_info* builder;
    std::string stored; // empty: the text itself
    char separator = '<';
};

class BuilderRoundTripTest : public test::CommandAreaTest,
                             public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(BuilderRoundTripTest, StoresWhatItLoaded) {
    const RoundTripCase& c = GetParam();
    setSeparator(c.separator);
    addList("Main");
    controller().open(command(c.text));
    ASSERT_NE(controller().builder(), nullptr);
    EXPECT_EQ(typeid(*controller().builder()), *c.builder);
    EXPECT_EQ(storedText(), c.stored.empty() ? c.text : c.stored);
}

const std::type_info& kProgram = typeid(CProgramBuilder);
const std::type_info& kWindow = typeid(CWindowBuilder);
const std::type_info& kWait = typeid(CWaitBuilder);
const std::type_info& kVDesk = typeid(CVDeskBuilder);
const std::type_info& kGeneric = typeid(CGenericBuilder);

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
    // Later kinds, as they are until their own forms exist.
    {"Bar", "*Bar Show Main", &kGeneric, ""},
    {"Keys", "*Keys {enter}", &kGeneric, ""},
    {"Shutdown", "*Shutdown Windows noconfirm force", &kGeneric, ""},
};

INSTANTIATE_TEST_SUITE_P(Builders, BuilderRoundTripTest, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening a built-in that has no form of its own yet must never change a byte of it.
struct GenericCase {
    const char* name;
    std::string text;
    char separator;
};

class GenericBuilderTest : public test::CommandAreaTest,
                           public ::testing::WithParamInterface<GenericCase> {};

TEST_P(GenericBuilderTest, StoresTheTextUnchanged) {
    const GenericCase& c = GetParam();
    setSeparator(c.separator);
    CommandRecord record = command(c.text);
    record.workFolder = "keep me";
    record.topMost = 1;
    record.showState = 3;
    record.switchToIfActive = 1;
    controller().open(record);
    ASSERT_NE(dynamic_cast<CGenericBuilder*>(controller().builder()), nullptr);
    EXPECT_EQ(controller().builder()->kind(), lookupCommandKind(c.text));

    CommandRecord stored = record;
    controller().store(stored);
    EXPECT_EQ(stored, record);

    // So does a copy through the clipboard into another area.
    controller().copyCommand();
    EXPECT_EQ(clipboard.commandText, record.commandText);
    EXPECT_EQ(clipboard.workFolder, record.workFolder);
}

const GenericCase kGenericCases[] = {
    {"File", "*File Delete folder confirm c:\\temp\\*.*", '<'},
    {"Shutdown", "*Shutdown Reboot noconfirm", '<'},
    {"ScreenSaver", "*ScreenSaver ChangeTo \"c:\\savers\\my saver.scr\"", '<'},
    {"Wallpaper", "*Wallpaper ChangeTo c:\\w.bmp", '<'},
    {"Bar", "*Bar Show Main", '<'},
    {"Clip", "*Clip Text hello  world", '<'},
    {"Exec", "*Exec Alarms off", '<'},
    {"Desktop", "*Desktop SaveIconsGrid 10 10", '<'},
    {"Configure", "*Configure Media", '<'},
    {"Format", "*Format Item bold", '<'},
    {"Keys", "*Keys {less}abc{greater}", '\0'},
    {"Message", "*Message 5", '<'},
    {"Mouse", "*Mouse LeftClick Screen 10 20", '<'},
    {"Script", "*Script If window caption_list", '<'},
    {"Timer", "*Timer Set +a 0 0 0", '<'},
    {"TrayIcon", "*TrayIcon Right Volume", '<'},
    {"Menu", "*Menu Folder Desktop,Start Menu", '<'},
    {"NameAlone", "*Bar", '<'},
    {"TrailingBlank", "*Bar Show Main ", '<'},
    {"OnlyATrailingBlank", "*Bar ", '<'},
    {"QuotedName", "\"*Bar\" Show Main", '<'},
    {"Semicolon", ";*Bar Show Main", '<'},
    {"LowerCase", "*bar show main", '<'},
    {"MarkInParameters", "*Bar Show\xFEMain", '<'},
    {"TrailingSeparator", "*Bar Show Main<", '<'},
    {"MoreCommands", "*Bar Show Main<*Bar Close Other<calc", '<'},
    {"SeparatorOff", "*Bar Show Main<*Bar Close Other", '\x01'},
    {"UpperBytes", "*Keys \xE9\xFE\xFF", '<'},
    {"TooLongForTheFields", "*Keys " + std::string(290, 'k'), '<'},
};

INSTANTIATE_TEST_SUITE_P(Builders, GenericBuilderTest, ::testing::ValuesIn(kGenericCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GenericBuilderEditTest : public test::CommandAreaTest {};

TEST_F(GenericBuilderEditTest, EditedParametersAreComposed) {
    controller().open(command("*Bar  Show Main<calc"));
    EXPECT_EQ(control(ControlId::ParameterField).text, " Show Main");
    EXPECT_EQ(control(ControlId::MoreCommandsField).text, "calc");
    controller().textEdited(ControlId::ParameterField, "Close Main");
    EXPECT_EQ(storedText(), "*Bar Close Main<calc");
    controller().textEdited(ControlId::MoreCommandsField, "");
    EXPECT_EQ(storedText(), "*Bar Close Main");
}

TEST_F(GenericBuilderEditTest, MessageCarriesItsTextAndOnTopThroughTheClipboard) {
    CommandRecord message = command("*Message 5");
    message.workFolder = "Time for tea";
    message.topMost = 1;
    controller().open(message);
    controller().copyCommand();
    EXPECT_EQ(clipboard.workFolder, "Time for tea");
    EXPECT_EQ(clipboard.topMost, 1u);

    controller().open(command("notepad.exe"));
    controller().pasteCommand();
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored.commandText, "*Message 5");
    EXPECT_EQ(stored.workFolder, "Time for tea");
    EXPECT_EQ(stored.topMost, 1u);
}

TEST_F(GenericBuilderEditTest, HelpTopicFollowsTheName) {
    controller().open(command("*Mouse LeftClick"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10020);
    controller().commandTextEdited("*Keys");
    EXPECT_EQ(controller().builder()->helpTopic(), 10010);
    controller().open(command(";*message"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10021);
    controller().open(command("*Timer Start a"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10014);
    controller().showBuiltinHelp();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{10014});
}

} // namespace
} // namespace tarn
