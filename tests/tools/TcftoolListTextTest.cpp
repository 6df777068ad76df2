/*
 * Checks the export and import commands, which turn a configuration's lists and hot keys into text
 * and back. The fixture gives each test a default configuration file, a path for the text and the
 * file's first bytes in `before`; a test writes the text, runs the tool in this process, then
 * reads the configuration back or compares its bytes. An import that skips lines still writes the
 * file and exits with 3, while one that stops exits with 1 and must leave the file byte for byte
 * as it was. The last test uses the library directly to check that the bundled sample still
 * matches its text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "InProcessTool.h"
#include "config/ConfigFile.h"
#include "lists/ItemLevels.h"
#include "lists/ListModel.h"
#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"
#include "shared/AtomicFile.h"
#include "shared/FileLock.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using test::tool;
using test::ToolResult;

// Returns a new, equal configuration on each call, so tests can call it once to save and again to
// get the expected values.
Configuration withLists() {
    Configuration c = Configuration::defaults();
    CommandList& bar = c.lists.emplace_back();
    bar.applySlotDefaults();
    bar.fixed.set(CommandList::name, "Bar");
    ListItem& item = bar.items.emplace_back();
    item.label = "Terminal";
    item.toolTip = "Open a terminal";
    item.iconSpec = "0,left";
    item.fixed.set(ListItem::width, -30);
    item.commands[ListItem::Left].commandText = "x-terminal-emulator";
    item.commands[ListItem::Left].workFolder = "/home/me";
    HotKeyRecord& key = c.hotKeys.emplace_back();
    key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x654);
    key.command.commandText = "x-terminal-emulator";
    return c;
}

class TcftoolListTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = dir.file("config.tcf");
        text = dir.file("lists.txt");
        ASSERT_TRUE(saveConfigurationFile(config, Configuration::defaults()));
        // These bytes are the reference for "nothing was written"; a test that replaces the
        // configuration file itself needs a reference of its own.
        before = readWholeFile(config).value_or("");
    }

    // The assertion leaves only this helper when it fails, not the calling test; the failure is
    // still recorded.
    void writeText(const std::string& content) { ASSERT_TRUE(writeFileAtomically(text, content)); }

    // Reads from disk each time, so it shows what the tool really wrote and not a state held in
    // memory.
    Configuration loaded() {
        Configuration c;
        EXPECT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
        return c;
    }

    test::TempDir dir;
    std::string config;
    std::string text;
    std::string before;
};

TEST_F(TcftoolListTextTest, ExportThenImportGivesTheSameListsAndHotKeys) {
    // The export reads a separate file, so the lists found in `config` afterwards can only have
    // come through the text.
    const std::string source = dir.file("source.tcf");
    ASSERT_TRUE(saveConfigurationFile(source, withLists()));

    ToolResult exported = tool({"export", source, text});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    EXPECT_EQ(exported.err, "");
    // The command must write exactly the text that the library function gives for the same
    // configuration.
    EXPECT_EQ(readWholeFile(text).value_or(""), exportListsText(withLists()));

    ToolResult imported = tool({"import", config, text});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const Configuration c = loaded();
    EXPECT_EQ(c.hotKeys, withLists().hotKeys);
    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(c.lists[0].listName(), "Bar");
    EXPECT_EQ(c.lists[0].items, withLists().lists[0].items);
}

TEST_F(TcftoolListTextTest, SkippedLinesAreReportedAndTheRestIsWritten) {
    writeText("junk\n"
              "[Menu]\n"
              "\"Edit\"\n"
              "X \xE9t\xE9 \x1B[31mred\n"
              "L 50000 gedit!`\n");
    ToolResult run = tool({"import", config, text});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    // As the line message reads; the line's bytes as UTF-8, control bytes escaped.
    EXPECT_EQ(run.err, "Line: 1 No list for input line\n"
                       "junk\n"
                       "Line: 4 Invalid list item; first char must be L,M,R,F\n"
                       "X \u00E9t\u00E9 \\x1B[31mred\n"
                       "tcftool: 2 lines skipped\n");
    const Configuration c = loaded();
    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(c.lists[0].items.at(0).commands[ListItem::Left].commandText, "gedit");
}

// Items past a list's 1000th and hot keys past the 150th replace the last one: the loss is
// counted once at the end, and the exit status says that not all of the text arrived.
TEST_F(TcftoolListTextTest, RecordsDroppedAtTheLimitsAreCountedOnceAtTheEnd) {
    std::string lines = "[*Hot]\n";
    // One hot key over the limit of 150 here and three items over the limit of 1000 below give the
    // expected total of 1 + 3 = 4.
    for (int k = 1; k <= 151; ++k) {
        lines += std::to_string(k) + " \"\"  50000 key!`\n";
    }
    lines += "[Big]\n";
    for (int i = 0; i < 1003; ++i) {
        lines += "\"item\" *\n";
    }
    writeText(lines);
    ToolResult run = tool({"import", config, text});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "tcftool: 4 items or hot keys of the text were dropped: a command list "
                       "holds at most 1000 items, and there are at most 150 hot keys.\n");
    const Configuration c = loaded();
    EXPECT_EQ(c.hotKeys.size(), 150u);
    EXPECT_EQ(c.lists.at(0).items.size(), 1000u);
}

// Standard error takes the messages of many bad lines in a few large writes, not one each.
TEST_F(TcftoolListTextTest, LineMessagesAreWrittenInLargePieces) {
    std::string lines = "[L]\n";
    for (int i = 0; i < 20000; ++i) {
        lines += "bad " + std::to_string(i) + "\n";
    }
    writeText(lines);

    // Counts the calls that reach the buffer. The base xsputn() may itself call overflow() when it
    // needs room, so one piece can count more than once; the figure is an upper bound on the
    // pieces written.
    struct CountingBuffer : std::stringbuf {
        std::size_t writes = 0;
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            ++writes;
            return std::stringbuf::xsputn(s, n);
        }
        int_type overflow(int_type c) override {
            ++writes;
            return std::stringbuf::overflow(c);
        }
    } counted;
    std::ostream err(&counted);
    std::ostringstream out;
    const std::vector<std::string> args{"import", config, text};
    // Calls runTool() directly instead of through tool(), because the error stream has to be the
    // counting one.
    EXPECT_EQ(tcftool::runTool(args, out, err), 3);
    const std::string shown = counted.str();
    // The first message and its line take 29 + 6 characters and "Line: 3 No label " takes 17,
    // which makes 52.
    EXPECT_EQ(shown.substr(0, 52), "Line: 2 No label for command\nbad 0\nLine: 3 No label ");
    EXPECT_TRUE(shown.ends_with("bad 19999\ntcftool: 20000 lines skipped\n"));
    // One write for each message would give at least 20000, so the bound leaves much room for the
    // size of the pieces.
    EXPECT_LT(counted.writes, 100u);
}

TEST_F(TcftoolListTextTest, StopOnErrorWritesNothing) {
    writeText("[Menu]\n\"Edit\"\n\"bad\nL 50000 gedit!`\n");
    ToolResult run = tool({"import", "--stop-on-error", config, text});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Line: 3 Invalid list item name\n"
                       "\"bad\n"
                       "tcftool: import stopped at line 3; " +
                           config + " is unchanged\n");
    EXPECT_EQ(readWholeFile(config).value_or(""), before);

    // Without the option the line is skipped.
    EXPECT_EQ(tool({"import", config, text}).exitCode, 3);
    EXPECT_EQ(loaded().lists.size(), 1u);
}

TEST_F(TcftoolListTextTest, StoppingMessagesWriteNothing) {
    // The expected error text goes up to the path of the configuration, which is known only at run
    // time and is added in the loop.
    struct Case {
        const char* text;
        const char* err;
    };
    const Case cases[] = {
        {"[Menu]\n\"a\"\n[]\n", "No name after [\ntcftool: import stopped at line 3; "},
        {"[Menu]\n[*Menu]\n",
         "List names cannot start with *\n[*Menu]\ntcftool: import stopped at line 2; "},
    };
    for (const Case& c : cases) {
        writeText(c.text);
        // No --stop-on-error is given: these errors end the import by themselves.
        ToolResult run = tool({"import", config, text});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.err, c.err + config + " is unchanged\n") << c.text;
        EXPECT_EQ(readWholeFile(config).value_or(""), before) << c.text;
    }

    // With 149 lists a new name stops the import.
    Configuration full = Configuration::defaults();
    // This is the full number of lists, so one more name cannot be added.
    full.lists.resize(149);
    for (std::size_t i = 0; i < full.lists.size(); ++i) {
        full.lists[i].applySlotDefaults();
        full.lists[i].fixed.set(CommandList::name, "L" + std::to_string(i));
    }
    ASSERT_TRUE(saveConfigurationFile(config, full));
    // The fixture's `before` no longer describes the file, so the full configuration gets its own
    // reference.
    const std::string fullImage = readWholeFile(config).value_or("");
    writeText("[L3]\n\"changed\"\n[New]\n");
    ToolResult run = tool({"import", config, text});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "Too many command lists (max 149)\n[New]\ntcftool: import stopped at line 3; " +
                  config + " is unchanged\n");
    EXPECT_EQ(readWholeFile(config).value_or(""), fullImage);
}

// The editor holds the file's lock while it saves: an import that comes meanwhile reads the
// file only once the save is through, so it adds to what the editor wrote.
TEST_F(TcftoolListTextTest, AnImportWaitsForTheLockOfASaveUnderWay) {
    using namespace std::chrono_literals;
    writeText("[Imported]\n\"Item\"\nL 0 xterm\n");
    FileLock saving = FileLock::acquire(config, 1s);
    ASSERT_EQ(saving.status(), FileLock::Status::Locked);
    // Atomic because this thread reads it while the importer may be writing it. `run` is a plain
    // object and may be read only after join().
    std::atomic<bool> done{false};
    ToolResult run;
    std::thread importer([&] {
        run = tool({"import", config, text});
        done = true;
    });
    // Gives the importer time to reach the lock; an import that did not wait for it would normally
    // be finished by now.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(done);
    Configuration edited = withLists();
    ASSERT_TRUE(saveConfigurationFile(config, edited));
    // The release has to follow the save, or the importer could read the file before "Bar" is in
    // it.
    saving.release();
    importer.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Configuration now = loaded();
    // The fixture's file has no lists. An import that had read it before the save would have
    // written back "Imported" alone and lost "Bar".
    ASSERT_EQ(now.lists.size(), 2u);
    EXPECT_EQ(now.lists[0].listName(), "Bar");
    EXPECT_EQ(now.lists[1].listName(), "Imported");
}

TEST_F(TcftoolListTextTest, FilesThatCannotBeUsed) {
    const std::string missing = dir.file("missing.txt");
    ToolResult run = tool({"import", config, missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Cannot access file: " + missing + "\n");
    EXPECT_EQ(readWholeFile(config).value_or(""), before);

    writeText("[Menu]\n");
    const std::string noConfig = dir.file("none.tcf");
    run = tool({"import", noConfig, text});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "Cannot read configuration file: " + noConfig + ": No such file or directory\n");
    // A failed import must not create the configuration it could not find.
    EXPECT_FALSE(fileExists(noConfig));

    const std::string nowhere = dir.file("no-such-folder/out.txt");
    run = tool({"export", config, nowhere});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Cannot access file: " + nowhere + "\n");
}

TEST_F(TcftoolListTextTest, UsageErrors) {
    // The cases are too few arguments, too many, an option that belongs to the other command and
    // an unknown option.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"import", config},
                                               {"export", config},
                                               {"import", config, text, text},
                                               {"export", "--stop-on-error", config, text},
                                               {"import", "--skip", config, text}}) {
        ToolResult run = tool(args);
        EXPECT_EQ(run.exitCode, 2) << args.size();
        EXPECT_NE(run.err.find("Usage: tcftool"), std::string::npos);
    }
    ToolResult help = tool({"--help"});
    EXPECT_NE(help.out.find("import [--stop-on-error] FILE.tcf IN.txt"), std::string::npos);
    EXPECT_NE(help.out.find("export FILE.tcf OUT.txt"), std::string::npos);
    EXPECT_NE(help.out.find("3  import: written, but lines of the text were skipped"),
              std::string::npos);
}

// The bundled sample is sample.txt imported onto the base of make-sample.
TEST(SampleConfigurationTest, IsTheImportOfItsText) {
    Configuration sample;
    ASSERT_EQ(loadConfigurationFile(TARN_SAMPLE_CONFIG, sample).status, ReadResult::Status::Ok);

    // The text reads without a bad line and changes nothing: the sample is up to date.
    Configuration again = sample;
    std::vector<std::string> errors;
    const ListImportResult r =
        importListsFile(again, TARN_SAMPLE_TEXT, [&](const ImportLineError& e) {
            errors.push_back(e.text());
            return true;
        });
    EXPECT_TRUE(r.completed());
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Importing the text over its own result must be without effect. A change to the text without
    // a new sample shows up as a difference here.
    EXPECT_EQ(again, sample);

    // The bar comes from the base, its items from the text.
    ASSERT_FALSE(sample.lists.empty());
    const CommandList& bar = sample.lists[0];
    EXPECT_EQ(bar.listName(), "Bar");
    EXPECT_NE(bar.fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar, 0u);
    EXPECT_FALSE(bar.items.empty());
    for (int role :
         {ConfigStrings::trayListName, ConfigStrings::openListName, ConfigStrings::lastListName}) {
        // These settings hold list names, and each must lead to a list that exists; findList() is
        // expected to give an index, so a negative result means no match.
        EXPECT_GE(findList(sample, sample.strings[role]), 0) << sample.strings[role];
    }
    EXPECT_FALSE(sample.hotKeys.empty());

    // Every menu's submenus are balanced.
    for (const CommandList& list : sample.lists) {
        const std::vector<int> levels = computeItemLevels(list);
        // Adds 1 for an item that opens a submenu and takes 1 away for one that closes it. Opens,
        // plain, opens, closes, closes runs 1, 1, 2, 1, 0. The sum alone would also accept a
        // closing item ahead of its opening one (-1, then 0), so the levels are checked for
        // negative values too.
        int open = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            EXPECT_GE(levels[i], 0) << list.listName() << " item " << i;
            const FormatMarker marker =
                classifyFormatCommand(list.items[i].commands[ListItem::Left].commandText);
            open += marker == FormatMarker::Opens ? 1 : marker == FormatMarker::Closes ? -1 : 0;
        }
        EXPECT_EQ(open, 0) << list.listName();
    }
}

} // namespace
} // namespace tarn
