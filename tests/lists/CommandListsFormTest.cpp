/*
 * Drives the command list tab without a window: the tests fill a Configuration, build a
 * CommandListsForm over it, and check rows, selection and buttons together with the stored lists.
 * Dialogs and questions are answered from scripts that must be set before the call that opens
 * them, and the scripted objects record what they were asked. The form works on the fixture's own
 * configuration, so a test may change the lists behind it and call activate() again to have the
 * change taken up. A second fixture adds a filter, under which row numbers and item numbers
 * differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "lists/CommandListsForm.h"
#include "lists/ListModel.h"
#include "lists/RowIconImages.h"
#include "platform/FakePlatform.h"
#include "support/ScriptedListEditDialogs.h"
#include "support/ScriptedUserInterface.h"

namespace tarn {
namespace {

using Tab = CommandListsForm;

// Counts what the tab asks of its image list.
class CountingImages : public RowIconImages {
public:
    // Restarts the slot numbers, so the first new picture after a refill gets slot 0 again. The
    // recorded puts stay; a test that wants a fresh count empties them itself.
    void clear() override {
        ++clears;
        next = 0;
    }
    // A negative slot asks for a new one and is answered with the next number; any other slot is
    // overwritten in place and returned. The slot is recorded as it was asked for, so a new
    // picture appears in puts with its negative slot and a replaced one with its real slot.
    int put(int slot, const IconSource& source) override {
        puts.push_back({slot, source.path});
        return slot >= 0 ? slot : next++;
    }
    struct Put {
        int slot;
        std::string path;
        bool operator==(const Put&) const = default;
    };
    std::vector<Put> puts;
    int clears = 0;
    int next = 0;
};

// Owns what the form is built over. The model is declared after the configuration, platform, user
// interface and dialogs and is therefore destroyed before them, while what it refers to still
// exists.
class CommandListsFormTest : public ::testing::Test {
protected:
    CommandListsFormTest() { config = Configuration::defaults(); }

    // A list of `count` items labelled "<name>0", "<name>1", ...
    int addList(const std::string& name, int count, bool bar = false) {
        // The index is the list's place in config.lists, which follows creation order and not the
        // sorted order of the selector.
        const int index = createList(config, name, ListDefaults::Tab);
        CommandList& list = config.lists[static_cast<std::size_t>(index)];
        for (int i = 0; i < count; ++i) {
            ListItem item = newListItem();
            item.label = name + std::to_string(i);
            list.items.push_back(item);
        }
        // The bit is added to the flags the list was created with, so the others stay as they
        // were.
        if (bar) {
            list.fixed.setUnsigned(CommandList::flagsA,
                                   list.fixed.getUnsigned(CommandList::flagsA) |
                                       CommandList::kShowAsBar);
        }
        return index;
    }

    Tab& tab(bool barAndTray = false) {
        // Replaces the form of an earlier call, so a reference kept from that call must not be
        // used any more. The new form is built over the configuration as it stands now, which lets
        // a test loop set up its case first and then call this.
        model = std::make_unique<Tab>(config, start, platform, ui, barAndTray);
        model->setDialogs(&dialogs);
        // The column is read through the fixture whenever the form asks, so a test may change
        // pointerColumn after the form is built.
        model->setPointerColumn([this] { return pointerColumn; });
        return *model;
    }

    // Reads the stored list and not the form, so items hidden by a filter are included. Comparing
    // this with the form's rows shows whether a change reached the right item.
    std::vector<std::string> labels(int list) const {
        std::vector<std::string> out;
        for (const ListItem& item : config.lists[static_cast<std::size_t>(list)].items) {
            out.push_back(item.label.str());
        }
        return out;
    }

    // Walks the form's entries, so it shows both the sort order and which lists the selector
    // offers. A form must have been built by tab() first.
    std::vector<std::string> selectorNames() const {
        std::vector<std::string> out;
        for (int e = 0; e < static_cast<int>(model->selector().size()); ++e) {
            out.push_back(model->entryName(e));
        }
        return out;
    }

    Configuration config;
    StartupValues start;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    test::ScriptedListEditDialogs dialogs;
    std::unique_ptr<Tab> model;
    // Not 0, so that an edit opened on the pointer's column can be told from one opened on the
    // first tab.
    int pointerColumn = 1;
};

TEST_F(CommandListsFormTest, ColumnWidthsAndTheColumnUnderThePointer) {
    // The four widths add up to the whole: 84 + 132 + 92 + 92 and 84 + 236 + 40 + 40 are both 400.
    // The second argument widens the left command's column from 132 to 236 at the cost of the two
    // after it, while the name column keeps its 84.
    EXPECT_EQ(Tab::columnWidths(400, false), (Tab::ColumnWidths{84, 132, 92, 92}));
    EXPECT_EQ(Tab::columnWidths(400, true), (Tab::ColumnWidths{84, 236, 40, 40}));
    // Nothing left for "Right" gives 0, never less.
    EXPECT_EQ(Tab::columnWidths(3, false)[3], 3);
    EXPECT_EQ(Tab::columnWidths(0, false), (Tab::ColumnWidths{0, 0, 0, 0}));

    // The columns end at x 10, 30, 60 and 100. The name column has no command of its own and
    // answers 0, like any place past the last column. The far edge, 100, still counts as the right
    // command, and 101 does not.
    const Tab::ColumnWidths w{10, 20, 30, 40};
    const struct {
        int x;
        int command;
    } cases[] = {{0, 0},  {9, 0},  {10, 0},  {29, 0},  {30, 1},
                 {59, 1}, {60, 2}, {100, 2}, {101, 0}, {500, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Tab::columnAt(c.x, w), c.command) << "x " << c.x;
    }
}

TEST_F(CommandListsFormTest, ActivationSortsTheSelectorAndSelectsTheLastList) {
    addList("zeta", 1);
    addList("Alpha", 2);
    addList("beta", 3);
    // Stored in capitals, so finding "beta" shows that the name is matched without regard to case.
    config.strings[ConfigStrings::lastListName] = "BETA";
    Tab& t = tab();
    const Tab::Activation a = t.activate();
    EXPECT_FALSE(a.showBarAndTrayMessage);
    EXPECT_FALSE(a.startRequest);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
    // An entry is a position in the sorted selector, a list an index into config.lists. "beta"
    // sorts second but was made third, so it is entry 1 and list 2. Mixing the two up would act on
    // another list.
    EXPECT_EQ(t.selectedEntry(), 1);
    EXPECT_EQ(t.selectedList(), 2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.selectedItem(), -1);
    EXPECT_EQ(t.cellText(1, 0), "beta1");

    // An unknown last list: the first entry.
    t.selectEntry(2);
    config.strings[ConfigStrings::lastListName] = "gone";
    t.activate();
    // Entry 0 is "Alpha", the second list made, hence list 1.
    EXPECT_EQ(t.selectedList(), 1);

    // Leaving keeps the selected list's name.
    t.selectEntry(2);
    t.leave();
    EXPECT_EQ(config.strings[ConfigStrings::lastListName], "zeta");
}

TEST_F(CommandListsFormTest, AddBeforeAndAfterWithAndWithoutASelection) {
    // Without a selection the new item goes to place 0 for either button. Otherwise Before takes
    // the selected item's place and After the one below it: with item 1 selected that gives 1 or
    // 2, and After on the last item, 2, gives 3, the end of the list.
    const struct {
        int selected;
        bool after;
        int position;
    } cases[] = {{-1, false, 0}, {-1, true, 0}, {1, false, 1}, {1, true, 2}, {2, true, 3}};
    for (const auto& c : cases) {
        // The default configuration holds no lists, so the one added next is list 0 in every
        // round. The scripted dialogs are reset as well, or the edits of earlier rounds would be
        // counted again.
        config = Configuration::defaults();
        addList("Main", 3);
        dialogs = {};
        dialogs.editAnswers = {true};
        Tab& t = tab();
        t.activate();
        t.selectItem(c.selected);
        t.addItem(c.after);
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " after " << c.after);
        ASSERT_EQ(config.lists[0].items.size(), 4u);
        // A fresh item is labelled "(none)", which tells it from the three "Main" items around it.
        EXPECT_EQ(config.lists[0].items[static_cast<std::size_t>(c.position)].label, "(none)");
        EXPECT_EQ(t.selectedItem(), c.position);
        EXPECT_EQ(t.rowCount(), 4);
        // Edited as a new item, on the column under the pointer.
        ASSERT_EQ(dialogs.edits.size(), 1u);
        EXPECT_EQ(dialogs.edits[0], (test::ScriptedListEditDialogs::EditCall{0, c.position, 1}));
    }
}

// The dialog works on a stored item by its index, so the new item has to be in the list before the
// dialog opens, and Cancel has to take it out again. Here it goes in as item 3, after item 2, and
// its removal leaves the three items as they were.
TEST_F(CommandListsFormTest, ANewItemWhoseDialogIsCancelledIsDeletedAgain) {
    addList("Main", 3);
    dialogs.editAnswers = {false};
    Tab& t = tab();
    t.activate();
    t.selectItem(2);
    t.addItem(true);
    EXPECT_EQ(labels(0), (std::vector<std::string>{"Main0", "Main1", "Main2"}));
    EXPECT_EQ(t.rowCount(), 3);
    // As a Delete of the last row: the new last row is selected.
    EXPECT_EQ(t.selectedItem(), 2);
}

TEST_F(CommandListsFormTest, EditKeepsWhatIsConfirmedAndRestoresWhatIsNot) {
    addList("Main", 2);
    Tab& t = tab();
    t.activate();
    // Writes straight into the stored item whatever the answer will be. After Cancel the form
    // itself must therefore put the old item back, or "changed" would stay in the list.
    dialogs.onEdit = [this](int list, int item) {
        config.lists[static_cast<std::size_t>(list)].items[static_cast<std::size_t>(item)].label =
            "changed";
    };
    dialogs.editAnswers = {false, true};
    EXPECT_FALSE(t.editItem(1, 2, false));
    EXPECT_EQ(labels(0)[1], "Main1");
    EXPECT_TRUE(t.editItem(1, 7, false));
    EXPECT_EQ(labels(0)[1], "changed");
    EXPECT_EQ(t.selectedItem(), 1);
    // Tab 2 as asked; 7 means the column under the pointer.
    ASSERT_EQ(dialogs.edits.size(), 2u);
    EXPECT_EQ(dialogs.edits[0].firstTab, 2);
    EXPECT_EQ(dialogs.edits[1].firstTab, 1);
}

TEST_F(CommandListsFormTest, AddStopsAt999ItemsAndNewListAt149Lists) {
    // Starts at the limit, so both buttons are refused before a dialog opens: the count stays at
    // 999 and no edit is recorded.
    addList("Main", 999);
    Tab& t = tab();
    t.activate();
    t.selectItem(0);
    t.addItem(false);
    t.addItem(true);
    EXPECT_EQ(config.lists[0].items.size(), 999u);
    EXPECT_TRUE(dialogs.edits.empty());
    // The buttons that do nothing say why.
    EXPECT_EQ(t.controls().addNote, Tab::kItemLimitNote);
    EXPECT_EQ(t.controls().newListNote, "");

    // Taken out behind the form's back, so activate() has to run again before the rows and buttons
    // agree with the list. With 998 items there is room for exactly one more.
    config.lists[0].items.pop_back();
    t.activate();
    t.selectItem(0);
    EXPECT_EQ(t.controls().addNote, "");
    dialogs.editAnswers = {true};
    t.addItem(true);
    EXPECT_EQ(config.lists[0].items.size(), 999u);
    EXPECT_EQ(t.controls().addNote, Tab::kItemLimitNote);

    // Stops at 148, one list below the limit, so that the next list is the last one allowed. The
    // current size in the name keeps the names distinct.
    while (config.lists.size() < 148) {
        addList("L" + std::to_string(config.lists.size()), 0);
    }
    t.activate();
    EXPECT_TRUE(t.controls().newList);
    EXPECT_EQ(t.controls().newListNote, "");
    // One answer is enough, since the second newList() below must be refused before it asks for a
    // name.
    dialogs.newListAnswers = {std::string("Last")};
    t.newList();
    EXPECT_EQ(config.lists.size(), 149u);
    EXPECT_FALSE(t.controls().newList);
    EXPECT_EQ(t.controls().newListNote, Tab::kListLimitNote);
    t.newList(); // no dialog, nothing made
    EXPECT_EQ(dialogs.newListCalls, 1);
    EXPECT_EQ(config.lists.size(), 149u);
}

TEST_F(CommandListsFormTest, DeleteSelectsTheRowNowAtItsPlace) {
    // The item that moves up into the gap is selected: deleting 1 of 3 selects 1 again. Deleting
    // the last one, 2, has nothing to move up and selects the new last, 1. An emptied list has no
    // selection, which is -1.
    const struct {
        int count;
        int deleted;
        int selected;
    } cases[] = {{3, 0, 0}, {3, 1, 1}, {3, 2, 1}, {1, 0, -1}};
    for (const auto& c : cases) {
        config = Configuration::defaults();
        addList("Main", c.count);
        Tab& t = tab();
        t.activate();
        t.selectItem(c.deleted);
        t.deleteItem();
        SCOPED_TRACE(testing::Message() << c.count << " items, deleted " << c.deleted);
        EXPECT_EQ(config.lists[0].items.size(), static_cast<std::size_t>(c.count - 1));
        EXPECT_EQ(t.rowCount(), c.count - 1);
        EXPECT_EQ(t.selectedItem(), c.selected);
        // Delete depends on a selected item, while Add needs just a selected list and so stays
        // enabled when the list becomes empty.
        const Tab::Controls controls = t.controls();
        EXPECT_EQ(controls.remove, c.selected >= 0);
        EXPECT_TRUE(controls.add);
    }
    // Without a selection nothing is deleted.
    Tab& t = tab();
    t.activate();
    t.deleteItem();
    EXPECT_TRUE(config.lists[0].items.empty());
}

TEST_F(CommandListsFormTest, DeleteListAsksAndSelectsTheEntryBeforeIt) {
    addList("b", 1);
    addList("A", 2);
    addList("c", 3);
    // Starts on the last entry of the sorted selector "A", "b", "c", although "c" is also the last
    // list made.
    config.strings[ConfigStrings::lastListName] = "c";
    Tab& t = tab();
    t.activate();
    // Answers are used in order, one for each of the three deleteList() calls below.
    ui.yesNoAnswers = {false, true, true};
    t.deleteList(); // No: nothing changes
    EXPECT_EQ(config.lists.size(), 3u);
    EXPECT_EQ(ui.questions.at(0).text, "Delete all entries of selected command list?");

    t.deleteList(); // "c", entry 2: "b" before it is selected
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(t.selectedEntry(), 1);
    // The index is looked up through the form because "b", entry 1, is list 0: it was made before
    // "A".
    EXPECT_EQ(config.lists[static_cast<std::size_t>(t.selectedList())].listName(), "b");
    EXPECT_EQ(t.rowCount(), 1);

    // The first entry: nothing is selected although a list remains.
    t.selectEntry(0);
    t.deleteList();
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(t.selectedEntry(), -1);
    EXPECT_EQ(t.selectedList(), -1);
    EXPECT_EQ(t.rowCount(), 0);
    // With no list selected there is nowhere to add an item, yet deleting a list is still offered
    // while one remains.
    EXPECT_FALSE(t.controls().add);
    EXPECT_TRUE(t.controls().deleteList);
}

TEST_F(CommandListsFormTest, NewListSelectsAnExistingNameOrMakesTheList) {
    addList("Main", 2);
    addList("Tools", 1);
    Tab& t = tab();
    t.activate();
    // Used in order by the four newList() calls: a known name in other case, an empty name,
    // Cancel, and an unknown name. The first must find "Tools" without regard to case and select
    // it, so that no two lists differ in case alone.
    dialogs.newListAnswers = {std::string("tOOLS"), std::string(""), std::nullopt,
                              std::string("Games")};
    t.newList();
    EXPECT_EQ(config.lists.size(), 2u);
    EXPECT_EQ(t.selectedList(), 1);
    t.newList(); // empty name: ignored
    t.newList(); // Cancel
    EXPECT_EQ(config.lists.size(), 2u);
    t.newList();
    ASSERT_EQ(config.lists.size(), 3u);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Games", "Main", "Tools"}));
    // "Games" is appended to config.lists as list 2 but sorts before the others, so it is entry 0.
    // The rows shown are those of the new list, which is empty.
    EXPECT_EQ(t.selectedEntry(), 0);
    EXPECT_EQ(t.selectedList(), 2);
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(config.lists[2].fixed.getUnsigned(CommandList::flagsA), kTabListFlagsA | 0x8);
}

TEST_F(CommandListsFormTest, PropertiesKeepShowAsBarOnOkAndRestoreTheHeaderOtherwise) {
    addList("Main", 1, true);
    addList("Other", 0);
    Tab& t = tab();
    t.activate();
    // The dialog renames and, as its store does, clears every flag it does not show.
    dialogs.onProperties = [this](int list) {
        CommandList& l = config.lists[static_cast<std::size_t>(list)];
        l.fixed.set(CommandList::name, "Zed");
        l.fixed.setUnsigned(CommandList::flagsA, 0x8000);
        l.backgroundBitmap = "wall.bmp";
    };
    // The first properties() call is confirmed, the second cancelled.
    dialogs.propertiesAnswers = {true, false};
    t.properties();
    EXPECT_EQ(config.lists[0].listName(), "Zed");
    // The dialog's write leaves 0x8000 alone, so the bar bit can only be there because the form
    // carries it over from before the dialog.
    EXPECT_EQ(config.lists[0].fixed.getUnsigned(CommandList::flagsA),
              0x8000u | CommandList::kShowAsBar);
    // The new name sorts behind "Other", so the list moves from entry 0 to entry 1 and the
    // selection has to follow the list and not the position.
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Other", "Zed"}));
    EXPECT_EQ(t.selectedEntry(), 1);
    EXPECT_TRUE(t.controls().showAsBarChecked);

    // A copy of the whole list, so the comparison after Cancel covers the bitmap name as well as
    // the fixed header.
    const CommandList before = config.lists[0];
    dialogs.onProperties = [this](int list) {
        config.lists[static_cast<std::size_t>(list)].fixed.set(CommandList::name, "Cancelled");
        config.lists[static_cast<std::size_t>(list)].backgroundBitmap = "other.bmp";
    };
    t.properties();
    EXPECT_EQ(config.lists[0], before);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Other", "Zed"}));
}

TEST_F(CommandListsFormTest, DropMovesOrCopiesTheItem) {
    // The item lands in front of the row that was the target before the drop. Moving i0 onto row 3
    // takes it out first, so i3 slides to place 2 and i0 goes in there; a copy takes nothing out
    // and lands at 3. The selection goes to the moved or copied item.
    const struct {
        int source;
        int target;
        bool copy;
        std::vector<std::string> order;
        int selected;
    } cases[] = {
        // The removal shifts a later target down by one.
        {0, 3, false, {"i1", "i2", "i0", "i3", "i4"}, 2},
        {0, 3, true, {"i0", "i1", "i2", "i0", "i3", "i4"}, 3},
        {3, 1, false, {"i0", "i3", "i1", "i2", "i4"}, 1},
        {3, 1, true, {"i0", "i3", "i1", "i2", "i3", "i4"}, 1},
        {4, 0, false, {"i4", "i0", "i1", "i2", "i3"}, 0},
        // Onto itself or outside the rows: nothing changes, the source stays selected.
        {2, 2, false, {"i0", "i1", "i2", "i3", "i4"}, 2},
        {2, -1, true, {"i0", "i1", "i2", "i3", "i4"}, 2},
    };
    for (const auto& c : cases) {
        config = Configuration::defaults();
        addList("i", 5);
        Tab& t = tab();
        t.activate();
        t.selectItem(c.source);
        // A drag needs a selected item, which is why the selection comes first.
        ASSERT_TRUE(t.beginDrag());
        t.dragMoved(c.target);
        t.endDrag(c.copy);
        SCOPED_TRACE(testing::Message() << c.source << " onto " << c.target << " copy " << c.copy);
        EXPECT_EQ(labels(0), c.order);
        EXPECT_EQ(t.rowCount(), static_cast<int>(c.order.size()));
        EXPECT_EQ(t.selectedItem(), c.selected);
        EXPECT_FALSE(t.dragging());
    }
}

TEST_F(CommandListsFormTest, TheScrollTimerRunsOnlyWhileThePointerIsOverNoRow) {
    addList("Main", 5);
    Tab& t = tab();
    t.activate();
    EXPECT_FALSE(t.beginDrag()); // no item selected
    t.selectItem(1);
    ASSERT_TRUE(t.beginDrag());
    // The dragged row is its own first target, so a release without any movement changes nothing.
    EXPECT_EQ(t.dropTarget(), 1);
    EXPECT_FALSE(t.scrollTimerArmed());
    // The result asks the caller to start the scroll timer: false over row 3, true on the move
    // from there to no row, and false again while the timer is already armed.
    EXPECT_FALSE(t.dragMoved(3));
    EXPECT_EQ(t.dropTarget(), 3);
    EXPECT_TRUE(t.dragMoved(-1)); // start the timer
    EXPECT_EQ(t.dropTarget(), -1);
    EXPECT_FALSE(t.dragMoved(-1)); // already running
    EXPECT_TRUE(t.scrollTimerArmed());
    // A tick over no row hands back the side on which the pointer is, which gives the caller the
    // direction to scroll. Neither asks for no scrolling but leaves the timer armed, since the
    // pointer is still over no row.
    EXPECT_EQ(t.dragTick(-1, Tab::Outside::Below), Tab::Outside::Below);
    EXPECT_EQ(t.dragTick(-1, Tab::Outside::Above), Tab::Outside::Above);
    EXPECT_EQ(t.dragTick(-1, Tab::Outside::Neither), Tab::Outside::Neither);
    EXPECT_TRUE(t.scrollTimerArmed());
    // The list scrolled a row under the pointer: that row is the target, the timer stops.
    EXPECT_EQ(t.dragTick(4, Tab::Outside::Neither), Tab::Outside::Neither);
    EXPECT_FALSE(t.scrollTimerArmed());
    EXPECT_EQ(t.dropTarget(), 4);
    // Released over no row: nothing changes.
    t.dragMoved(-1);
    t.endDrag(false);
    EXPECT_EQ(labels(0), (std::vector<std::string>{"Main0", "Main1", "Main2", "Main3", "Main4"}));
    // Leaving the tab ends a drag without a change.
    t.selectItem(0);
    t.beginDrag();
    t.dragMoved(3);
    t.leave();
    EXPECT_FALSE(t.dragging());
    EXPECT_FALSE(t.scrollTimerArmed());
    // The drag is over already, so this release must do nothing. If the target 3 were still in
    // force, "Main0" would move down and "Main1" would be the first item.
    t.endDrag(false);
    EXPECT_EQ(labels(0)[0], "Main0");
}

TEST_F(CommandListsFormTest, MoveAndCopyIntoTheSameAndAnotherList) {
    // The item goes to the end of the destination. After a copy the selection stays on item 1;
    // after a move it stays at place 1, where "Main2" has moved up. A move within "Main" takes the
    // item out before appending it, so the number of items is unchanged.
    const struct {
        const char* destination;
        bool move;
        std::vector<std::string> here;
        std::vector<std::string> there;
        int selected;
    } cases[] = {
        {"Other", false, {"Main0", "Main1", "Main2"}, {"Other0", "Main1"}, 1},
        {"Other", true, {"Main0", "Main2"}, {"Other0", "Main1"}, 1},
        {"Main", false, {"Main0", "Main1", "Main2", "Main1"}, {"Other0"}, 1},
        // A move within the list sends the item to the end.
        {"Main", true, {"Main0", "Main2", "Main1"}, {"Other0"}, 1},
    };
    for (const auto& c : cases) {
        config = Configuration::defaults();
        addList("Main", 3);
        addList("Other", 1);
        Tab& t = tab();
        t.activate();
        t.selectItem(1);
        // "Main" sorts before "Other", so entry and list numbers agree here. The std::string makes
        // this a comparison of the texts and not of two pointers.
        const int entry = c.destination == std::string("Main") ? 0 : 1;
        t.transferItem(entry, c.move);
        SCOPED_TRACE(testing::Message() << c.destination << " move " << c.move);
        EXPECT_EQ(labels(0), c.here);
        EXPECT_EQ(labels(1), c.there);
        EXPECT_EQ(t.rowCount(), static_cast<int>(c.here.size()));
        EXPECT_EQ(t.selectedItem(), c.selected);
    }

    // Moving the last item selects the new last one; the copies are independent.
    config = Configuration::defaults();
    addList("Main", 2);
    addList("Other", 0);
    Tab& t = tab();
    t.activate();
    t.selectItem(1);
    t.transferItem(1, true);
    EXPECT_EQ(t.selectedItem(), 0);
    config.lists[1].items[0].iconSpec = "1,x.exe";
    t.selectItem(0);
    t.transferItem(1, false);
    EXPECT_EQ(config.lists[1].items[1].iconSpec, "");

    // A full destination refuses, with a message, and nothing changes.
    config.lists[1].items.resize(kMaxItems);
    // A move has to check the destination before it takes the item out of its own list; otherwise
    // the last item of "Main" would be in neither list after the refusal.
    t.transferItem(1, true);
    EXPECT_EQ(config.lists[0].items.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Too many items in command list (max 1000)\rOther");
}

TEST_F(CommandListsFormTest, TheTransferPopupStartsANewColumnEvery22Entries) {
    // Numbers from 100 to 149 have the same length, so the sorted order is also the creation order
    // and entry i is "L" followed by 100 + i.
    for (int i = 0; i < 50; ++i) {
        addList("L" + std::to_string(100 + i), 0);
    }
    Tab& t = tab();
    t.activate();
    const PopupMenu menu = t.transferMenu();
    ASSERT_EQ(menu.items.size(), 50u);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        // Counted from 0, the entries 22 and 44 begin the second and third columns; the very first
        // entry carries no mark. An id is one above its entry number, so it has to be lowered by
        // one to get the entry that transferItem() takes.
        EXPECT_EQ(menu.items[i].startsColumn, i == 22 || i == 44) << i;
        EXPECT_EQ(menu.items[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(menu.items[i].text, "L" + std::to_string(100 + i));
    }
}

TEST_F(CommandListsFormTest, TheStartUpRequestRunsOnceWhenItQualifies) {
    // Inside the list the command is the tab to open: item 1 with command 2 opens on tab 2. Beyond
    // the list a command from 3 on asks for a new item, appended as item 3, and the tab is the
    // command less 3: 4 gives tab 1 and 5 gives tab 2. With 6 the result would be 3, which is no
    // tab.
    const struct {
        int item;
        int command;
        const char* text;
        bool runs;
        int editedItem;
        int firstTab;
        std::size_t countAfter;
    } cases[] = {
        {1, 2, "", true, 1, 2, 3},
        {0, 0, "*Keys a", true, 0, 0, 3},
        // Beyond the list: only a new item with a command text qualifies.
        {5, 0, "", false, -1, -1, 3},
        {5, 3, "", false, -1, -1, 3},
        {5, 3, "*Keys a", true, 3, 0, 4},
        {5, 4, "*Keys a", true, 3, 1, 4},
        {5, 5, "*Keys a", true, 3, 2, 4},
        {5, 6, "*Keys a", true, 3, 1, 4}, // beyond the Right tab: the column under the pointer
        {-1, 0, "", false, -1, -1, 3},
    };
    for (const auto& c : cases) {
        config = Configuration::defaults();
        addList("Main", 3);
        dialogs = {};
        dialogs.editAnswers = {true};
        start = {};
        start.startItem = c.item;
        start.startCommand = c.command;
        start.startCommandText = c.text;
        Tab& t = tab();
        const Tab::Activation a = t.activate();
        SCOPED_TRACE(testing::Message() << c.item << " " << c.command << " " << c.text);
        ASSERT_EQ(a.startRequest.has_value(), c.runs);
        // A request that qualifies is used up by setting startItem to -1. One that does not is
        // left as it is, so that a later activation can take it up.
        EXPECT_EQ(start.startItem, c.runs ? -1 : c.item);
        if (!c.runs) {
            continue;
        }
        // For an item that is still to be made nothing is selected yet; it does not exist until
        // runStartRequest() adds it.
        EXPECT_EQ(t.selectedItem(), c.item < 3 ? c.item : -1);
        EXPECT_TRUE(dialogs.edits.empty()); // only once the tab has appeared
        t.runStartRequest(*a.startRequest);
        ASSERT_EQ(dialogs.edits.size(), 1u);
        EXPECT_EQ(dialogs.edits[0].item, c.editedItem);
        EXPECT_EQ(dialogs.edits[0].firstTab, c.firstTab);
        EXPECT_EQ(config.lists[0].items.size(), c.countAfter);
        // Once only.
        EXPECT_FALSE(t.activate().startRequest);
    }

    // A pending request is checked again at the next activation.
    config = Configuration::defaults();
    addList("Main", 3);
    start = {};
    start.startItem = 4;
    start.startCommand = 1;
    Tab& t = tab();
    EXPECT_FALSE(t.activate().startRequest);
    // The request for item 4 was beyond the three items at first. With six items it exists, and no
    // command text is needed for an existing item.
    config.lists[0].items.resize(6);
    const Tab::Activation later = t.activate();
    ASSERT_TRUE(later.startRequest);
    EXPECT_EQ(*later.startRequest, (Tab::StartRequest{4, 1}));
    EXPECT_EQ(t.selectedItem(), 4);
}

TEST_F(CommandListsFormTest, TheBarAndTrayFormOffersOnlyBarAndTray) {
    addList("Bar", 1);
    addList("Third", 2);
    addList("tray", 3);
    Tab& t = tab(true);
    const Tab::Activation a = t.activate();
    EXPECT_TRUE(a.showBarAndTrayMessage);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Bar", "tray"}));
    EXPECT_EQ(t.selectedList(), 0);
    t.selectEntry(1);
    // "Third" lies between the two in config.lists but is not offered, so entry 1 has to lead to
    // list 2 and not to list 1.
    EXPECT_EQ(t.selectedList(), 2);
    EXPECT_EQ(t.rowCount(), 3);
    // In this form the set of lists is fixed: none can be made, deleted or switched to a bar,
    // while the items in the two lists can still be changed.
    const Tab::Controls c = t.controls();
    EXPECT_FALSE(c.newList);
    EXPECT_FALSE(c.deleteList);
    EXPECT_FALSE(c.showAsBar);
    EXPECT_TRUE(c.add);
    // The message is shown the first time only.
    EXPECT_FALSE(t.activate().showBarAndTrayMessage);
}

TEST_F(CommandListsFormTest, IconsAreLookedUpWhenDrawnAndOnlyInTheIconMode) {
    // The file may be empty, since the test looks at the path given to the image list and not at a
    // picture.
    platform.fileContents["/opt/app/run"] = "";
    addList("Main", 3);
    for (ListItem& item : config.lists[0].items) {
        item.commands[0].commandText = "/opt/app/run";
        item.iconSpec = "left";
    }
    // Without an icon specification the row answers -1 even in a mode that shows icons.
    config.lists[0].items[2].iconSpec = "";
    CountingImages images;
    // Setting 0 shows no icons, even on a bar; 1 shows them on a list that is no bar; 2 shows them
    // just where the list is shown as a bar.
    const struct {
        int setting;
        bool bar;
        bool shown;
    } modes[] = {{0, true, false}, {1, false, true}, {2, false, false}, {2, true, true}};
    for (const auto& m : modes) {
        config.task.set(TaskInfo::iconsOnCommandList, m.setting);
        config.lists[0].fixed.setUnsigned(CommandList::flagsA, m.bar ? CommandList::kShowAsBar : 0);
        Tab& t = tab();
        t.setImages(&images);
        // The same image list serves every round, so earlier requests are dropped before
        // activate() to make the check below speak for this activation alone.
        images.puts.clear();
        t.activate();
        EXPECT_EQ(t.iconsShown(), m.shown) << m.setting << " " << m.bar;
        EXPECT_TRUE(images.puts.empty()); // nothing before a row is drawn
        // Slot 0 in each showing mode means that activation cleared the image list and restarted
        // its numbers.
        EXPECT_EQ(t.rowIcon(0), m.shown ? 0 : -1);
        EXPECT_EQ(t.rowIcon(2), -1);
    }

    // Once per row; again after an edit, into the row's own slot.
    Tab& t = tab();
    t.setImages(&images);
    // The loop above ends with setting 2 on a bar, so icons are shown from here on.
    t.activate();
    images.puts.clear();
    // Slots follow the order of drawing and not the rows: row 1 is drawn first and gets slot 0,
    // row 0 then gets 1. The third call finds the slot kept for row 1 and puts nothing, which
    // leaves two requests.
    EXPECT_EQ(t.rowIcon(1), 0);
    EXPECT_EQ(t.rowIcon(0), 1);
    EXPECT_EQ(t.rowIcon(1), 0);
    EXPECT_EQ(images.puts.size(), 2u);
    dialogs.editAnswers = {true};
    // The edit may have changed the icon, so the kept picture no longer counts, but its slot does.
    // The next drawing therefore asks for slot 0 and does not take a new one.
    t.editItem(1, 0, false);
    EXPECT_EQ(t.rowIcon(1), 0);
    ASSERT_EQ(images.puts.size(), 3u);
    EXPECT_EQ(images.puts[2], (CountingImages::Put{0, "/opt/app/run"}));

    // A moved row keeps its picture; Show as bar refills in the bars-only mode.
    t.selectItem(1);
    t.beginDrag();
    t.dragMoved(0);
    t.endDrag(false);
    // The slot travels with the item from row 1 to row 0, so the drop costs no further lookup and
    // the count stays at 3.
    EXPECT_EQ(t.rowIcon(0), 0);
    EXPECT_EQ(images.puts.size(), 3u);
    config.task.set(TaskInfo::iconsOnCommandList, 2);
    t.setShowAsBar(false);
    EXPECT_FALSE(t.iconsShown());
    EXPECT_EQ(config.lists[0].fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar, 0u);
}

TEST_F(CommandListsFormTest, SetupRefillsTheRowsOnlyWhenTheIconSettingChanged) {
    const struct {
        std::int32_t before;
        std::int32_t after; // what the dialog leaves in the icon setting
        bool confirmed;
        bool bar;
        bool refilled;
        bool shown;
    } cases[] = {
        {0, 1, true, false, true, true},    // icons switched on
        {1, 0, true, false, true, false},   // and off
        {1, 2, true, false, true, false},   // bars only, and the list is no bar
        {0, 2, true, true, true, true},     // bars only, on a bar
        {1, 1, true, false, false, true},   // another setting changed: the rows stay
        {0, 1, false, false, false, false}, // Cancel: nothing is evaluated again
    };
    platform.fileContents["/opt/app/run"] = "";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " to " << c.after << " ok " << c.confirmed);
        config = Configuration::defaults();
        addList("Main", 3, c.bar);
        for (ListItem& item : config.lists[0].items) {
            item.commands[0].commandText = "/opt/app/run";
            item.iconSpec = "left";
        }
        config.task.set(TaskInfo::iconsOnCommandList, c.before);
        CountingImages images;
        Tab& t = tab();
        t.setImages(&images);
        t.activate();
        t.selectItem(1);
        ASSERT_TRUE(t.controls().setup);
        // Both counters are taken before the dialog, so a difference afterwards comes from the
        // dialog's result. A refill raises the two together; without one neither may change.
        const std::uint64_t rows = t.rowsVersion();
        const int clears = images.clears;
        // As the dialog does: only OK writes.
        dialogs.onBarDefaults = [&] {
            if (!c.confirmed) {
                return;
            }
            config.task.set(TaskInfo::iconsOnCommandList, c.after);
            // Written on every OK, so the case from 1 to 1 still changes a setting, though not one
            // that the rows depend on.
            config.task.set(TaskInfo::wideLeftCommandColumn, 1);
        };
        dialogs.barDefaultsAnswers = {c.confirmed};
        t.barDefaults();
        // The answer was used up, which shows that the dialog opened in this round, including the
        // cancelled one.
        EXPECT_EQ(dialogs.barDefaultsAnswers.size(), 0u);
        EXPECT_EQ(t.rowsVersion() != rows, c.refilled);
        EXPECT_EQ(images.clears != clears, c.refilled);
        EXPECT_EQ(t.iconsShown(), c.shown);
        EXPECT_EQ(t.rowIcon(0), c.shown ? 0 : -1);
        // The selected row stays selected across the refill.
        EXPECT_EQ(t.selectedItem(), 1);
        EXPECT_EQ(t.rowCount(), 3);
    }
    EXPECT_EQ(dialogs.barDefaultsCalls, static_cast<int>(std::size(cases)));

    // Without the dialogs there is nothing to open.
    model = std::make_unique<Tab>(config, start, platform, ui, false);
    // This form was built without setDialogs(), which tab() calls, so the button is disabled and
    // the call below must return without counting another dialog.
    EXPECT_FALSE(model->controls().setup);
    model->barDefaults();
    EXPECT_EQ(dialogs.barDefaultsCalls, static_cast<int>(std::size(cases)));
}

// The rows a filter leaves, as their "Name" texts.
std::vector<std::string> rowNames(const Tab& t) {
    std::vector<std::string> out;
    for (int r = 0; r < t.rowCount(); ++r) {
        out.push_back(t.cellText(r, 0));
    }
    return out;
}

TEST_F(CommandListsFormTest, TheFilterMatchesLabelToolTipAndCommandsWithoutRegardToCase) {
    const int index = addList("Main", 0);
    // Refers into config.lists, so it must not be used once another list is added, which may move
    // the lists. "Other" is added below after its last use.
    auto& items = config.lists[static_cast<std::size_t>(index)].items;
    const auto add = [&](const char* label, const char* tip, const char* left, const char* middle,
                         const char* right) {
        ListItem item = newListItem();
        item.label = label;
        item.toolTip = tip;
        item.commands[0].commandText = left;
        item.commands[1].commandText = middle;
        item.commands[2].commandText = right;
        items.push_back(item);
    };
    add("Editor", "", "notepad.exe", "(none)", "(none)");
    add("Mail", "Read the POST", "(none)", "(none)", "(none)");
    // The escape ends after \xFE because the slash is no hexadecimal digit. The filter text lies
    // before that byte and in other case.
    add("Calc", "", "(none)", "(none)", "c:\\tools\\CALC.EXE\xFE/x");
    // In Windows-1252 the bytes 0xC9 and 0xE9 are the capital and the small form of one letter.
    // The "t" is no hexadecimal digit and so ends the first escape.
    add("\xC9t\xE9", "", "(none)", "*Menu Sommer", "(none)"); // accented capital and small
    Tab& t = tab();
    t.activate();
    const struct {
        const char* filter;
        std::vector<std::string> rows;
    } cases[] = {
        {"", {"Editor", "Mail", "Calc", "\xC9t\xE9"}},
        {"EDIT", {"Editor"}},                           // label
        {"post", {"Mail"}},                             // tool tip
        {"NotePad", {"Editor"}},                        // left command
        {"sommer", {"\xC9t\xE9"}},                      // middle command
        {"calc.exe", {"Calc"}},                         // right command
        {"\xE9T\xC9", {"\xC9t\xE9"}},                   // Windows-1252 letters in either case
        {"e", {"Editor", "Mail", "Calc", "\xC9t\xE9"}}, // "(none)" is a command text too
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        t.setFilter(c.filter);
        EXPECT_EQ(rowNames(t), c.rows);
        // Whether a filter is set depends on its text and not on its effect: "e" hides no row and
        // still counts as a filter.
        EXPECT_EQ(t.filtered(), *c.filter != '\0');
    }
    // A filter stays while another list is chosen.
    addList("Other", 3);
    t.activate();
    t.setFilter("other1");
    // The filter was set while "Main" was shown, where it matches nothing, and is applied again to
    // the items of "Other".
    t.selectEntry(1);
    EXPECT_EQ(rowNames(t), (std::vector<std::string>{"Other1"}));
    // The one row shown is item 1. A hidden item has no row and a row past the end has no item;
    // both answer -1, which callers must check before using the number as an index.
    EXPECT_EQ(t.itemOfRow(0), 1);
    EXPECT_EQ(t.rowOfItem(1), 0);
    EXPECT_EQ(t.rowOfItem(0), -1);
    EXPECT_EQ(t.itemOfRow(1), -1);
}

// Rows and items differ here: row 1 is item 2 and row 2 is item 4. Code that takes a row for an
// item would change "bean" or "apricot" instead and be noticed.
class FilteredTabTest : public CommandListsFormTest {
protected:
    // Main: apple, bean, apricot, corn, grape; Other: one item. Filter "ap" shows apple,
    // apricot and grape (items 0, 2 and 4).
    Tab& filteredTab() {
        const int main = addList("Main", 0);
        for (const char* label : {"apple", "bean", "apricot", "corn", "grape"}) {
            ListItem item = newListItem();
            item.label = label;
            config.lists[static_cast<std::size_t>(main)].items.push_back(item);
        }
        addList("Other", 1);
        config.strings[ConfigStrings::lastListName] = "Main";
        Tab& t = tab();
        t.activate();
        // Given in capitals against labels in small letters, so the rows shown also depend on
        // matching without regard to case.
        t.setFilter("AP");
        return t;
    }
};

TEST_F(FilteredTabTest, DeleteRemovesTheItemOfTheSelectedRow) {
    // Deleting row 1 must remove item 2, "apricot", and not item 1, "bean". "grape" then moves up
    // to row 1 and is selected, although it is item 3 of what is left.
    const struct {
        int row;
        std::vector<std::string> left;
        int selectedRow;
        std::string selected;
    } cases[] = {
        {0, {"bean", "apricot", "corn", "grape"}, 0, "apricot"},
        {1, {"apple", "bean", "corn", "grape"}, 1, "grape"},
        {2, {"apple", "bean", "apricot", "corn"}, 1, "apricot"}, // the last row: the new last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        config = Configuration::defaults();
        Tab& t = filteredTab();
        t.selectRow(c.row);
        t.deleteItem();
        EXPECT_EQ(labels(0), c.left);
        EXPECT_EQ(t.selectedRow(), c.selectedRow);
        EXPECT_EQ(config.lists[0].items[static_cast<std::size_t>(t.selectedItem())].label,
                  c.selected);
        EXPECT_EQ(t.rowCount(), 2);
    }
    // Deleting every row shown leaves the hidden items and no selection.
    Tab& t = filteredTab();
    // The rows close up after a deletion, so row 0 is the next one still shown. "bean" and "corn"
    // do not contain the filter text and must stay.
    for (int i = 0; i < 3; ++i) {
        t.selectRow(0);
        t.deleteItem();
    }
    EXPECT_EQ(labels(0), (std::vector<std::string>{"bean", "corn"}));
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.selectedItem(), -1);
    EXPECT_FALSE(t.controls().remove);
}

TEST_F(FilteredTabTest, EditOpensTheItemOfTheRowAndAnItemThatNoLongerPassesLeavesTheRows) {
    Tab& t = filteredTab();
    // Row 2 is the last one shown and holds "grape", item 4.
    t.selectRow(2);
    EXPECT_EQ(t.selectedItem(), 4);
    dialogs.onEdit = [this](int list, int item) {
        config.lists[static_cast<std::size_t>(list)].items[static_cast<std::size_t>(item)].label =
            "melon";
    };
    dialogs.editAnswers = {false, true};
    t.editSelected(0);
    ASSERT_EQ(dialogs.edits.size(), 1u);
    EXPECT_EQ(dialogs.edits[0].item, 4);
    EXPECT_EQ(labels(0)[4], "grape"); // cancelled: restored
    EXPECT_EQ(t.rowCount(), 3);

    // Row 1 is item 2, "apricot". Once confirmed as "melon" it no longer contains "ap", so it
    // stays in the list but loses its row, and the selection goes with the row.
    EXPECT_TRUE(t.editItem(t.itemOfRow(1), 0, false));
    EXPECT_EQ(dialogs.edits[1].item, 2);
    EXPECT_EQ(labels(0), (std::vector<std::string>{"apple", "bean", "melon", "corn", "grape"}));
    EXPECT_EQ(rowNames(t), (std::vector<std::string>{"apple", "grape"}));
    EXPECT_EQ(t.selectedItem(), -1);
}

TEST_F(FilteredTabTest, MoveAndCopyTakeTheItemOfTheSelectedRow) {
    {
        Tab& t = filteredTab();
        t.selectRow(1);
        t.transferItem(1, true); // Move... to "Other"
        EXPECT_EQ(labels(0), (std::vector<std::string>{"apple", "bean", "corn", "grape"}));
        EXPECT_EQ(labels(1), (std::vector<std::string>{"Other0", "apricot"}));
        EXPECT_EQ(rowNames(t), (std::vector<std::string>{"apple", "grape"}));
        // Taking out item 2 moves "grape" from item 4 to 3 and from row 2 to 1. The selection
        // stays on row 1 and so passes to "grape".
        EXPECT_EQ(t.selectedRow(), 1);
        EXPECT_EQ(t.selectedItem(), 3);
    }
    {
        config = Configuration::defaults();
        Tab& t = filteredTab();
        t.selectRow(0);
        t.transferItem(0, false); // Copy... to "Main" itself: appended, shown, still selected
        EXPECT_EQ(labels(0),
                  (std::vector<std::string>{"apple", "bean", "apricot", "corn", "grape", "apple"}));
        EXPECT_EQ(rowNames(t), (std::vector<std::string>{"apple", "apricot", "grape", "apple"}));
        EXPECT_EQ(t.selectedItem(), 0);
        // Row 2 is "grape", item 4. Its move to the end lets the copied "apple" slide from item 5
        // to 4 and into row 2, so row and item number stay the same but now mean another item.
        t.selectRow(2);
        t.transferItem(0, true); // Move... within "Main": to the end
        EXPECT_EQ(labels(0),
                  (std::vector<std::string>{"apple", "bean", "apricot", "corn", "apple", "grape"}));
        EXPECT_EQ(t.selectedRow(), 2);
        EXPECT_EQ(t.selectedItem(), 4);
    }
}

TEST_F(FilteredTabTest, AddClearsTheFilterAndAddsNextToTheSelectedItem) {
    // The place is worked out from the selected item and not from its row: row 1 is item 2, so
    // Before gives 2 and After 3, and After on row 2, item 4, gives 5. Row -1 selects nothing and
    // gives 0. The selected item has to be known before the filter goes, because clearing it
    // renumbers the rows.
    const struct {
        int row;
        bool after;
        int position;
    } cases[] = {{1, false, 2}, {1, true, 3}, {2, true, 5}, {-1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " after " << c.after);
        config = Configuration::defaults();
        dialogs = {};
        dialogs.editAnswers = {true};
        Tab& t = filteredTab();
        t.selectRow(c.row);
        t.addItem(c.after);
        EXPECT_FALSE(t.filtered());
        EXPECT_EQ(t.filter(), "");
        ASSERT_EQ(config.lists[0].items.size(), 6u);
        EXPECT_EQ(config.lists[0].items[static_cast<std::size_t>(c.position)].label, "(none)");
        EXPECT_EQ(t.rowCount(), 6);
        EXPECT_EQ(t.selectedItem(), c.position);
        // Without a filter row and item numbers are the same again.
        EXPECT_EQ(t.selectedRow(), c.position);
        ASSERT_EQ(dialogs.edits.size(), 1u);
        EXPECT_EQ(dialogs.edits[0].item, c.position);
    }
}

TEST_F(FilteredTabTest, NoDragWhileFilteredAndAFilterChangeEndsADrag) {
    Tab& t = filteredTab();
    t.selectRow(1);
    // With hidden items between two rows, a place between the rows does not name one place in the
    // list. The drag is therefore refused although a row is selected, and the endDrag() after it
    // must do nothing.
    EXPECT_FALSE(t.beginDrag());
    EXPECT_FALSE(t.dragging());
    t.endDrag(false);
    EXPECT_EQ(labels(0), (std::vector<std::string>{"apple", "bean", "apricot", "corn", "grape"}));

    t.setFilter("");
    t.selectItem(0);
    ASSERT_TRUE(t.beginDrag());
    t.dragMoved(3);
    // The target was row 3 of the full list, "corn". Under the filter "a" row 3 would be "grape",
    // so a drag that went on would drop the item somewhere the user had not pointed at.
    t.setFilter("a");
    EXPECT_FALSE(t.dragging());
    t.endDrag(false);
    EXPECT_EQ(labels(0), (std::vector<std::string>{"apple", "bean", "apricot", "corn", "grape"}));
}

TEST_F(FilteredTabTest, TheStartUpRequestClearsTheFilterAndSelectsItsItem) {
    Tab& t = filteredTab();
    // Set after the form was built: the form reads the start values when it is activated, not when
    // it is made.
    start.startItem = 3; // "corn", hidden by the filter
    start.startCommand = 1;
    const Tab::Activation a = t.activate();
    ASSERT_TRUE(a.startRequest);
    // Item 3 has no row under "ap", so it could not be selected while the filter stayed.
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.selectedItem(), 3);
    dialogs.editAnswers = {true};
    t.runStartRequest(*a.startRequest);
    ASSERT_EQ(dialogs.edits.size(), 1u);
    // List 0, item 3, tab 1: the item number is that of the full list and the tab is the requested
    // command.
    EXPECT_EQ(dialogs.edits[0], (test::ScriptedListEditDialogs::EditCall{0, 3, 1}));
}

} // namespace
} // namespace tarn
