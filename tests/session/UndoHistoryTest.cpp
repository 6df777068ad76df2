/*
 * Drives UndoHistory by editing a Configuration directly and checking what undo, redo and record
 * make of it, often by comparing the bytes from bytesOf. The usual order is reset with the
 * starting records, watchLists for a list whose items are about to change, the edit itself, then
 * record with an action name and a page. Changes outside the lists' items need no announcement,
 * because record finds them by comparing with the state the history keeps. An item change nobody
 * announced makes the history start anew, which restarts() counts. Each test builds its own
 * configuration and history, so none depends on another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ConfigWriter.h"
#include "session/UndoHistory.h"
#include "support/ConfigBytes.h"

namespace tarn {
namespace {

using test::bytesOf;

// Label, tip and first command all come from the one label, so items with different labels differ
// in three fields and a mixed-up order shows in the bytes.
ListItem item(const std::string& label) {
    ListItem i;
    i.label = label;
    i.toolTip = "tip " + label;
    i.commands[0].commandText = "notepad.exe " + label;
    return i;
}

// Item labels are the list's name plus the index, so list("Main", 12) holds Main0 to Main11; some
// tests count on these labels. The name is set after the slot defaults so that they cannot replace
// it.
CommandList list(const std::string& name, int items) {
    CommandList l;
    l.applySlotDefaults();
    l.fixed.set(CommandList::name, name);
    for (int i = 0; i < items; ++i) {
        l.items.push_back(item(name + std::to_string(i)));
    }
    return l;
}

// The sizes 12, 3 and 7 are relied on by the fixed indexes in the edits and by the item counts
// tests expect after an undo. The two hot keys start out equal. Every call builds a fresh value,
// so sample() also serves as the untouched state to compare with.
Configuration sample() {
    Configuration c = Configuration::defaults();
    c.lists.push_back(list("Main", 12));
    c.lists.push_back(list("Tray", 3));
    c.lists.push_back(list("Tools", 7));
    HotKeyRecord k;
    k.fixed.setUnsigned(HotKeyRecord::keyWord, 0x241);
    k.command.commandText = "calc.exe";
    c.hotKeys.push_back(k);
    c.hotKeys.push_back(k);
    c.schedules.push_back(ScheduleRecord{});
    return c;
}

// The action text is more than a label: watchedBy picks the lists to announce from it, and
// undoAction and redoAction must give it back. Renaming an action can therefore change which lists
// are watched.
struct Edit {
    const char* action;
    std::function<void(Configuration&)> apply;
};

// The lists whose items an action changes, as the tab announces them before it.
std::vector<int> watchedBy(const std::string& action) {
    // Tested before the search for "item" below, which would match this name too and return list 0
    // alone, leaving the item added to list 2 unannounced.
    if (action == "Move item") {
        return {0, 2};
    }
    if (action == "Delete list") {
        return {1};
    }
    if (action == "Import from text") {
        // At the time of the watch only lists 0 to 2 exist; 3 is the position the imported list is
        // about to take, so watchLists has to accept an index one past the end.
        return {0, 1, 2, 3};
    }
    if (action.find("item") != std::string::npos) {
        return {0};
    }
    // The remaining actions change no existing items. "List properties" touches a list's own
    // fields, and "New list" adds one that is empty.
    return {};
}

// What the tabs and their dialogs do to the records, one user action each.
std::vector<Edit> editsOnEveryPart() {
    // The edits run in this order on one configuration, and their indexes depend on it. List 0 has
    // 12 items, then 11 after the delete, 12 after the add, 13 after the copy and 12 after the
    // move. Once "Delete list" has run, index 1 is Tools and no longer Tray, and the import lands
    // at index 3.
    return {
        {"Delete item",
         [](Configuration& c) { c.lists[0].items.erase(c.lists[0].items.begin() + 4); }},
        {"Add item",
         [](Configuration& c) { c.lists[0].items.insert(c.lists[0].items.begin(), item("new")); }},
        {"Edit item",
         [](Configuration& c) {
             c.lists[0].items[3].label = "renamed";
             c.lists[0].items[3].commands[2].commandText = "*Bar Show Tools";
         }},
        {"Drag item",
         [](Configuration& c) {
             auto& v = c.lists[0].items;
             // Copied out first, since the erase destroys the original. The insert position counts
             // in the shortened vector, so the item goes from index 1 to index 9.
             ListItem moved = v[1];
             v.erase(v.begin() + 1);
             v.insert(v.begin() + 9, moved);
         }},
        {"Drag item up",
         [](Configuration& c) {
             auto& v = c.lists[0].items;
             ListItem moved = v[10];
             v.erase(v.begin() + 10);
             v.insert(v.begin(), moved);
         }},
        {"Drag copy of item",
         [](Configuration& c) {
             // The inserted value is an element of the same vector; std::vector allows that for an
             // insert by const reference, even when it reallocates.
             c.lists[0].items.insert(c.lists[0].items.begin() + 2, c.lists[0].items[7]);
         }},
        {"Move item",
         [](Configuration& c) {
             c.lists[2].items.push_back(c.lists[0].items[0]);
             c.lists[0].items.erase(c.lists[0].items.begin());
         }},
        {"List properties",
         [](Configuration& c) {
             c.lists[1].fixed.set(CommandList::hideDelay, std::uint16_t{300});
             c.lists[1].backgroundBitmap = "back.bmp";
         }},
        {"New list", [](Configuration& c) { c.lists.push_back(list("Fresh", 0)); }},
        {"Delete list", [](Configuration& c) { c.lists.erase(c.lists.begin() + 1); }},
        {"Show as bar",
         [](Configuration& c) {
             c.lists[0].fixed.setUnsigned(CommandList::flagsA,
                                          c.lists[0].fixed.getUnsigned(CommandList::flagsA) |
                                              CommandList::kShowAsBar);
         }},
        {"Defaults for all bars",
         [](Configuration& c) {
             for (CommandList& l : c.lists) {
                 l.fixed.set(CommandList::maxLabelLength, 20);
             }
         }},
        {"Track explorer windows",
         [](Configuration& c) { c.global.set(GlobalSettings::alwaysOnTop, 1); }},
        {"Auto hide",
         [](Configuration& c) { c.strings[ConfigStrings::autoHideWindows] = "Notepad"; }},
        {"Import from text",
         [](Configuration& c) {
             c.lists.push_back(list("Imported", 5));
             c.hotKeys.push_back(c.hotKeys[0]);
         }},
        {"Edit hot key",
         [](Configuration& c) { c.hotKeys[1].command.commandText = "mspaint.exe"; }},
        {"Delete hot key", [](Configuration& c) { c.hotKeys.erase(c.hotKeys.begin()); }},
        {"Edit timer",
         [](Configuration& c) {
             c.timers[3].fixed.set(TimerRecord::name, "tea");
             // Undo leaves this mark set, as TimerMarksStayWhenTheEditIsUndone checks, so the byte
             // comparison after undoing this step holds only while bytesOf does not depend on it.
             c.timerChanges[3] = 1;
         }},
        {"Log file", [](Configuration& c) { c.alarm.set(AlarmInfo::timerLogFile, 1); }},
        {"Desktop Settings", [](Configuration& c) { c.desktops[4].name = "Mail"; }},
        {"Custom colours", [](Configuration& c) { c.customColors.bytes[5] = 0x7F; }},
        {"Delete schedule entry", [](Configuration& c) { c.schedules.clear(); }},
    };
}

// states[i] holds the bytes after i edits, with states[0] the start, so it has one entry more than
// edits. Undoing edit i must give states[i] and redoing it states[i + 1].
TEST(UndoHistoryTest, UndoAndRedoGiveBackEveryStateByteForByte) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    const std::vector<Edit> edits = editsOnEveryPart();
    std::vector<std::string> states{bytesOf(config)};
    for (const Edit& e : edits) {
        for (int list : watchedBy(e.action)) {
            // Has to come before apply, while the items are still the old ones. Lists are
            // announced one call at a time, so several watches must add up until the next record.
            history.watchLists(config, {list});
        }
        e.apply(config);
        ASSERT_TRUE(history.record(config, e.action, 2)) << e.action;
        states.push_back(bytesOf(config));
    }
    ASSERT_EQ(history.undoCount(), edits.size());
    // Counts down to 1 and indexes with i - 1, because an unsigned index running to 0 would wrap.
    for (std::size_t i = edits.size(); i > 0; --i) {
        EXPECT_EQ(history.undoAction(), edits[i - 1].action);
        const auto done = history.undo(config);
        ASSERT_TRUE(done);
        EXPECT_EQ(done->action, edits[i - 1].action);
        EXPECT_EQ(bytesOf(config), states[i - 1]) << "undo of " << edits[i - 1].action;
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(config));
    for (std::size_t i = 0; i < edits.size(); ++i) {
        EXPECT_EQ(history.redoAction(), edits[i].action);
        ASSERT_TRUE(history.redo(config));
        EXPECT_EQ(bytesOf(config), states[i + 1]) << "redo of " << edits[i].action;
    }
    EXPECT_FALSE(history.canRedo());
    // Half way back and forth again: the history's own copy kept up with every step.
    for (int i = 0; i < 10; ++i) {
        history.undo(config);
    }
    EXPECT_EQ(bytesOf(config), states[edits.size() - 10]);
    for (int i = 0; i < 4; ++i) {
        history.redo(config);
    }
    // With 22 edits, ten undos lead to states[12] and four redos from there to states[16], which
    // is 22 - 6.
    EXPECT_EQ(bytesOf(config), states[edits.size() - 6]);
}

// Large enough that the lists are printed on several threads: every list's print is its own,
// so a list left alone is no unannounced change and one changed unannounced is seen.
TEST(UndoHistoryTest, ALargeConfigurationsListsArePrintedEachOnTheirOwn) {
    Configuration c = Configuration::defaults();
    for (int i = 0; i < 60; ++i) {
        c.lists.push_back(list(("List " + std::to_string(i)).c_str(), 999));
    }
    UndoHistory h;
    h.reset(c);
    // Watching compares each list with what the history last knew of it, so unchanged lists must
    // not cause a restart.
    h.watchAllLists(c);
    EXPECT_EQ(h.restarts(), 0) << "nothing had changed";

    h.reset(c);
    c.lists[57].items[998].label = "changed behind its back";
    // A watch checks just the lists it names: 3 and 31 are as they were, so the change in 57 goes
    // unnoticed until 57 itself is watched.
    h.watchLists(c, {3, 31});
    EXPECT_EQ(h.restarts(), 0);
    h.watchLists(c, {57});
    EXPECT_EQ(h.restarts(), 1);
    EXPECT_FALSE(h.canUndo()) << "what it was is not known";
}

TEST(UndoHistoryTest, TimerMarksStayWhenTheEditIsUndone) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    config.timers[1].fixed.set(TimerRecord::name, "b");
    config.timerChanges[1] = 1;
    history.record(config, "Edit timer", 5);
    history.undo(config);
    EXPECT_EQ(config.timers[1], sample().timers[1]);
    // The utility may already run the changed value: the next save resets it to the stored one.
    EXPECT_EQ(config.timerChanges[1], 1);
}

TEST(UndoHistoryTest, ANewChangeDropsWhatCouldBeRedone) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    history.watchLists(config, {0});
    config.lists[0].items.pop_back();
    history.record(config, "Delete item", 2);
    history.watchLists(config, {1});
    config.lists[1].items.pop_back();
    history.record(config, "Delete item", 2);
    history.undo(config);
    history.undo(config);
    EXPECT_EQ(history.redoCount(), 2u);
    config.strings[ConfigStrings::autoHideWindows] = "x";
    // A step recorded after undos starts a new line of changes, so both redoable steps go and the
    // undo count is 1, not 3.
    ASSERT_TRUE(history.record(config, "Auto hide", 0));
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo(config));
    EXPECT_EQ(history.undoCount(), 1u);
    history.undo(config);
    EXPECT_EQ(bytesOf(config), bytesOf(sample()));
}

TEST(UndoHistoryTest, NothingChangedIsNoStep) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    EXPECT_FALSE(history.record(config, "Edit item", 2));
    history.watchLists(config, {0});
    config.lists[0].items[0].label = "other";
    // Main0 is the label list() gave this item. What counts is the value at the time of record,
    // not that it was written to in between.
    config.lists[0].items[0].label = "Main0";
    EXPECT_FALSE(history.record(config, "Edit item", 2));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoAction(), "");
}

TEST(UndoHistoryTest, OneStepMoreThanTheLimitKeepsTheLast) {
    Configuration config = sample();
    UndoHistory history;
    ASSERT_EQ(history.limit(), 100u);
    history.reset(config);
    std::vector<std::string> states{bytesOf(config)};
    for (int i = 0; i < 101; ++i) {
        history.watchLists(config, {0});
        // The number makes each label differ from the one before; an edit that changed nothing
        // would be no step and the count would fall short.
        config.lists[0].items[0].label = "label " + std::to_string(i);
        history.record(config, "Edit item " + std::to_string(i), 2);
        states.push_back(bytesOf(config));
    }
    EXPECT_EQ(history.undoCount(), 100u);
    int undone = 0;
    while (history.undo(config)) {
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    // Back to the state after the first step; the first itself is gone.
    EXPECT_EQ(bytesOf(config), states[1]);
    // Step 0 was dropped as the oldest, so the first redo goes from states[1] to states[2], the
    // edit made with i = 1.
    EXPECT_EQ(history.redoAction(), "Edit item 1");
}

TEST(UndoHistoryTest, EditsOfOneKeyJoinIntoOneStep) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    for (const char* typed : {"1", "12", "123"}) {
        config.strings[ConfigStrings::autoHideWindows] = typed;
        // The last argument is the key that lets a record join the step before it. The joined step
        // keeps the state from before "1", so one undo passes over "12" and "1" as well.
        history.record(config, "Auto hide", 0, "autoHide");
    }
    EXPECT_EQ(history.undoCount(), 1u);
    // Another field, or the same one after an undo, starts a step of its own.
    config.strings[ConfigStrings::autoTrayMinWindows] = "x";
    history.record(config, "Auto tray min", 0, "autoTrayMin");
    config.strings[ConfigStrings::autoHideWindows] = "1234";
    history.record(config, "Auto hide", 0, "autoHide");
    EXPECT_EQ(history.undoCount(), 3u);
    // The first undo takes "1234" back to "123" and the second removes the tray edit. Had the last
    // edit joined the first across the tray edit, "123" would never be seen here.
    history.undo(config);
    history.undo(config);
    EXPECT_EQ(config.strings[ConfigStrings::autoHideWindows], "123");
    history.undo(config);
    EXPECT_EQ(bytesOf(config), bytesOf(sample()));
    // Typed back to where it began: the joined step vanishes, and an earlier step of the same
    // key does not join what follows.
    config.strings[ConfigStrings::autoHideWindows] = "9";
    history.record(config, "Auto hide", 0, "autoHide");
    config.strings[ConfigStrings::autoHideWindows] = "";
    history.record(config, "Auto hide", 0, "autoHide");
    EXPECT_FALSE(history.canUndo());
    config.strings[ConfigStrings::autoHideWindows] = "8";
    history.record(config, "Auto hide", 0, "autoHide");
    EXPECT_EQ(history.undoCount(), 1u);
}

TEST(UndoHistoryTest, AbsorbedStateIsKeptThroughUndo) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    history.watchLists(config, {0});
    config.lists[0].items.pop_back();
    history.record(config, "Delete item", 2);
    config.strings[ConfigStrings::lastListName] = "Tools";
    // Takes the present state into the history's own copy without making a step, which is why the
    // record that follows finds no difference. The later undo reverses only the deleted item, not
    // the absorbed name.
    history.absorb(config);
    EXPECT_FALSE(history.record(config, "Change Command Lists", 2));
    history.undo(config);
    EXPECT_EQ(config.lists[0].items.size(), 12u);
    EXPECT_EQ(config.strings[ConfigStrings::lastListName], "Tools");
}

TEST(UndoHistoryTest, BarPositionsTakenFromTheUtilityAreNoStep) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    // 0.75 and 1.5 are exact in binary floating point, so the stored value can be compared with
    // equality below.
    config.lists[2].fixed.set(CommandList::barLeft, 0.75f);
    config.lists[2].fixed.set(CommandList::barHeight, 1.5f);
    history.absorbBarPositions(config);
    EXPECT_FALSE(history.record(config, "Apply", 2));
    history.watchLists(config, {2});
    config.lists[2].items.clear();
    history.record(config, "Delete item", 2);
    history.undo(config);
    EXPECT_EQ(config.lists[2].items.size(), 7u);
    EXPECT_EQ(config.lists[2].fixed.get(CommandList::barLeft), 0.75f);
}

TEST(UndoHistoryTest, PlaceNamesTheListAndItemOfTheStep) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    history.watchLists(config, {2});
    config.lists[2].items.erase(config.lists[2].items.begin() + 5);
    history.record(config, "Delete item", 2);
    history.watchLists(config, {0});
    auto& v = config.lists[0].items;
    ListItem moved = v[8];
    v.erase(v.begin() + 8);
    v.insert(v.begin() + 2, moved);
    history.record(config, "Drag item", 2);
    // The list is announced while it still exists, so that its items are known when the undo has
    // to bring it back.
    history.watchLists(config, {1});
    config.lists.erase(config.lists.begin() + 1);
    history.record(config, "Delete list", 2);

    auto done = history.undo(config);
    EXPECT_EQ(done->page, 2);
    EXPECT_EQ(done->place.list, 1);
    done = history.undo(config);
    // A step's place is where the item sits once the step is carried out: undoing the drag puts it
    // back at 8, redoing it at 2.
    EXPECT_EQ((ConfigurationDelta::Place{0, 8}), done->place);
    done = history.redo(config);
    EXPECT_EQ((ConfigurationDelta::Place{0, 2}), done->place);
    history.undo(config);
    done = history.undo(config);
    EXPECT_EQ((ConfigurationDelta::Place{2, 5}), done->place);
}

TEST(UndoHistoryTest, ItemsChangedUnannouncedStartTheHistoryAnew) {
    Configuration config = sample();
    UndoHistory history;
    history.reset(config);
    config.strings[ConfigStrings::autoHideWindows] = "x";
    history.record(config, "Auto hide", 0);
    // Nothing said which list: the items it had are not known, so no step could undo it, and
    // the earlier steps would no longer fit.
    config.lists[1].items.pop_back();
    // Record notices that list 1 differs from the history's copy but lacks its old items. It drops
    // the "Auto hide" step too and goes on from the present state.
    history.record(config, "Delete item", 2);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.restarts(), 1);
    // Also when a list is watched only after its change.
    config.lists[2].items.pop_back();
    history.watchLists(config, {2});
    EXPECT_EQ(history.restarts(), 2);
    EXPECT_FALSE(history.undo(config));
    // A restart leaves the configuration alone: the lists keep 3 - 1 = 2 and 7 - 1 = 6 items.
    EXPECT_EQ(config.lists[1].items.size(), 2u);
    EXPECT_EQ(config.lists[2].items.size(), 6u);
    // From there on, steps work again; a list watched but left alone is no step.
    history.watchLists(config, {0, 2});
    EXPECT_FALSE(history.record(config, "Delete item", 2));
    history.watchLists(config, {0});
    config.lists[0].items.pop_back();
    history.record(config, "Delete item", 2);
    history.undo(config);
    EXPECT_EQ(config.lists[0].items.size(), 12u);
    EXPECT_EQ(history.restarts(), 2);
}

} // namespace
} // namespace tarn
