/*
 * Runs ConfigurationCheck over configurations built in memory and compares the findings, their
 * places and their order with what is expected. Every test starts from clean(), which yields no
 * findings, so whatever is reported comes from the change the test made. Two tables drive most of
 * the cases: one lists changes that must give exactly one finding, the other changes that must
 * give none, and several limits and rules appear in both, once on each side. The remaining tests
 * fix the order of the findings, in a small configuration and in one large enough for several
 * threads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/ConfigurationCheck.h"

namespace tarn {
namespace {

using Kind = CheckFinding::Kind;
using Area = CheckFinding::Area;

// A small configuration with nothing to find: the list Main with one item, a second list, a
// named desktop, one hot key, one schedule entry.
Configuration clean() {
    // The defaults must already hold the desktops and timers: the cases index desktops[1],
    // desktops[4] and timers[2] without adding any.
    Configuration c = Configuration::defaults();
    for (const char* name : {"Main", "Tools"}) {
        CommandList& list = c.lists.emplace_back();
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, name);
    }
    ListItem& item = c.lists[0].items.emplace_back();
    item.label = "Editor";
    item.commands[ListItem::Left].commandText = "gedit";
    // Indexes count from 0 but places count from 1, so this is the second desktop, while
    // desktops[4] is reported as "Desktop 5". The name lets "*VDesk switchto wORK" resolve where
    // "Play" does not.
    c.desktops[1].name = "Work";
    HotKeyRecord& key = c.hotKeys.emplace_back();
    key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x241); // Ctrl+A
    // Main exists above, so this command resolves. The cases on shared key words copy this whole
    // record, so a copy brings no missing-list finding of its own.
    key.command.commandText = "*Bar Show Main";
    c.schedules.emplace_back().command.commandText = "*Timer Start a";
    return c;
}

// Needs the first list to have an item, as clean() provides. The reference points into the
// configuration, so use it before lists or items are added, since growth can move the records.
CommandRecord& leftOfFirstItem(Configuration& c) {
    return c.lists[0].items[0].commands[ListItem::Left];
}

// Replaces the text alone; the other fields of the command, such as workFolder, keep their values.
void setLeft(Configuration& c, const std::string& text) {
    leftOfFirstItem(c).commandText = text;
}

// Returns the findings by value, so they stay valid after the temporary checker is gone.
std::vector<CheckFinding> check(const Configuration& c) {
    return ConfigurationCheck(c).findings();
}

// The baseline for the other tests: if clean() itself gave a finding, the counts and lists
// expected below would all be off.
TEST(ConfigurationCheckTest, CleanConfigurationHasNoFindings) {
    EXPECT_TRUE(check(clean()).empty());
    EXPECT_TRUE(check(Configuration::defaults()).empty());
}

// One row of the table of findings. The rows are initialised by position, so a reordered or
// inserted field means changing every row.
struct FindingCase {
    const char* what;
    std::function<void(Configuration&)> change;
    Kind kind;
    Area area;
    std::string place; // checkFindingPlace of the one finding
    std::string name;  // what it names, or ""
};

TEST(ConfigurationCheckTest, EachKindOfFindingIsReportedOnceWithItsPlace) {
    // For a missing target, name is the word that failed to resolve, without the blanks around it
    // or a leading sign: "+7" gives "7". For a shared key word it is the number of the earlier hot
    // key. The limit rows sit exactly on the first reported length: "gedit " is 6 characters, and
    // 256 more make 262.
    const std::vector<FindingCase> cases = {
        {"*Bar with a missing list", [](Configuration& c) { setLeft(c, "*Bar Show Nowhere"); },
         Kind::MissingList, Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", "Nowhere"},
        {"*Bar action in lower case",
         [](Configuration& c) { setLeft(c, "*bar hideshow Nowhere  "); }, Kind::MissingList,
         Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", "Nowhere"},
        {"*Menu Show with a missing list, on the middle button",
         [](Configuration& c) {
             c.lists[0].items[0].commands[ListItem::Middle].commandText = "*Menu Show Gone";
         },
         Kind::MissingList, Area::ListItem, "List \"Main\", item 1 \"Editor\", Middle", "Gone"},
        {"missing list in a further command after the separator",
         [](Configuration& c) { setLeft(c, "gedit<*Bar Close Gone"); }, Kind::MissingList,
         Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", "Gone"},
        {"*VDesk NewFromList with a missing list, in a hot key",
         [](Configuration& c) { c.hotKeys[0].command.commandText = "*VDesk NewFromList Gone"; },
         Kind::MissingList, Area::HotKey, "Hot key 1", "Gone"},
        {"*VDesk SwitchTo a missing desktop, in a schedule entry",
         [](Configuration& c) { c.schedules[0].command.commandText = "*VDesk SwitchTo Play"; },
         Kind::MissingDesktop, Area::Schedule, "Schedule entry 1", "Play"},
        {"*VDesk SwitchTo desktop 0", [](Configuration& c) { setLeft(c, "*VDesk SwitchTo 0"); },
         Kind::MissingDesktop, Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", "0"},
        {"*Timer Start with a digit, in a timer's start command",
         [](Configuration& c) {
             // Timers go by letter, so index 2 appears as "Timer c" in the place. In "a1" the
             // letter alone would pass; the digit causes the finding, and the whole word is named.
             c.timers[2].fixed.set(TimerRecord::name, "Tea");
             c.timers[2].commands[TimerRecord::Start].commandText = "*Timer Start a1";
         },
         Kind::MissingTimer, Area::Timer, "Timer c \"Tea\", at start", "a1"},
        {"*Timer Set with a sign and a digit",
         [](Configuration& c) { setLeft(c, "*Timer Set +7 0 0 0"); }, Kind::MissingTimer,
         Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", "7"},
        {"two enabled hot keys on one key word",
         [](Configuration& c) { c.hotKeys.push_back(c.hotKeys[0]); }, Kind::SameKeyWord,
         Area::HotKey, "Hot key 2", "1"},
        {"a label at 263 characters",
         [](Configuration& c) { c.lists[0].items[0].label = std::string(263, 'x'); },
         Kind::TextAtLimit, Area::ListItem,
         "List \"Main\", item 1 \"" + std::string(263, 'x') + "\"", ""},
        {"a command text at 262 characters",
         [](Configuration& c) { setLeft(c, "gedit " + std::string(256, 'f')); }, Kind::TextAtLimit,
         Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", ""},
        {"a hot key's windows at 263 characters",
         [](Configuration& c) { c.hotKeys[0].windowCaptions = std::string(263, 'w'); },
         Kind::TextAtLimit, Area::HotKey, "Hot key 1", ""},
        {"a list name at 31 characters",
         [](Configuration& c) { c.lists[1].fixed.set(CommandList::name, std::string(31, 'n')); },
         Kind::TextAtLimit, Area::List, "List \"" + std::string(31, 'n') + "\"", ""},
        {"a desktop name at 63 characters",
         [](Configuration& c) { c.desktops[4].name = std::string(63, 'd'); }, Kind::TextAtLimit,
         Area::Desktop, "Desktop 5", ""},
        {"the Tray list setting at 31 characters",
         [](Configuration& c) { c.strings[ConfigStrings::trayListName] = std::string(31, 't'); },
         Kind::TextAtLimit, Area::Setting, "Setting \"Tray list\"", ""},
        {"a labelled item without any command",
         [](Configuration& c) { leftOfFirstItem(c) = CommandRecord::empty(); }, Kind::NoCommand,
         Area::ListItem, "List \"Main\", item 1 \"Editor\"", ""},
        {"a labelled item whose commands are empty texts and \";\"",
         [](Configuration& c) {
             // An empty text and a lone ";" both count as no command. The place stops at the item
             // and gives no button, because the finding is about all its commands together.
             auto& commands = c.lists[0].items[0].commands;
             commands[0].commandText = "";
             commands[2].commandText = ";";
         },
         Kind::NoCommand, Area::ListItem, "List \"Main\", item 1 \"Editor\"", ""},
        // The text export writes line breaks as blanks: such a message does not come back.
        {"a *Message text with a line break, on an item",
         [](Configuration& c) {
             // The text of a *Message is held in workFolder, not in commandText, so that is where
             // the line break has to be.
             setLeft(c, "*Message");
             leftOfFirstItem(c).workFolder = "Tea is\r\nready";
         },
         Kind::MessageLineBreak, Area::ListItem, "List \"Main\", item 1 \"Editor\", Left", ""},
        {"a *message text with a bare line feed, in a hot key",
         [](Configuration& c) {
             // The command is recognised in lower case and with a trailing blank, and a line feed
             // without a carriage return is enough for the finding.
             c.hotKeys[0].command.commandText = "*message ";
             c.hotKeys[0].command.workFolder = "one\ntwo";
         },
         Kind::MessageLineBreak, Area::HotKey, "Hot key 1", ""},
    };
    for (const FindingCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh configuration for each row, so that no change carries over into the next one.
        Configuration c = clean();
        test.change(c);
        const std::vector<CheckFinding> found = check(c);
        // Guards the found[0] accesses below. A failure here leaves the whole test, so later rows
        // do not run; the trace tells which row it was.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].kind, test.kind);
        EXPECT_EQ(found[0].area, test.area);
        EXPECT_EQ(checkFindingPlace(found[0]), test.place);
        EXPECT_EQ(found[0].name, test.name);
        EXPECT_FALSE(found[0].message.empty());
    }
}

// What looks odd but works, or cannot be known before the command runs.
TEST(ConfigurationCheckTest, WhatCanWorkIsNotReported) {
    const std::vector<std::pair<const char*, std::function<void(Configuration&)>>> cases = {
        {"list name in another letter case",
         [](Configuration& c) { setLeft(c, "*Bar Show tOOLS"); }},
        {"list name in other case with accents",
         [](Configuration& c) {
             // Names are single bytes here, with 0xC9 and 0xE9 as the two cases of one letter, so
             // matching has to fold more than ASCII. Each hex escape ends at the t or T because
             // that is no hex digit; a letter from a to f in its place would be read as part of
             // the escape.
             c.lists[1].fixed.set(CommandList::name, "\xC9t\xE9"); // Été
             setLeft(c, "*Menu Show \xE9T\xC9");                   // éTÉ
         }},
        {"quoted list name", [](Configuration& c) { setLeft(c, "*Bar Show \"Tools\""); }},
        {"*Menu Folder takes folders, not lists",
         [](Configuration& c) { setLeft(c, "*Menu Folder Desktop,Programs"); }},
        {"*Menu StartMenu", [](Configuration& c) { setLeft(c, "*Menu StartMenu"); }},
        {"an action the builders do not know",
         [](Configuration& c) { setLeft(c, "*Bar Spin Gone"); }},
        {"*Bar without a list name", [](Configuration& c) { setLeft(c, "*Bar Show"); }},
        {"list name with the parameter prompt",
         [](Configuration& c) { setLeft(c, "*Bar Show ?"); }},
        {"list name with the script variable",
         [](Configuration& c) {
             // Set explicitly, so the case does not depend on the default character.
             c.global.set(GlobalSettings::scriptVariableChar, '$');
             setLeft(c, "*Bar Show $bar");
         }},
        {"a program called like a list", [](Configuration& c) { setLeft(c, "Nowhere Show Gone"); }},
        {"desktop by number", [](Configuration& c) { setLeft(c, "*VDesk SwitchTo 9"); }},
        {"desktop by name in another case",
         [](Configuration& c) { setLeft(c, "*VDesk switchto wORK"); }},
        {"*VDesk New names a new desktop", [](Configuration& c) { setLeft(c, "*VDesk New Play"); }},
        {"several timers, upper case", [](Configuration& c) { setLeft(c, "*Timer Stop abZ"); }},
        {"*Timer Set as the samples write it",
         [](Configuration& c) { setLeft(c, "*Timer Set q 1 5 0<*Timer Set -b 0 0 0"); }},
        {"the separator the settings give",
         [](Configuration& c) {
             // With this separator the text below is two commands, both of which resolve. Split at
             // "<" alone, it would remain one *Timer Start with more than timer letters after it.
             c.global.set(GlobalSettings::commandSeparator, '|');
             setLeft(c, "*Timer Start a|*Bar Show Tools");
         }},
        {"same key word, one disabled",
         [](Configuration& c) {
             HotKeyRecord& second = c.hotKeys.emplace_back(c.hotKeys[0]);
             // The same key as in clean() with the disabled flag added: a clash needs both hot
             // keys enabled.
             second.fixed.setUnsigned(HotKeyRecord::keyWord, 0x241 | HotKeyRecord::kDisabled);
         }},
        {"same key word, limited to other windows",
         [](Configuration& c) {
             c.hotKeys.emplace_back(c.hotKeys[0]).windowCaptions = "Notepad*";
         }},
        {"other modifiers on the same key",
         [](Configuration& c) {
             // The low byte stays 0x41, the key A, and the high byte goes from 0x02 to 0x06, so
             // the combinations differ.
             c.hotKeys.emplace_back(c.hotKeys[0]).fixed.setUnsigned(HotKeyRecord::keyWord, 0x641);
         }},
        {"texts one short of their limits",
         [](Configuration& c) {
             // The lengths are 262 for the label, 6 + 255 = 261 for the command and 62 for the
             // desktop name, each one below the length reported in the table of findings.
             c.lists[0].items[0].label = std::string(262, 'x');
             setLeft(c, "gedit " + std::string(255, 'f'));
             c.desktops[4].name = std::string(62, 'd');
         }},
        {"items meant to have no command",
         [](Configuration& c) {
             // These items get a label and no command, so the label alone must keep them from
             // being reported as the item "Lonely" is further down. "(NONE)" shows that letter
             // case does not matter.
             for (const char* label :
                  {"--------", "|||||||||||", "(none)", "(NONE)", "", "*Time", "*Timer label x"}) {
                 c.lists[0].items.emplace_back().label = label;
             }
         }},
        {"an item without a label", [](Configuration& c) { c.lists[0].items[0].label = ""; }},
        // Only the lists and hot keys are exported as text.
        {"a *Message text with a line break in a schedule entry",
         [](Configuration& c) {
             // The same text gives a finding on a list item, so here the area alone makes the
             // difference.
             c.schedules[0].command.commandText = "*Message";
             c.schedules[0].command.workFolder = "Tea is\r\nready";
         }},
        {"a *Message text on one line",
         [](Configuration& c) {
             setLeft(c, "*Message");
             leftOfFirstItem(c).workFolder = "Tea is ready";
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Configuration c = clean();
        change(c);
        const std::vector<CheckFinding> found = check(c);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty vector.
        EXPECT_TRUE(found.empty())
            << checkFindingPlace(found.front()) << ": " << found.front().message;
    }
}

// Each later duplicate is compared with the first holder of the key word, so three equal hot keys
// give two findings, not one for each of the three pairs. index counts from 0 while name counts
// from 1: indexes 1 and 2 both name hot key "1".
TEST(ConfigurationCheckTest, ThreeHotKeysOnOneKeyWordAreEachNamedAgainstTheFirst) {
    Configuration c = clean();
    c.hotKeys.push_back(c.hotKeys[0]);
    c.hotKeys.push_back(c.hotKeys[0]);
    const std::vector<CheckFinding> found = check(c);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].index, 1);
    EXPECT_EQ(found[1].index, 2);
    EXPECT_EQ(found[0].name, "1");
    EXPECT_EQ(found[1].name, "1");
}

TEST(ConfigurationCheckTest, FindingsComeInTheOrderOfTheRecords) {
    Configuration c = clean();
    // The changes are made in reverse, schedule first and list item last, so the expected order
    // cannot come from the order of editing.
    c.schedules[0].command.commandText = "*Bar Show Gone";
    c.hotKeys[0].command.commandText = "*Bar Show Gone";
    c.lists[1].items.emplace_back().label = "Lonely";
    // One command text with two findings: they come in the order of the commands within the text.
    setLeft(c, "*Bar Show Gone<*Timer Start 5");
    std::vector<std::string> places;
    for (const CheckFinding& f : check(c)) {
        places.push_back(checkFindingPlace(f) + " " + checkFindingKindTag(f.kind));
    }
    EXPECT_EQ(places, (std::vector<std::string>{
                          "List \"Main\", item 1 \"Editor\", Left missing-list",
                          "List \"Main\", item 1 \"Editor\", Left missing-timer",
                          "List \"Tools\", item 1 \"Lonely\" no-command",
                          "Hot key 1 missing-list",
                          "Schedule entry 1 missing-list",
                      }));
}

// A large configuration is checked on several threads, a run of lists each: the findings still
// come list by list and item by item, then the hot keys, as from one thread.
TEST(ConfigurationCheckTest, ALargeConfigurationGivesItsFindingsInOrder) {
    Configuration c = clean();
    c.hotKeys[0].command.commandText = "*Bar Show Gone";
    std::vector<std::string> expected;
    // Adds 60 lists of 1000 items after Main and Tools, which give no findings themselves.
    for (int l = 0; l < 60; ++l) {
        CommandList& list = c.lists.emplace_back();
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, "List " + std::to_string(l));
        list.items.resize(1000);
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            list.items[i].label = "Item";
            // Four items in each list name a missing list. For l = 8, l % 7 is 1, so i = 1, 251,
            // 501 and 751 get "*Menu Show gone 8", reported as items 2, 252, 502 and 752. The
            // other items name "list 0" to "list 59", which match "List 0" to "List 59" regardless
            // of case. Some of those lists are added in later rounds, which works because the
            // check runs after the loop.
            list.items[i].commands[ListItem::Left].commandText =
                i % 250 == static_cast<std::size_t>(l % 7)
                    ? "*Menu Show gone " + std::to_string(l)
                    : "*Bar Show list " + std::to_string((l + i) % 60);
            // Must stay the same condition as the one that chose the command text above, or the
            // expected places no longer match the items.
            if (i % 250 == static_cast<std::size_t>(l % 7)) {
                expected.push_back("List \"List " + std::to_string(l) + "\", item " +
                                   std::to_string(i + 1) + " \"Item\", Left missing-list");
            }
        }
    }
    // Added after the loop because hot keys follow all lists. That makes 60 * 4 + 1 = 241
    // findings.
    expected.push_back("Hot key 1 missing-list");
    std::vector<std::string> places;
    for (const CheckFinding& f : check(c)) {
        places.push_back(checkFindingPlace(f) + " " + checkFindingKindTag(f.kind));
    }
    // Comparing the whole vectors catches a finding that is lost, doubled or out of place where
    // the runs of lists are joined.
    EXPECT_EQ(places, expected);
}

} // namespace
} // namespace tarn
