// tcftool diff: one line per change, named as the editor shows the records.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "InProcessTool.h"
#include "SettingCaptions.h"
#include "config/ConfigFile.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using test::tool;
using test::ToolResult;

// Sets only the label and the left command, so that a change to the command shows as "Left
// command" and nothing else differs.
ListItem item(const char* label, const char* left) {
    ListItem it;
    it.label = label;
    it.commands[ListItem::Left].commandText = left;
    return it;
}

// The name is set after the slot defaults, so it stands whatever they write.
CommandList list(const char* name) {
    CommandList l;
    l.applySlotDefaults();
    l.fixed.set(CommandList::name, name);
    return l;
}

// The key word holds the key's code and the modifier flags in one number.
HotKeyRecord hotKey(std::uint32_t keyWord, const char* command) {
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, keyWord);
    key.command.commandText = command;
    return key;
}

// 0x54 is the letter T and 0x45 the letter E; the flags are added by OR.
constexpr std::uint32_t kCtrlAltT = HotKeyRecord::kCtrl | HotKeyRecord::kAlt | 0x54;
constexpr std::uint32_t kCtrlAltE = HotKeyRecord::kCtrl | HotKeyRecord::kAlt | 0x45;

// A list of twenty items, one more list, two hot keys and a named timer.
Configuration before() {
    Configuration c = Configuration::defaults();
    // This reference is valid only until another list is added, so the items are filled in before
    // "Old" is appended.
    CommandList& main = c.lists.emplace_back(list("Main"));
    main.items.push_back(item("Terminal", "x-terminal-emulator"));
    main.items.push_back(item("Files", "xdg-open ~"));
    for (int i = 0; i < 18; ++i) {
        // All eighteen carry the label "Tool" and differ only in their command, tool0 to tool17,
        // so the diff cannot tell them apart by label.
        main.items.push_back(item("Tool", ("tool" + std::to_string(i)).c_str()));
    }
    c.lists.push_back(list("Old"));
    c.hotKeys.push_back(hotKey(kCtrlAltE, "gedit"));
    c.hotKeys.push_back(hotKey(0x70, "*Menu Show Main")); // F1
    // Index 2 is the third timer, which the tool calls "timer c".
    c.timers[2].fixed.set(TimerRecord::name, "Tea");
    return c;
}

class TcftoolDiffTest : public ::testing::Test {
protected:
    // Writes the configuration into the test's folder and returns the path for the tool's
    // arguments. A failed save fails the test but still returns the path.
    std::string saved(const std::string& name, const Configuration& config) {
        const std::string path = dir_.file(name);
        EXPECT_TRUE(saveConfigurationFile(path, config));
        return path;
    }
    // The fixture is made anew for each test, so names such as a.tcf can be used again.
    test::TempDir dir_;
};

// Makes one edit of each sort and compares the whole output, so the wording and the order of the
// lines are fixed too.
TEST_F(TcftoolDiffTest, EachChangeIsOneLineNamedAsTheUserKnowsIt) {
    Configuration after = before();
    CommandList& main = after.lists[0];
    // An item put in front moves the others down: it is one change, and the changed item is
    // named at its new place.
    main.items.insert(main.items.begin(), item("Web", "x-www-browser"));
    // "Files" was at index 1 and is at 2 after the insertion, hence "item 3" below.
    main.items[2].commands[ListItem::Left].commandText = "nautilus";
    // Drops tool17. It was item 20 of the old list, and a removed item is named by its old place.
    main.items.pop_back();
    // "New" takes the index that "Old" had, and still must show as one removal and one addition,
    // not as a changed name.
    after.lists.erase(after.lists.begin() + 1);
    after.lists.push_back(list("New"));
    after.hotKeys.push_back(hotKey(kCtrlAltT, "x-terminal-emulator"));
    // Disabling a hot key changes it; it is still the same key.
    after.hotKeys[0].fixed.setUnsigned(HotKeyRecord::keyWord, kCtrlAltE | HotKeyRecord::kDisabled);
    after.timers[2].fixed.set(TimerRecord::currentValue, 240);
    after.global.set(GlobalSettings::disableSaverIfDialUp, 1);

    const ToolResult run = tool({"diff", saved("a.tcf", before()), saved("b.tcf", after)});
    // 3 means that the files differ; 0 is for equal files, 1 for a file that cannot be used and 2
    // for wrong arguments.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "");
    // The lines go by settings, timers, lists and hot keys, not by the order of the edits: the
    // setting was changed last and comes first.
    EXPECT_EQ(run.out,
              "setting: \"Disable saver if dial-up active\" 0 -> 1\n"
              "timer c \"Tea\": current value 0 -> 240\n"
              "list \"Main\" item 1 \"Web\": added\n"
              "list \"Main\" item 3 \"Files\": Left command \"xdg-open ~\" -> \"nautilus\"\n"
              "list \"Main\" item 20 \"Tool\": removed\n"
              "list \"Old\": removed\n"
              "list \"New\": added\n"
              "hot key Ctrl+Alt+E: Disable 0 -> 1\n"
              "hot key Ctrl+Alt+T: added\n");
}

