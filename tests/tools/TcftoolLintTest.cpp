/*
 * Runs the lint command in this process on configuration files in a temporary folder and checks
 * exit status, standard output and standard error. A test that needs a certain content builds a
 * Configuration in memory, writes it through saved() and passes the path to tool(). The expected
 * statuses are 0 for no findings, 3 for findings, 1 for a file that cannot be used and 2 for wrong
 * arguments. The text and JSON tests share the input of withFindings(), and the test for a clean
 * file repairs a copy of it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "InProcessTool.h"
#include "config/ConfigFile.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using test::tool;
using test::ToolResult;

// The one item of a new list "Main".
ListItem& addMainItem(Configuration& c, const char* label) {
    CommandList& list = c.lists.emplace_back();
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, "Main");
    ListItem& item = list.items.emplace_back();
    item.label = label;
    return item;
}

// One list "Main" whose item "Edit\xE9" (Editè in the file's code page) shows a missing bar on
// its right button, and two enabled hot keys on Ctrl+A.
Configuration withFindings() {
    Configuration c = Configuration::defaults();
    ListItem& item = addMainItem(c, "Edit\xE9");
    item.commands[ListItem::Left].commandText = "gedit";
    item.commands[ListItem::Right].commandText = "*Bar Show Gone";
    for (int i = 0; i < 2; ++i) {
        HotKeyRecord& key = c.hotKeys.emplace_back();
        // Both turns set the same word, so the second key clashes with the first.
        key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x241);
        key.command.commandText = "*Bar Show Main";
    }
    return c;
}

class TcftoolLintTest : public ::testing::Test {
protected:
    std::string saved(const Configuration& config) {
        // The name is fixed, so a second call in one test overwrites the first file, and the path
        // from the earlier call then leads to the newer content.
        const std::string path = dir_.file("lint.tcf");
        // ASSERT_TRUE needs a function returning void, so a failed save is recorded here and the
        // path is returned all the same.
        EXPECT_TRUE(saveConfigurationFile(path, config));
        return path;
    }
    test::TempDir dir_;
};

TEST_F(TcftoolLintTest, BundledSampleIsClean) {
    const ToolResult run = tool({"lint", TARN_SAMPLE_CONFIG});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(TcftoolLintTest, FindingsAreOneLineEachAndExitThree) {
    const ToolResult run = tool({"lint", saved(withFindings())});
    EXPECT_EQ(run.exitCode, 3);
    // The file's byte E9 must come out as UTF-8 C3 A9, and items[0] is counted as item 1.
    EXPECT_EQ(run.out, "List \"Main\", item 1 \"Edit\xC3\xA9\", Right: *Bar Show names the command "
                       "list \"Gone\", which does not exist\n"
                       "Hot key 2: is on the same key word as hot key 1, and both are enabled\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(TcftoolLintTest, AMessageWhoseLineBreaksTheTextExportLosesIsReported) {
    Configuration c = Configuration::defaults();
    ListItem& item = addMainItem(c, "Tea");
    item.commands[ListItem::Middle].commandText = "*Message";
    item.commands[ListItem::Middle].workFolder = "Tea is\r\nready";
    const ToolResult run = tool({"lint", saved(c)});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "List \"Main\", item 1 \"Tea\", Middle: *Message text has line breaks, "
                       "which the text export writes as blanks\n");
    const nlohmann::json doc = nlohmann::json::parse(tool({"lint", "--json", saved(c)}).out);
    ASSERT_EQ(doc["findings"].size(), 1u);
    EXPECT_EQ(doc["findings"][0]["kind"], "message-line-break");
}

TEST_F(TcftoolLintTest, JsonGivesEachFindingItsPlaceInFields) {
    const ToolResult run = tool({"lint", "--json", saved(withFindings())});
    EXPECT_EQ(run.exitCode, 3);
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    ASSERT_EQ(doc["findings"].size(), 2u);
    const nlohmann::json& bar = doc["findings"][0];
    EXPECT_EQ(bar["kind"], "missing-list");
    EXPECT_EQ(bar["area"], "item");
    EXPECT_EQ(bar["list"], "Main");
    EXPECT_EQ(bar["item"], 1);
    EXPECT_EQ(bar["label"], "Edit\xC3\xA9");
    EXPECT_EQ(bar["command"], "Right");
    EXPECT_EQ(bar["name"], "Gone");
    const nlohmann::json& key = doc["findings"][1];
    EXPECT_EQ(key["kind"], "same-key-word");
    EXPECT_EQ(key["area"], "hot key");
    EXPECT_EQ(key["index"], 2);
    // The name field holds the number of the other key as text, while index is a JSON number.
    EXPECT_EQ(key["name"], "1");
}

TEST_F(TcftoolLintTest, CleanFileExitsZeroInBothForms) {
    Configuration clean = withFindings();
    // Lower-case "main" has to find the list "Main", so this also pins down that the lookup
    // ignores case.
    clean.lists[0].items[0].commands[ListItem::Right].commandText = "*Bar Show main";
    clean.hotKeys[1].fixed.setUnsigned(HotKeyRecord::keyWord, 0x242);
    const std::string path = saved(clean);
    const ToolResult text = tool({"lint", path});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out, "");
    const ToolResult json = tool({"lint", "--json", path});
    EXPECT_EQ(json.exitCode, 0);
    // The array must be present even when empty: a missing field would read as null, which does
    // not equal an empty array.
    EXPECT_EQ(nlohmann::json::parse(json.out)["findings"], nlohmann::json::array());
}

TEST_F(TcftoolLintTest, DamagedMissingFileAndUsage) {
    const std::string damaged = dir_.file("damaged.tcf");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the tool opens the file.
    std::ofstream(damaged) << "not a configuration";
    const ToolResult bad = tool({"lint", damaged});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("Invalid configuration file "), std::string::npos) << bad.err;

    const ToolResult missing = tool({"lint", "--json", dir_.file("absent.tcf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("Cannot read configuration file: "), std::string::npos);

    EXPECT_EQ(tool({"lint"}).exitCode, 2);
    // Reading the damaged file would give status 1, so a 2 shows that the arguments are judged
    // first.
    EXPECT_EQ(tool({"lint", damaged, damaged}).exitCode, 2);
    EXPECT_EQ(tool({"lint", "--quiet", damaged}).exitCode, 2);
    EXPECT_NE(tool({"--help"}).out.find("lint [--json] FILE"), std::string::npos);
}

} // namespace
} // namespace tarn
