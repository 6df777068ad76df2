/*
 * Checks how the wizard's ten example hot keys are matched against a user's table, added to it and
 * removed from it. The page works in two steps: WizardExamples::current turns the records into a
 * set of checked boxes on entering, and WizardExamples::apply brings the records in line with the
 * boxes on leaving. The tests build small tables, run both steps and compare key words and command
 * texts in order. Order counts because the records are expected to stay sorted by key word.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/Configuration.h"
#include "pages/WizardExamples.h"

namespace tarn {
namespace {

using Pair = std::pair<std::uint32_t, std::string>;

// Sets the key word and the command text and leaves the rest at its defaults, which lets a test
// use the result as the yardstick for an untouched record.
HotKeyRecord hotKey(std::uint32_t keyWord, const std::string& command) {
    HotKeyRecord r;
    r.fixed.setUnsigned(HotKeyRecord::keyWord, keyWord);
    r.command.commandText = command;
    return r;
}

// Reduces records to what the tests compare, in table order; the texts are copied, so the result
// stays valid when the records change afterwards.
std::vector<Pair> pairs(const std::vector<HotKeyRecord>& records) {
    std::vector<Pair> out;
    for (const HotKeyRecord& r : records) {
        out.emplace_back(r.fixed.getUnsigned(HotKeyRecord::keyWord),
                         std::string(r.command.commandText.view()));
    }
    return out;
}

// The examples' positions in the table.
enum : std::size_t {
    // These values index both Choice and kExamples, so their order must follow that table; one
    // moved entry would make the tests check the wrong box.
    kActiveMenu,
    kControlMenu,
    kSnippetsClick,
    kCloseCaption,
    kRollup,
    kTrayMin,
    kCtrlTap,
    kBarKeys,
    kSaverCorner,
    kSnippetsKey,
};

TEST(WizardExamplesTest, AllTenGoInInKeyOrderAsEmptyCommandsWithTheirTexts) {
    // The user's own key lies between the examples' keys, so the result shows examples being
    // inserted on both sides of it and not just appended.
    std::vector<HotKeyRecord> records = {hotKey(0x70, "notepad.exe")};
    WizardExamples::Choice all;
    all.fill(true);
    WizardExamples::apply(records, all, Configuration::kMaxEditableRecords);
    EXPECT_EQ(pairs(records), (std::vector<Pair>{
                                  {0x05, "*ScreenSaver Start"},
                                  {0x11, "*Window control win"},
                                  {0x70, "notepad.exe"},
                                  {0x99, "*Window close under"},
                                  {0x9E, "*Menu Show control win"},
                                  {0xAC, "*Window TrayMin under"},
                                  {0xAF, "*Window rollup under"},
                                  {0xF7, "*Menu Show active win"},
                                  {0x302, "*Menu Show snippets"},
                                  {0x653, "*Menu Show snippets"},
                                  {0x65A, "*Bar Keys"},
                              }));
    // The front record is the example with the lowest key word, 0x05, because the table is kept in
    // key order.
    const HotKeyRecord& added = records.front();
    EXPECT_TRUE(added.windowCaptions.empty());
    EXPECT_EQ(added.command.showState, CommandRecord::kShowNormal);
    EXPECT_TRUE(added.command.workFolder.empty());
    // Compares the whole fixed part with that of a default record, so a stray flag set while
    // adding an example would show.
    EXPECT_EQ(added.storedFixed(), hotKey(0x05, "").storedFixed());
    EXPECT_EQ(WizardExamples::current(records), all);

    // None chosen: only the user's own record stays.
    WizardExamples::apply(records, WizardExamples::Choice{}, Configuration::kMaxEditableRecords);
    EXPECT_EQ(pairs(records), (std::vector<Pair>{{0x70, "notepad.exe"}}));
}

struct PageCase {
    const char* name;
    std::vector<Pair> before;
    std::vector<std::size_t> chosen; // the boxes checked when the page is left
    std::vector<std::size_t> shownOn; // the boxes checked when the page is entered
    std::vector<Pair> after;
};

TEST(WizardExamplesTest, EnteringAndLeavingThePage) {
    // An example counts as present when the whole key word is equal, modifier bits included, and
    // the text is equal without regard to case. A new record goes in front of others with the same
    // key word: with 0x11 "*Keys abc" in the table, 0x11 "*Window control win" lands before it.
    const std::vector<PageCase> cases = {
        {"an example in other letter case shows checked",
         {{0x99, "*WINDOW Close UNDER"}},
         {kCloseCaption},
         {kCloseCaption},
         {{0x99, "*WINDOW Close UNDER"}}},
        {"unchecking it removes that record and only that one",
         {{0x05, "x"}, {0x99, "*WINDOW Close UNDER"}, {0x99, "other"}},
         {},
         {kCloseCaption},
         {{0x05, "x"}, {0x99, "other"}}},
        {"another command on the key word: a second record goes in front of it",
         {{0x11, "*Keys abc"}, {0x12, "later"}},
         {kCtrlTap},
         {},
         {{0x11, "*Window control win"}, {0x11, "*Keys abc"}, {0x12, "later"}}},
        {"the same key word with other modifier bits is another key",
         {{0x99 | HotKeyRecord::kDisabled, "*Window close under"}},
         {kCloseCaption},
         {},
         {{0x99, "*Window close under"}, {0x99 | HotKeyRecord::kDisabled, "*Window close under"}}},
        {"both snippets examples at once, each by its own key word",
         {{0x302, "*Menu Show snippets"}},
         {kSnippetsClick, kSnippetsKey},
         {kSnippetsClick},
         {{0x302, "*Menu Show snippets"}, {0x653, "*Menu Show snippets"}}},
        {"the snippets command under the other key word does not count",
         {{0x653, "*Menu Show snippets"}},
         {kSnippetsKey},
         {kSnippetsKey},
         {{0x653, "*Menu Show snippets"}}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HotKeyRecord> records;
        for (const auto& [key, command] : c.before) {
            records.push_back(hotKey(key, command));
        }
        // The braces clear all boxes; without them the ones not listed would hold undefined
        // values.
        WizardExamples::Choice shown{};
        for (std::size_t i : c.shownOn) {
            shown[i] = true;
        }
        // Must be compared before apply, which changes the records that current reads.
        EXPECT_EQ(WizardExamples::current(records), shown);
        WizardExamples::Choice chosen{};
        for (std::size_t i : c.chosen) {
            chosen[i] = true;
        }
        WizardExamples::apply(records, chosen, Configuration::kMaxEditableRecords);
        EXPECT_EQ(pairs(records), c.after);
        // Leaving the page again with what it now shows changes nothing.
        const std::vector<Pair> once = pairs(records);
        // Guards the user's own spelling too: "*WINDOW Close UNDER" shows as checked, so it is
        // kept and not replaced by the example's text.
        WizardExamples::apply(records, WizardExamples::current(records),
                              Configuration::kMaxEditableRecords);
        EXPECT_EQ(pairs(records), once);
    }
}

// The limit holds for additions and not for removals, and an example that finds no room is dropped
// without disturbing the rest.
TEST(WizardExamplesTest, AFullTableTakesNoExampleButStillGivesOneUp) {
    std::vector<HotKeyRecord> records;
    records.push_back(hotKey(0x99, "*Window close under"));
    while (records.size() < Configuration::kMaxEditableRecords) {
        // The key word 0x1000 is higher than those of the examples, so the fillers stay behind
        // whatever is added.
        records.push_back(hotKey(0x1000, "filler"));
    }
    WizardExamples::Choice chosen{};
    chosen[kSaverCorner] = true;
    // Already in the table, so keeping it checked frees no place and the saver example has nowhere
    // to go.
    chosen[kCloseCaption] = true;
    WizardExamples::apply(records, chosen, Configuration::kMaxEditableRecords);
    EXPECT_EQ(records.size(), Configuration::kMaxEditableRecords);
    EXPECT_EQ(WizardExamples::find(records, WizardExamples::kExamples[kSaverCorner]), -1);

    // Removing one in table order makes room for a later one in the same pass.
    chosen[kCloseCaption] = false;
    // Works because kCloseCaption (3) is handled before kSaverCorner (8): the count drops by one,
    // then the new record brings it back to the limit.
    WizardExamples::apply(records, chosen, Configuration::kMaxEditableRecords);
    EXPECT_EQ(records.size(), Configuration::kMaxEditableRecords);
    // Key word 0x05 sorts before the fillers, hence position 0; find answers -1 for an example
    // that is not in the table.
    EXPECT_EQ(WizardExamples::find(records, WizardExamples::kExamples[kSaverCorner]), 0);
    EXPECT_EQ(WizardExamples::find(records, WizardExamples::kExamples[kCloseCaption]), -1);
}

} // namespace
} // namespace tarn