TEST_F(TcftoolDiffTest, SameConfigurationsGiveNothingAndExitZero) {
    const std::string a = saved("a.tcf", before());
    const ToolResult same = tool({"diff", a, saved("b.tcf", before())});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "");
    const ToolResult json = tool({"diff", "--json", a, a});
    EXPECT_EQ(json.exitCode, 0);
    // Without changes the output is still valid JSON, an empty array.
    EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
}

TEST_F(TcftoolDiffTest, ADamagedOrMissingFileExitsOneAndSaysWhich) {
    const std::string a = saved("a.tcf", before());
    const std::string damaged = dir_.file("damaged.tcf");
    ASSERT_TRUE(writeFileAtomically(damaged, "not a configuration"));
    // The damaged file is tried in both positions, as a good first file must not hide a bad second
    // one.
    for (const auto& args : {std::vector<std::string>{"diff", a, damaged},
                             std::vector<std::string>{"diff", damaged, a}}) {
        const ToolResult run = tool(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Invalid configuration file "), std::string::npos) << run.err;
    }
    const ToolResult missing = tool({"diff", a, dir_.file("none.tcf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot read configuration file: "), std::string::npos);
    EXPECT_EQ(tool({"diff", a}).exitCode, 2);
}

TEST_F(TcftoolDiffTest, JsonCarriesTheSameChangesForScripts) {
    Configuration after = before();
    // Nothing was inserted here, so "Files" is still item 2. The quotes in the new command test
    // the escaping.
    after.lists[0].items[1].commands[ListItem::Left].commandText = "nautilus \"x\"";
    after.hotKeys.pop_back();
    const ToolResult run =
        tool({"diff", "--json", saved("a.tcf", before()), saved("b.tcf", after)});
    EXPECT_EQ(run.exitCode, 3);
    const nlohmann::json changes = nlohmann::json::parse(run.out);
    ASSERT_EQ(changes.size(), 2u);
    // The values are the texts of the line output with their quotes, so they need a second level
    // of escapes here.
    EXPECT_EQ(changes[0], (nlohmann::json{{"change", "changed"},
                                          {"place", "list \"Main\" item 2 \"Files\""},
                                          {"field", "Left command"},
                                          {"before", "\"xdg-open ~\""},
                                          {"after", "\"nautilus \\\"x\\\"\""}}));
    // Whole objects are compared: a removal must not carry "field", "before" or "after".
    EXPECT_EQ(changes[1], (nlohmann::json{{"change", "removed"}, {"place", "hot key F1"}}));
}

TEST_F(TcftoolDiffTest, AByteWithoutANameStillShowsWithItsOffset) {
    Configuration after = before();
    // Offset 4 of the general settings has no field name.
    after.global.set(WordField{4}, 17);
    const ToolResult run = tool({"diff", saved("a.tcf", before()), saved("b.tcf", after)});
    EXPECT_EQ(run.exitCode, 3);
    // rfind() from position 0 tests for a prefix; the values after it are left open.
    EXPECT_EQ(run.out.rfind("setting: \"Raw byte 4\" ", 0), 0u) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

// Looks up the field of each caption in the dump of a default configuration. A count of 0 means a
// misspelt or renamed field, 2 a name that is not unique among the five blocks.
TEST_F(TcftoolDiffTest, EverySettingCaptionNamesAFieldOfTheSettings) {
    const ToolResult dump = tool({"dump", "--json", saved("a.tcf", Configuration::defaults())});
    ASSERT_EQ(dump.exitCode, 0);
    const nlohmann::json all = nlohmann::json::parse(dump.out);
    for (const tcftool::SettingCaption& c : tcftool::settingCaptions()) {
        int found = 0;
        for (const char* block :
             {"globalSettings", "taskInfo", "alarmInfo", "wallpaperInfo", "strings"}) {
            found += all.at(block).contains(c.field) ? 1 : 0;
        }
        EXPECT_EQ(found, 1) << c.field;
    }
}

} // namespace
} // namespace tarn
