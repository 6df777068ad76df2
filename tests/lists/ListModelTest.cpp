/*
 * Checks the list model: nesting levels and column texts of the item rows, icon specs, and the
 * creation, naming and editing of lists and their items. Levels are computed once for a whole list
 * and then passed to the function that builds each cell. Edits of items report a status and the
 * position where the item ended up, and a refused edit must leave the lists as they were.
 * Positions are plain indexes, so a removal shifts those behind it, which many expected values
 * here depend on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lists/IconSpec.h"
#include "lists/ItemColumnText.h"
#include "lists/ItemLevels.h"
#include "lists/ListModel.h"

namespace tarn {
namespace {

// Starts from the model's own new item, so that fields a test does not set hold the real defaults.
// The left command matters most here, since it alone decides whether a row opens or closes a
// level.
ListItem item(const std::string& label, const std::string& left = "(none)") {
    ListItem i = newListItem();
    i.label = label;
    i.commands[ListItem::Left].commandText = left;
    return i;
}

// The name "Menu" is not arbitrary: the message for a full list is expected to end with it.
CommandList listOf(const std::vector<ListItem>& items) {
    CommandList list = listWithDefaults(ListDefaults::Tab, Configuration::defaults().task);
    list.fixed.set(CommandList::name, "Menu");
    list.items = items;
    return list;
}

std::vector<std::string> labels(const CommandList& list) {
    std::vector<std::string> out;
    for (const ListItem& i : list.items) {
        out.push_back(i.label.str());
    }
    return out;
}

// Builds the column row by row from a single run of computeItemLevels(), because a row's level
// depends on the rows before it.
std::vector<std::string> nameColumn(const CommandList& list) {
    const std::vector<int> levels = computeItemLevels(list);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        out.push_back(itemColumnText(list, levels, i, ItemColumn::Name));
    }
    return out;
}

// --- Nesting levels and the Name column ---------------------------------------------------

TEST(ItemLevelsTest, FormatCommandsOpenAndCloseLevels) {
    struct Case {
        const char* text;
        FormatMarker expected;
    };
    // The word after *Format must match as a whole and come directly after it, in any case and
    // after any number of blanks. StartSubmenu and Context open a level, EndSubmenu and EndContext
    // close one, and text after the word does not matter, as in "*FORMAT Context *Notepad*".
    const Case cases[] = {
        {"*Format StartSubmenu", FormatMarker::Opens},
        {"*format  startsubmenu", FormatMarker::Opens},
        {"*FORMAT Context *Notepad*", FormatMarker::Opens},
        {"*Format EndSubmenu", FormatMarker::Closes},
        {"*Format   endcontext", FormatMarker::Closes},
        {"*Format Separator", FormatMarker::None},
        {"*Format StartSubmenuX", FormatMarker::None},
        {"*Format Item StartSubmenu", FormatMarker::None},
        {"*FormatStartSubmenu", FormatMarker::None},
        {"*Format", FormatMarker::None},
        {"*Formats StartSubmenu", FormatMarker::None},
        {"*Menu StartSubmenu", FormatMarker::None},
        {"(none)", FormatMarker::None},
        {"", FormatMarker::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyFormatCommand(c.text), c.expected) << c.text;
    }
}

TEST(ItemLevelsTest, ASubmenuIndentsItsItemsButNotItsMarkers) {
    CommandList list = listOf({item("Tools", "*Format StartSubmenu"), item("Edit", "gedit"),
                               item("End", "*Format EndSubmenu"), item("After", "xterm")});
    // An opening row keeps the level before it and raises the level for the next row. A closing
    // row already stands on the lower level. So "Tools" is at 0, "Edit" at 1 and "End" back at 0,
    // with three blanks per level.
    EXPECT_EQ(computeItemLevels(list), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(nameColumn(list), (std::vector<std::string>{"Tools", "   Edit", "End", "After"}));
}

TEST(ItemLevelsTest, UnbalancedMarkersGiveNegativeLevelsShownUnindented) {
    CommandList list =
        listOf({item("End", "*Format EndSubmenu"), item("a"), item("Start", "*Format StartSubmenu"),
                item("b"), item("Start2", "*format context x"), item("c"), item("Only middle")});
    // A *Format in another button than the left one is no marker.
    list.items[6].commands[ListItem::Middle].commandText = "*Format StartSubmenu";
    // The count is not held at 0. "End" lowers it to -1, "Start" is still shown at -1 and raises
    // it to 0 for "b", and "Start2" raises it to 1 for "c". Stopping at 0 would put "b" at level 1
    // and indent it. Only the shown text treats negative levels as 0.
    EXPECT_EQ(computeItemLevels(list), (std::vector<int>{-1, -1, -1, 0, 0, 1, 1}));
    EXPECT_EQ(nameColumn(list), (std::vector<std::string>{"End", "a", "Start", "b", "Start2",
                                                          "   c", "   Only middle"}));
}

TEST(ItemLevelsTest, HiddenItemsAndDeepLevels) {
    ListItem hidden = item("Secret");
    // A second flag is set along with kHidden, so the test fails if the flags are compared as a
    // whole instead of bit by bit.
    hidden.fixed.setUnsigned(ListItem::flags, ListItem::kHidden | ListItem::kOwnTextColour);
    EXPECT_EQ(itemNameText(hidden, 0), "X-Secret");
    EXPECT_EQ(itemNameText(hidden, 2), "      X-Secret");
    // The indent stops growing at three levels: level 7 gets 9 blanks, not 21. The hidden mark
    // comes after the indent.
    EXPECT_EQ(itemNameText(hidden, 7), "         X-Secret");
    EXPECT_EQ(itemNameText(hidden, -3), "X-Secret");
    ListItem shown = item("Plain");
    shown.fixed.setUnsigned(ListItem::flags, ListItem::kOwnBackground);
    EXPECT_EQ(itemNameText(shown, 1), "   Plain");

    // The cell is cut to the room of the control.
    CommandList list = listOf({hidden});
    const std::vector<int> levels{2};
    // Six blanks for level 2 and the two characters of the hidden mark fill the room of 8, so
    // nothing of the label is left. A row beyond the list gives an empty cell instead of an error.
    EXPECT_EQ(itemColumnText(list, levels, 0, ItemColumn::Name, 8), "      X-");
    EXPECT_EQ(itemColumnText(list, levels, 1, ItemColumn::Name), "");
}

// --- Command columns ----------------------------------------------------------------------

TEST(ItemColumnTextTest, CommandColumns) {
    struct Case {
        const char* text;
        const char* folder;
        const char* shown;
    };
    // For *Message the work folder holds the text of the message, so a folder that is not empty
    // replaces the parameters: "*Message 5" with "Tea" becomes "*Message Tea". With an empty
    // folder the 5 stays. Other commands, including "*Messages", ignore the folder, and the
    // command word is shown in its standard case.
    const Case cases[] = {
        // Only the first parameter mark is shown as a blank.
        {"C:\\Program Files\\ed.exe\xFE/n \xFEx", "", "C:\\Program Files\\ed.exe /n \xFEx"},
        {"gedit notes.txt", "/home/me", "gedit notes.txt"},
        {"*Message 5", "Tea", "*Message Tea"},
        {"*message", "Tea is ready", "*Message Tea is ready"},
        {"*Message 5", "", "*Message 5"},
        {"*Messages x", "folder", "*Messages x"},
        {"(none)", "", "(none)"},
    };
    for (const Case& c : cases) {
        CommandRecord cmd;
        cmd.commandText = c.text;
        cmd.workFolder = c.folder;
        EXPECT_EQ(commandColumnText(cmd), c.shown) << c.text;
    }

    // The literal is split because a hex escape takes in every hex digit that follows, so "\xFE1"
    // would be read as one character that is out of range.
    CommandList list = listOf({item("a", "left\xFE"
                                         "1")});
    list.items[0].commands[ListItem::Middle].commandText = "middle";
    list.items[0].commands[ListItem::Right].commandText = "*Message";
    list.items[0].commands[ListItem::Right].workFolder = std::string(300, 'm');
    const std::vector<int> levels = computeItemLevels(list);
    EXPECT_EQ(itemColumnText(list, levels, 0, ItemColumn::Left), "left 1");
    EXPECT_EQ(itemColumnText(list, levels, 0, ItemColumn::Middle), "middle");
    // Without a given room the cell is cut to 263 characters. The full text has 9 + 300 = 309, so
    // 254 of the letters remain.
    EXPECT_EQ(itemColumnText(list, levels, 0, ItemColumn::Right),
              ("*Message " + std::string(300, 'm')).substr(0, 263));
}

// --- Icon specs ---------------------------------------------------------------------------

TEST(IconSpecTest, ParseSplitsIndexAndSource) {
    struct Case {
        const char* text;
        int index;
        const char* source;
    };
    // Leading digits form the index, and at most one comma after them is dropped, so "1,,x" leaves
    // ",x". Without digits the index is 0 and the comma belongs to the source, as in ",left". An
    // index too large for an int becomes INT_MAX instead of wrapping round.
    const Case cases[] = {
        {"3,C:\\Tools\\x.exe", 3, "C:\\Tools\\x.exe"},
        {"0,left", 0, "left"},
        {"12left", 12, "left"},
        {"left", 0, "left"},
        {",left", 0, ",left"},
        {"1,,x", 1, ",x"},
        {"7", 7, ""},
        {"", 0, ""},
        {"99999999999999,big", INT_MAX, "big"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseIconSpec(c.text), (IconSpec{c.index, c.source})) << c.text;
    }
}

TEST(IconSpecTest, ButtonNamesStandForTheirCommands) {
    ListItem i = item("x", "gedit");
    i.commands[ListItem::Middle].commandText = "xterm";
    i.commands[ListItem::Right].commandText = "/usr/bin/right";
    // A button name is replaced by that button's command text. Case and trailing blanks do not
    // matter, but the whole word must match, so "lefty" is taken as a source of its own. Other
    // sources come back with their trailing blanks removed.
    EXPECT_EQ(resolveIconSource(i, "left"), "gedit");
    EXPECT_EQ(resolveIconSource(i, "MIDDLE"), "xterm");
    EXPECT_EQ(resolveIconSource(i, "Right  "), "/usr/bin/right");
    EXPECT_EQ(resolveIconSource(i, "/usr/share/icons/a.png  "), "/usr/share/icons/a.png");
    EXPECT_EQ(resolveIconSource(i, "lefty"), "lefty");
    EXPECT_EQ(resolveIconSource(i, "   "), "");
    EXPECT_EQ(resolveIconSource(i, ""), "");
}

// --- Lists --------------------------------------------------------------------------------

TEST(ListModelTest, CreateListDefaults) {
    Configuration c = Configuration::defaults();
    const std::string longName(40, 'n');
    // createList() returns the index of the new list. The lists are then read back by these
    // indexes, so a wrong one must end the test here.
    ASSERT_EQ(createList(c, "Bar", ListDefaults::Tab), 0);
    c.task.set(TaskInfo::defaultNoIcons, 1);
    ASSERT_EQ(createList(c, "NoIcons", ListDefaults::Tab), 1);
    ASSERT_EQ(createList(c, longName, ListDefaults::Import), 2);

    // The expected record is built once and changed step by step, so values not set again, such as
    // the label length of 63, apply to all three lists. Comparing the whole record also catches a
    // default set in a field that is not named here.
    RecordBytes<CommandList::kFixedSize> expected;
    expected.setUnsigned(CommandList::flagsA, 0x94808);
    expected.set(CommandList::flagsB, 5);
    expected.set(CommandList::maxLabelLength, 63);
    expected.set(CommandList::name, "Bar");
    EXPECT_EQ(c.lists[0].fixed, expected);

    // The no-icons setting takes bit 0x8 out of the flags: 0x94808 becomes 0x94800.
    expected.setUnsigned(CommandList::flagsA, 0x94800);
    expected.set(CommandList::name, "NoIcons");
    EXPECT_EQ(c.lists[1].fixed, expected);

    // The import's defaults do not depend on the no-icons setting.
    expected.setUnsigned(CommandList::flagsA, 0x94808);
    expected.set(CommandList::flagsB, 4);
    // A name is stored with at most 31 characters, and the rest is cut without an error.
    expected.set(CommandList::name, longName.substr(0, 31));
    EXPECT_EQ(c.lists[2].fixed, expected);
    EXPECT_EQ(c.lists[2].listName().size(), 31u);
    for (const CommandList& l : c.lists) {
        EXPECT_TRUE(l.items.empty());
        EXPECT_TRUE(l.backgroundBitmap.empty());
    }
}

TEST(ListModelTest, AtMost149Lists) {
    Configuration c = Configuration::defaults();
    for (int i = 0; i < 149; ++i) {
        ASSERT_EQ(createList(c, "L" + std::to_string(i), ListDefaults::Tab), i);
    }
    // The list after the 149th is refused with -1, and nothing is added, not even under its name.
    EXPECT_EQ(createList(c, "One more", ListDefaults::Tab), -1);
    EXPECT_EQ(c.lists.size(), 149u);
    EXPECT_EQ(findList(c, "One more"), -1);
}

TEST(ListModelTest, FindAndDeleteLists) {
    Configuration c = Configuration::defaults();
    // The split literal keeps the "d" out of the hex escape, since d is a hex digit too.
    for (const char* name : {"Bar",
                             "\xC9"
                             "diteur",
                             "Tray"}) {
        createList(c, name, ListDefaults::Tab);
    }
    c.lists[2].items.push_back(item("in tray"));
    EXPECT_EQ(findList(c, "bAR"), 0);
    EXPECT_EQ(findList(c, "\xE9"
                          "DITEUR"),
              1); // accented letters fold too
    // The whole name must match; a beginning such as "Tra" finds nothing, and neither does an
    // empty name.
    EXPECT_EQ(findList(c, "Tra"), -1);
    EXPECT_EQ(findList(c, ""), -1);

    // Deleting list 1 moves "Tray" from index 2 to 1 together with its items, so indexes kept from
    // before a deletion must be looked up again. Indexes outside the lists are ignored.
    deleteList(c, 1);
    ASSERT_EQ(c.lists.size(), 2u);
    EXPECT_EQ(findList(c, "tray"), 1);
    EXPECT_EQ(labels(c.lists[1]), std::vector<std::string>{"in tray"});
    deleteList(c, 5);
    deleteList(c, -1);
    EXPECT_EQ(c.lists.size(), 2u);
}

TEST(ListModelTest, NameRules) {
    Configuration c = Configuration::defaults();
    createList(c, "Bar", ListDefaults::Tab);
    createList(c, std::string(31, 'x'), ListDefaults::Tab);
    EXPECT_EQ(checkListName(c, "Tools"), ListNameProblem::None);
    EXPECT_EQ(checkListName(c, ""), ListNameProblem::Empty);
    // The length is given because the constructor would otherwise stop at the zero byte. A name
    // that begins with that byte counts as empty, whatever follows it.
    EXPECT_EQ(checkListName(c, std::string("\0abc", 4)), ListNameProblem::Empty);
    EXPECT_EQ(checkListName(c, "*Tools"), ListNameProblem::StartsWithStar);
    EXPECT_EQ(checkListName(c, "BAR"), ListNameProblem::InUse);
    // Renaming a list to its own name in another case is allowed.
    EXPECT_EQ(checkListName(c, "BAR", 0), ListNameProblem::None);
    // A longer name is stored cut, so it collides with the list holding the cut name.
    EXPECT_EQ(checkListName(c, std::string(40, 'x')), ListNameProblem::InUse);
}

// --- Items --------------------------------------------------------------------------------

TEST(ListModelTest, NewItemDefaults) {
    // Apart from the label "(none)", a new item is blank: its texts are empty, its fixed part
    // equals a fresh record, and the command of each button is the empty one.
    const ListItem i = newListItem();
    EXPECT_EQ(i.label, "(none)");
    EXPECT_EQ(i.toolTip, "");
    EXPECT_EQ(i.iconSpec, "");
    EXPECT_EQ(i.fixed, RecordBytes<ListItem::kFixedSize>{});
    for (const CommandRecord& cmd : i.commands) {
        EXPECT_EQ(cmd, CommandRecord::empty());
    }
}

TEST(ListModelTest, InsertAndRemove) {
    CommandList list = listOf({item("a"), item("b")});
    EXPECT_EQ(insertItem(list, 0, item("first")).position, 0);
    // A position equal to the number of items appends, here 3 in a list of three. The next call
    // asks for 5 in a list of four and is refused.
    EXPECT_EQ(insertItem(list, 3, item("last")).position, 3);
    EXPECT_EQ(insertItem(list, 5, item("beyond")).status, ItemEdit::Unchanged);
    // An item of the list itself can be inserted into it.
    EXPECT_TRUE(insertItem(list, 1, list.items[3]).done());
    EXPECT_EQ(labels(list), (std::vector<std::string>{"first", "last", "a", "b", "last"}));
    EXPECT_TRUE(removeItem(list, 1));
    // After the removal four items are left, so 4 is one past the last row.
    EXPECT_FALSE(removeItem(list, 4));
    EXPECT_EQ(labels(list), (std::vector<std::string>{"first", "a", "b", "last"}));
}

TEST(ListModelTest, DropMovesOrCopies) {
    struct Case {
        int source;
        int target;
        bool copy;
        ItemEdit status;
        int position;
        std::vector<std::string> after;
    };
    // The target is the row before which the item goes. Moving 0 to 3 first takes out "a", so the
    // target becomes 2 and "a" lands before "d". A copy removes nothing and keeps 3. Moving 1 to 9
    // clamps the target to 5, and the removal makes it 4. An edit that does nothing reports
    // position -1.
    const Case cases[] = {
        // The removal of an earlier source shifts the target down by one.
        {0, 3, false, ItemEdit::Done, 2, {"b", "c", "a", "d", "e"}},
        {0, 3, true, ItemEdit::Done, 3, {"a", "b", "c", "a", "d", "e"}},
        {3, 0, false, ItemEdit::Done, 0, {"d", "a", "b", "c", "e"}},
        {3, 1, true, ItemEdit::Done, 1, {"a", "d", "b", "c", "d", "e"}},
        {1, 4, false, ItemEdit::Done, 3, {"a", "c", "d", "b", "e"}},
        // A target beyond the rows is clamped to the end.
        {1, 9, false, ItemEdit::Done, 4, {"a", "c", "d", "e", "b"}},
        {4, 9, true, ItemEdit::Done, 5, {"a", "b", "c", "d", "e", "e"}},
        // Outside the rows or onto itself: nothing.
        {2, -1, false, ItemEdit::Unchanged, -1, {"a", "b", "c", "d", "e"}},
        {2, 2, true, ItemEdit::Unchanged, -1, {"a", "b", "c", "d", "e"}},
        {7, 1, false, ItemEdit::Unchanged, -1, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        CommandList list = listOf({item("a"), item("b"), item("c"), item("d"), item("e")});
        const ItemEditResult result = dropItem(list, c.source, c.target, c.copy);
        EXPECT_EQ(result.status, c.status) << c.source << "->" << c.target << " " << c.copy;
        EXPECT_EQ(result.position, c.position) << c.source << "->" << c.target << " " << c.copy;
        EXPECT_EQ(labels(list), c.after) << c.source << "->" << c.target << " " << c.copy;
    }
}

TEST(ListModelTest, CopiesAreIndependent) {
    CommandList list = listOf({item("a", "gedit"), item("b")});
    list.items[0].iconSpec = "0,left";
    // The target 2 equals the number of items, so the copy becomes the last row, and the edits
    // below go to that copy.
    ASSERT_TRUE(dropItem(list, 0, 2, true).done());
    list.items[2].label = "changed";
    list.items[2].commands[ListItem::Left].commandText = "xterm";

    // Source and destination are the same list here, so the item must be copied before the list
    // grows. The edit of the new row 3 must then leave row 0 as it was.
    ASSERT_TRUE(transferItem(list, 0, list, false).done());
    ASSERT_EQ(labels(list), (std::vector<std::string>{"a", "b", "changed", "a"}));
    list.items[3].iconSpec = "2,/usr/share/icons/x.png";
    EXPECT_EQ(list.items[0].iconSpec, "0,left");
    EXPECT_EQ(list.items[0].commands[ListItem::Left].commandText, "gedit");
}

TEST(ListModelTest, TransferToAnotherListOrToTheEnd) {
    CommandList from = listOf({item("a"), item("b"), item("c")});
    CommandList to = listOf({item("x")});
    ItemEditResult r = transferItem(from, 1, to, true);
    EXPECT_EQ(r.status, ItemEdit::Done);
    // The position counts in the receiving list: "b" comes after "x", so it is 1, which is also
    // its old row in the other list only by chance.
    EXPECT_EQ(r.position, 1);
    EXPECT_EQ(labels(from), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(labels(to), (std::vector<std::string>{"x", "b"}));

    EXPECT_TRUE(transferItem(from, 0, to, false).done());
    EXPECT_EQ(labels(from), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(labels(to), (std::vector<std::string>{"x", "b", "a"}));

    // A move within one list sends the item to the end.
    r = transferItem(to, 0, to, true);
    EXPECT_EQ(r.position, 2);
    EXPECT_EQ(labels(to), (std::vector<std::string>{"b", "a", "x"}));

    // Two items are left in the source list, so row 2 does not exist and neither list changes.
    EXPECT_EQ(transferItem(from, 2, to, true).status, ItemEdit::Unchanged);
    EXPECT_EQ(labels(from), (std::vector<std::string>{"a", "c"}));
}

// A list at the limit refuses to grow; nothing changes, on either side.
TEST(ListModelTest, AFullListRefusesToGrow) {
    std::vector<ListItem> many;
    for (std::size_t i = 0; i < kMaxItems; ++i) {
        many.push_back(item("item " + std::to_string(i)));
    }
    CommandList full = listOf(many);
    CommandList other = listOf({item("a"), item("b")});
    // Full copies are kept, so the comparison after the refusals covers every item and not just
    // the sizes.
    const CommandList fullBefore = full;
    const CommandList otherBefore = other;

    EXPECT_EQ(insertItem(full, 0, item("new")).status, ItemEdit::ListFull);
    EXPECT_EQ(transferItem(other, 0, full, false).status, ItemEdit::ListFull);
    // A move into a full list must be refused before the item is taken out of its source, or the
    // item would be lost.
    EXPECT_EQ(transferItem(other, 0, full, true).status, ItemEdit::ListFull);
    // Copying within one list needs a free place as well, although source and destination are the
    // same.
    EXPECT_EQ(transferItem(full, 5, full, false).status, ItemEdit::ListFull);
    EXPECT_EQ(dropItem(full, 5, 0, true).status, ItemEdit::ListFull);
    EXPECT_EQ(full, fullBefore);
    EXPECT_EQ(other, otherBefore);
    EXPECT_EQ(listFullMessage(full), "Too many items in command list (max 1000)\rMenu");

    // Moves that do not grow the list still work.
    ItemEditResult r = dropItem(full, 0, 10, false);
    EXPECT_EQ(r.position, 9);
    EXPECT_EQ(full.items[9].label, "item 0");
    r = transferItem(full, 0, full, true);
    EXPECT_EQ(r.position, 999);
    EXPECT_EQ(full.items[999].label, "item 1");
    EXPECT_EQ(full.items.size(), kMaxItems);
    // Moving an item out makes room: the full list drops to 999 items, and the other grows from
    // two to three.
    EXPECT_TRUE(transferItem(full, 0, other, true).done());
    EXPECT_EQ(full.items.size(), kMaxItems - 1);
    EXPECT_EQ(other.items.size(), 3u);
}

} // namespace
} // namespace tarn
