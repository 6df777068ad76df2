/*
 * Runs the tool's "command" subcommand in-process and checks the report it prints about a command
 * text. parse() turns the output into a Report, which the tests compare field by field. A table
 * covers how a text is split and how it is written back; further tests cover the choices, the work
 * folder, the settings taken from a configuration file and the usage errors. The last test calls
 * the escape functions directly, without running the tool.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CommandReport.h"
#include "InProcessTool.h"
#include "config/ConfigFile.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using test::tool;
using test::ToolResult;

// The report's lines as field and value; the choices in their order. `order` keeps the
// fields as printed, so the test sees that "stored" comes last.
struct Report {
    // Holds the fields that may occur once; "choice" repeats and is kept apart.
    std::map<std::string, std::string> fields;
    std::vector<std::string> choices;
    std::vector<std::string> order;
};

// Splits a line at its first ": ", so a later one stays in the value. Nothing is trimmed: an empty
// value gives "", and a parameter text that starts with a blank keeps it, which the table below
// relies on. A line without ": " fails the test but parsing goes on with the next.
Report parse(const std::string& out) {
    Report report;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(": ");
        EXPECT_NE(colon, std::string::npos) << line;
        if (colon == std::string::npos) {
            continue;
        }
        const std::string field = line.substr(0, colon);
        const std::string value = line.substr(colon + 2);
        report.order.push_back(field);
        if (field == "choice") {
            report.choices.push_back(value);
        } else {
            // A field printed twice fails the test; the later value then replaces the earlier one.
            EXPECT_EQ(report.fields.count(field), 0u) << "twice: " << field;
            report.fields[field] = value;
        }
    }
    return report;
}

// One row: the arguments and the exact text expected in each field. The program and the parameters
// are expected as they were typed, while "stored" is the text after the builder has written it
// again, so the two may differ in case, blanks or dropped words.
struct Case {
    std::vector<std::string> args; // after "command"
    const char* kind;
    // The listed spelling, whatever was typed: "*MOUSE" is reported as "*Mouse".
    const char* name;
    // Need not follow the command's name: "*Mouse" has the SendBuilder.
    const char* builder;
    // The character in force, or "none" when the text is not split.
    const char* separator;
    // Keeps the typed case and a leading mark, as in ";*window".
    const char* program;
    const char* parameters;
    // What follows the first separator, without the separator itself; empty when there is none.
    const char* moreCommands;
    const char* stored;
};

// Checks for each row that the run succeeds silently, that the eight fields have their values and
// that "kind" opens and "stored" closes the report.
TEST(TcftoolCommandTest, ReportsHowTheAreaReadsAndStoresTheText) {
    // Two levels of escapes meet here. "\xFE" is a single byte in the argument, whereas "\\xFE"
    // hands the tool four characters, which it decodes itself under --escapes. The builders also
    // differ in what they correct: "*format item" is stored with "Item", but "*File delete" and
    // "*MOUSE move" keep their lower case, so a row cannot be predicted from its neighbours.
    const Case cases[] = {
        {{"gedit"}, "0", "program", "ProgramBuilder", "<", "gedit", "", "", "gedit"},
        // A quoted program part is read, but written back with the parameter mark.
        {{"\"C:\\Program Files\\x\\p.exe\" -a"},
         "0",
         "program",
         "ProgramBuilder",
         "<",
         "C:\\Program Files\\x\\p.exe",
         " -a",
         "",
         "C:\\Program Files\\x\\p.exe\xFE -a"},
        {{"C:\\Program Files\\x\\p.exe\xFE-a \"b c\""},
         "0",
         "program",
         "ProgramBuilder",
         "<",
         "C:\\Program Files\\x\\p.exe",
         "-a \"b c\"",
         "",
         "C:\\Program Files\\x\\p.exe\xFE-a \"b c\""},
        // The escape form in and out.
        {{"--escapes", "C:\\\\Program Files\\\\p.exe\\xFE-a\\tb"},
         "0",
         "program",
         "ProgramBuilder",
         "<",
         "C:\\\\Program Files\\\\p.exe",
         "-a\\x09b",
         "",
         "C:\\\\Program Files\\\\p.exe\\xFE-a\\x09b"},
        // A one-word program directly followed by further commands gets its blank.
        {{"gedit<*Bar Show Main"},
         "0",
         "program",
         "ProgramBuilder",
         "<",
         "gedit",
         "",
         "*Bar Show Main",
         "gedit <*Bar Show Main"},
        {{"*Windows x"}, "0", "program", "ProgramBuilder", "<", "*Windows", "x", "", "*Windows x"},
        {{"*Window Close under"},
         "2",
         "*Window",
         "WindowBuilder",
         "<",
         "*Window",
         "Close under",
         "",
         "*Window Close under"},
        {{";*window close! under"},
         "2",
         "*Window",
         "WindowBuilder",
         "<",
         ";*window",
         "close! under",
         "",
         ";*window Close! under"},
        // An action the builder does not know becomes its first one.
        {{"*Window Bogus under"},
         "2",
         "*Window",
         "WindowBuilder",
         "<",
         "*Window",
         "Bogus under",
         "",
         "*Window Close under"},
        {{"*Window Close! under<*VDesk SwitchTo 3"},
         "2",
         "*Window",
         "WindowBuilder",
         "<",
         "*Window",
         "Close! under",
         "*VDesk SwitchTo 3",
         "*Window Close! under<*VDesk SwitchTo 3"},
        // Without a separator the "<" is part of the target.
        {{"--no-separator", "*Window Close! under<*VDesk SwitchTo 3"},
         "2",
         "*Window",
         "WindowBuilder",
         "none",
         "*Window",
         "Close! under<*VDesk SwitchTo 3",
         "",
         "*Window Close! under<*VDesk SwitchTo 3"},
        {{"--separator", "|", "*Window Min active|gedit<x"},
         "2",
         "*Window",
         "WindowBuilder",
         "|",
         "*Window",
         "Min active",
         "gedit<x",
         "*Window Min active|gedit<x"},
        // Code 1 means no separator as well.
        {{"--escapes", "--separator", "\\x01", "gedit<x"},
         "0",
         "program",
         "ProgramBuilder",
         "none",
         "gedit<x",
         "",
         "",
         "gedit<x"},
        {{"*VDesk SwitchTo 3"},
         "18",
         "*VDesk",
         "VDeskBuilder",
         "<",
         "*VDesk",
         "SwitchTo 3",
         "",
         "*VDesk SwitchTo 3"},
        // An action without a parameter drops the rest.
        {{"*VDesk Reload extra"},
         "18",
         "*VDesk",
         "VDeskBuilder",
         "<",
         "*VDesk",
         "Reload extra",
         "",
         "*VDesk Reload"},
        {{"*Bar Show Main"},
         "6",
         "*Bar",
         "BarBuilder",
         "<",
         "*Bar",
         "Show Main",
         "",
         "*Bar Show Main"},
        // The action keyword is written as the builder lists it.
        {{"*bar   show  Main<*Window Close under"},
         "6",
         "*Bar",
         "BarBuilder",
         "<",
         "*bar",
         "  show  Main",
         "*Window Close under",
         "*bar Show  Main<*Window Close under"},
        {{"*Menu StartMenu extra"},
         "19",
         "*Menu",
         "MenuBuilder",
         "<",
         "*Menu",
         "StartMenu extra",
         "",
         "*Menu StartMenu"},
        {{"*format item hide 1"},
         "11",
         "*Format",
         "FormatBuilder",
         "<",
         "*format",
         "item hide 1",
         "",
         "*format Item hide 1"},
        {{"*Script Quit now"},
         "14",
         "*Script",
         "ScriptBuilder",
         "<",
         "*Script",
         "Quit now",
         "",
         "*Script Quit"},
        {{"*Timer Pause a"},
         "16",
         "*Timer",
         "TimerBuilder",
         "<",
         "*Timer",
         "Pause a",
         "",
         "*Timer Start a"},
        {{"*Shutdown windows force"},
         "3",
         "*Shutdown",
         "ShutdownBuilder",
         "<",
         "*Shutdown",
         "windows force",
         "",
         "*Shutdown Windows force"},
        {{"*Desktop HideIcons x"},
         "9",
         "*Desktop",
         "DesktopBuilder",
         "<",
         "*Desktop",
         "HideIcons x",
         "",
         "*Desktop HideIcons"},
        {{"*Wallpaper change parent"},
         "5",
         "*Wallpaper",
         "WallpaperBuilder",
         "<",
         "*Wallpaper",
         "change parent",
         "",
         "*Wallpaper Change parent"},
        {{"*ScreenSaver Start x"},
         "4",
         "*ScreenSaver",
         "ScreenSaverBuilder",
         "<",
         "*ScreenSaver",
         "Start x",
         "",
         "*ScreenSaver Start"},
        {{"*TrayIcon right Volume"},
         "17",
         "*TrayIcon",
         "TrayIconBuilder",
         "<",
         "*TrayIcon",
         "right Volume",
         "",
         "*TrayIcon Right Volume"},
        {{"*Clip Time x"}, "7", "*Clip", "ClipBuilder", "<", "*Clip", "Time x", "", "*Clip Time"},
        {{"*File delete folder c:\\x"},
         "1",
         "*File",
         "FileBuilder",
         "<",
         "*File",
         "delete folder c:\\x",
         "",
         "*File delete folder c:\\x"},
        {{"*Exec Alarms off"},
         "8",
         "*Exec",
         "ExecBuilder",
         "<",
         "*Exec",
         "Alarms off",
         "",
         "*Exec Alarms off"},
        {{"*Configure media now"},
         "10",
         "*Configure",
         "ConfigureBuilder",
         "<",
         "*Configure",
         "media now",
         "",
         "*Configure Media"},
        {{"*MOUSE move 10 10"},
         "20",
         "*Mouse",
         "SendBuilder",
         "<",
         "*MOUSE",
         "move 10 10",
         "",
         "*MOUSE move 10 10"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"command"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The text comes last in each row, after the options, so it identifies the row in a
        // failure message.
        const std::string label = c.args.back();
        const ToolResult run = tool(args);
        // An ASSERT leaves the whole test, so the rows after a failed run are not tried.
        ASSERT_EQ(run.exitCode, 0) << label << run.err;
        EXPECT_EQ(run.err, "") << label;
        const Report report = parse(run.out);
        // Only these eight are looked up. Other lines, such as the action and the choices, may be
        // in the report without failing the row.
        const std::map<std::string, std::string> expected{
            {"kind", c.kind},
            {"name", c.name},
            {"builder", c.builder},
            {"separator", c.separator},
            {"program", c.program},
            {"parameters", c.parameters},
            {"more commands", c.moreCommands},
            {"stored", c.stored},
        };
        for (const auto& [field, value] : expected) {
            const auto found = report.fields.find(field);
            // Must stop here, since the next check dereferences the iterator.
            ASSERT_NE(found, report.fields.end()) << label << ": no " << field;
            EXPECT_EQ(found->second, value) << label << ": " << field;
        }
        // front() and back() need at least one line.
        ASSERT_FALSE(report.order.empty()) << label;
        EXPECT_EQ(report.order.front(), "kind") << label;
        EXPECT_EQ(report.order.back(), "stored") << label;
    }
}

// Checks the lines that depend on the command or the options. The number of choices is fixed
// together with one sample from the list, so adding or moving a choice in a builder means changing
// the numbers here.
TEST(TcftoolCommandTest, ActionChoicesAndWorkFolder) {
    const Report window = parse(tool({"command", "*Window Max! menu hidden"}).out);
    // The "!" after the action is not part of its name: "Max!" is reported as "Max". The at()
    // calls throw when the field is absent, which fails the test.
    EXPECT_EQ(window.fields.at("action"), "Max");
    EXPECT_EQ(window.choices.size(), 9u);
    EXPECT_EQ(window.choices.at(4), "under parent");
    // Without --work-folder the line is left out, not printed empty.
    EXPECT_EQ(window.fields.count("work folder"), 0u);

    const Report bar = parse(tool({"command", "*Bar hide Main"}).out);
    // The action has the builder's spelling, though "hide" was typed.
    EXPECT_EQ(bar.fields.at("action"), "Hide");
    EXPECT_TRUE(bar.choices.empty()); // the default configuration has no lists

    const Report menu = parse(tool({"command", "*Menu Folder Desktop"}).out);
    EXPECT_EQ(menu.fields.at("action"), "Folder");
    EXPECT_EQ(menu.choices.size(), 10u);
    EXPECT_EQ(menu.choices.at(2), "AllStart Menu");

    const Report script = parse(tool({"command", "*Script If alt"}).out);
    EXPECT_EQ(script.fields.at("action"), "If");
    EXPECT_EQ(script.choices.size(), 19u);
    EXPECT_EQ(script.choices.back(), "noactivevdesk vdeskname");

    // The four texts are already in the form the builders write, so "stored" must equal the input,
    // and the work folder must not leak into it. The folder's blank needs no quotes, as it is a
    // single argument.
    for (const char* text : {"gedit", "*Window Close under", "*Bar Show Main", "*Menu Show Main"}) {
        Report report = parse(tool({"command", "--work-folder", "/home/me/My Files", text}).out);
        EXPECT_EQ(report.fields.count("work folder"), 1u) << text;
        EXPECT_EQ(report.fields["work folder"], "/home/me/My Files") << text;
        EXPECT_EQ(report.fields["stored"], text) << text;
    }
}

// Saves a configuration with its own separator, desktop names and lists, and checks that the tool
// takes them from the file, that options on the command line win over it, and that an unreadable
// file is an error and not a reason to use the defaults.
TEST(TcftoolCommandTest, SettingsComeFromTheConfigurationFile) {
    test::TempDir dir;
    const std::string path = dir.file("config.tcf");
    Configuration config = Configuration::defaults();
    config.global.set(GlobalSettings::commandSeparator, '|');
    // "Work" stands before "Games", so the sorted choices below cannot come from the slot order.
    // The lists "Start" and "Bar" are out of order for the same reason.
    config.desktops[0].name = "Work";
    config.desktops[3].name = "Games";
    for (const char* name : {"Start", "Bar"}) {
        // The reference holds only until the next emplace_back, which may move the lists.
        CommandList& list = config.lists.emplace_back();
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, name);
    }
    ASSERT_TRUE(saveConfigurationFile(path, config));

    // With "|" from the file, "<" is an ordinary character: the text splits after "Work", and
    // "gedit<x" stays whole as the further commands.
    const ToolResult run = tool({"command", "--config", path, "*VDesk SwitchTo Work|gedit<x"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Report report = parse(run.out);
    EXPECT_EQ(report.fields["separator"], "|");
    EXPECT_EQ(report.fields["parameters"], "SwitchTo Work");
    EXPECT_EQ(report.fields["more commands"], "gedit<x");
    EXPECT_EQ(report.fields["stored"], "*VDesk SwitchTo Work|gedit<x");
    // The named desktops only, in alphabetical order.
    EXPECT_EQ(report.choices, (std::vector<std::string>{"Games", "Work"}));

    // The choices follow the action: SwitchTo offered the desktops, NewFromList offers the lists.
    report = parse(tool({"command", "--config", path, "*VDesk NewFromList Start"}).out);
    EXPECT_EQ(report.choices, (std::vector<std::string>{"Bar", "Start"}));

    // An explicit separator overrides the file's, in either order of the options.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"command", "--config", path, "--separator", "<", "*Window Close under|x<y"},
             {"command", "--separator", "<", "--config", path, "*Window Close under|x<y"}}) {
        // Now the text splits at "<" and the file's "|" is ordinary, so "Close under|x" stays
        // together and "y" remains.
        report = parse(tool(args).out);
        EXPECT_EQ(report.fields["separator"], "<");
        EXPECT_EQ(report.fields["parameters"], "Close under|x");
        EXPECT_EQ(report.fields["more commands"], "y");
    }
    // --no-separator wins over the file as well, so "gedit|x" is one program name.
    report = parse(tool({"command", "--config", path, "--no-separator", "gedit|x"}).out);
    EXPECT_EQ(report.fields["separator"], "none");
    EXPECT_EQ(report.fields["program"], "gedit|x");

    const std::string missing = dir.file("missing.tcf");
    const ToolResult failed = tool({"command", "--config", missing, "gedit"});
    // A file that cannot be read exits with 1; wrong arguments exit with 2, as the next test
    // shows.
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err,
              "Cannot read configuration file: " + missing + ": No such file or directory\n");
}

// The rows are a missing text, one text too many, options without their value, a separator of no
// or two characters, two options that contradict each other, broken escapes and an option that
// this subcommand does not take. Each must exit with 2, print nothing to the output and show the
// usage in the error output. The broken escapes are an unknown letter ("\P", "\q"), a hex code one
// digit short ("\xF") and a single backslash at the end.
TEST(TcftoolCommandTest, UsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"command"},
             {"command", "a", "b"},
             {"command", "--separator"},
             {"command", "--config"},
             {"command", "--separator", "", "gedit"},
             {"command", "--separator", "<>", "gedit"},
             {"command", "--separator", "<", "--no-separator", "gedit"},
             {"command", "--escapes", "C:\\Program Files"},
             {"command", "--escapes", "gedit\\xF"},
             {"command", "--escapes", "gedit\\"},
             {"command", "--escapes", "--separator", "\\q", "gedit"},
             {"command", "--json", "gedit"},
         }) {
        const ToolResult run = tool(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
        EXPECT_NE(run.err.find("Usage: tcftool"), std::string::npos) << args.back();
    }
    const ToolResult help = tool({"--help"});
    // Only these two phrases are fixed; the rest of the help may be reworded.
    EXPECT_NE(help.out.find("command [OPTIONS] TEXT"), std::string::npos);
    EXPECT_NE(help.out.find("--separator C"), std::string::npos);
}

// Encodes a string of all 256 byte values, checks that the result is printable ASCII, and decodes
// it back. Two fixed examples follow, because a round trip alone would also pass if both functions
// changed their notation together.
TEST(TcftoolCommandTest, EscapesRoundTripEveryByte) {
    std::string all;
    // The counter is an int: an unsigned char would go from 255 back to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string encoded = tcftool::encodeEscapes(all);
    for (char c : encoded) {
        // A plain char may be signed, and 0xFE would then be printed as -2.
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 && b < 0x7F) << int(b);
    }
    std::string problem;
    EXPECT_EQ(tcftool::decodeEscapes(encoded, problem), all) << problem;
    // Decoding also takes forms that encoding does not write: "\t" for a tab, which is written as
    // "\x09", and hex digits in lower case.
    EXPECT_EQ(tcftool::decodeEscapes("a\\tb\\\\c\\xfe", problem), "a\tb\\c\xFE");
    // A blank stays as it is, a backslash is doubled, and other bytes get upper-case hex.
    EXPECT_EQ(tcftool::encodeEscapes("p q\xFE\\"), "p q\\xFE\\\\");
}

} // namespace
} // namespace tarn
