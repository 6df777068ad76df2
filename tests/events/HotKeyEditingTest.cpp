/*
 * Checks the rules behind editing hot keys without opening a window: the table of keys and mouse
 * actions, and the functions that turn a record into cells, an order, a filter match or a warning
 * about a duplicate. What ties them together is the key word, with the key's code in the low byte
 * and modifier and state bits above it. The table maps a code to a name or a dialog entry, and
 * keyWordOf composes the word again from an entry and the ticked boxes. Several tests follow that
 * circle, since a word that changes on the way would alter a hot key the user only looked at. A
 * keyboard layout can replace the codes of the punctuation entries, so those cases translate the
 * table first.
 */
#include <gtest/gtest.h>

#include "events/HotKeyEditing.h"
#include "events/KeyActionTable.h"
#include "platform/KeyLayoutTable.h"

namespace tarn {
namespace {

// In the words used below 0x100 is Shift, 0x200 Ctrl, 0x400 Alt, 0x800 Win, 0x1000 char-then-key
// and 0x2000 disabled. So 0x241 is Ctrl with 0x41, the key "a".
HotKeyRecord keyOf(std::uint32_t word, const char* command = "(none)", const char* captions = "") {
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, word);
    key.command.commandText = command;
    key.windowCaptions = captions;
    return key;
}

TEST(KeyActionTableTest, HoldsTheEntriesInTheOrderOfTheDropDown) {
    const KeyActionTable table;
    // Fatal, because the cases below index the table directly.
    ASSERT_EQ(table.size(), KeyActionTable::kSize);
    struct Case {
        std::size_t entry; // counted from 0
        const char* name;
        std::uint32_t code;
    };
    // The cases sit mostly at the ends of runs, where a missing or extra entry shows: "a" to "z"
    // are entries 55 to 80 with codes 65 to 90, F1 to F12 entries 102 to 113 with codes 112 to
    // 123.
    const Case cases[] = {
        {0, " screen top left", 6},
        {2, " screen bottom left", 8},
        {54, " tab", 9},
        {55, "a", 65},
        {80, "z", 90},
        {81, "0", 48},
        {91, "`", 192},
        {97, ";", 186},
        {101, "/", 191},
        {102, "F1", 112},
        {113, "F12", 123},
        {114, "End", 35},
        {123, "Insert", 45},
        {124, "Pad 0", 96},
        {133, "Pad 9", 105},
        {138, "Pad Enter", 184},
        {139, "Pad Del", 159},
        {140, "Pad Ins", 181},
        {141, "Space", 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table[c.entry].name, c.name) << c.entry;
        EXPECT_EQ(table[c.entry].code, c.code) << c.entry;
    }
}

TEST(KeyActionTableTest, CodesToNamesAndTheDialogsEntryBack) {
    const KeyActionTable table;
    struct Case {
        std::uint32_t code;
        const char* name;  // the list's, without the leading blank
        std::size_t entry; // the dialog's
    };
    const Case cases[] = {
        {8, "screen bottom left", 2},
        {253, "bump screen top", 4},
        {247, "right double anywhere", 12},
        {16, "tap shift", 49},
        {65, "a", 55},
        {123, "F12", 113},
        {184, "Pad Enter", 138}, // the editor's own codes, not virtual keys
        {159, "Pad Del", 139},
        {181, "Pad Ins", 140},
        {32, "Space", 141},
        // No entry has the code: the first entry's name, and the dialog shows the first entry.
        {0, "screen top left", 0},
        {200, "screen top left", 0},
    };
    // Names come back without the leading blank that the table keeps on its mouse entries: entry 2
    // is " screen bottom left" there, but nameOf(8) has no blank, and findName takes it that way
    // too.
    for (const Case& c : cases) {
        EXPECT_EQ(table.nameOf(c.code), c.name) << c.code;
        EXPECT_EQ(table.dialogEntryOf(c.code), c.entry) << c.code;
        // Codes 0 and 200 have no way back: both land on entry 0, whose code is 6.
        if (c.code != 0 && c.code != 200) {
            // Back: the dialog's entry with the boxes composes the key word again.
            const std::uint32_t bits = HotKeyRecord::kCtrl | HotKeyRecord::kDisabled;
            // For code 8 this gives 0x2208: the code of entry 2 with the Ctrl and disabled bits
            // added.
            EXPECT_EQ(HotKeyEditing::keyWordOf(table, c.entry, bits), c.code | bits) << c.code;
            EXPECT_EQ(table.findName(c.name), c.entry) << c.name;
        }
    }
    // A key word the table does not know is stored with the first entry's code when confirmed
    // unchanged.
    EXPECT_EQ(HotKeyEditing::keyWordOf(table, table.dialogEntryOf(200), HotKeyRecord::kShift),
              6u | HotKeyRecord::kShift);
}

TEST(KeyActionTableTest, PunctuationTakesTheKeyboardsKeys) {
    KeyActionTable table;
    // The US keyboard gives the codes the table starts with.
    const KeyLayoutTable us = KeyLayoutTable::usEnglish();
    // The lookup yields a key code, with 0x100 added if the character needs Shift, or nothing if
    // no key types it.
    table.translateCharacters([&](char c) { return us.keyOf(c); });
    EXPECT_EQ(table.entries(), KeyActionTable().entries());

    // Another layout: ";" is Shift with the comma key; "`" has no key at all; the scan stops
    // before "F1" and leaves letters and digits alone.
    table.translateCharacters([](char c) -> std::optional<std::uint16_t> {
        // 0x1BC is the comma key 0xBC with the Shift bit 0x100.
        if (c == ';') {
            return std::uint16_t{0x1BC};
        }
        if (c == '`') {
            return std::nullopt;
        }
        // Every other character gets the code of Space, to provoke entries that share one code.
        return std::uint16_t{0x20};
    });
    EXPECT_EQ(table[97].code, 0x1BCu);
    // A character without a key still gets a code: its own value moved up by an offset.
    EXPECT_EQ(table[91].code, '`' + KeyActionTable::kNoKeyOffset);
    EXPECT_EQ(table[92].code, 0x20u);
    EXPECT_EQ(table[101].code, 0x20u);
    EXPECT_EQ(table[102].code, 112u);
    EXPECT_EQ(table[55].code, 65u);
    // Lookups take the first entry with a code: "Space" keeps 32 but "=" now comes first.
    EXPECT_EQ(table.nameOf(0x20), "=");
    // The dialog's lookup chooses differently from nameOf: though entry 92 has 0x20 as well, it
    // gives entry 141, "Space" itself.
    EXPECT_EQ(table.dialogEntryOf(0x20), 141u);
}

TEST(KeyActionTableTest, AKeyThatNeedsShiftKeepsItsNameAndSurvivesTheDialog) {
    // ";" is Shift with the comma key, "," the comma key alone.
    KeyLayoutTable layout = KeyLayoutTable::usEnglish();
    // The semicolon is taken off its US key first, so that the comma key with Shift is the only
    // place left to find it.
    layout.replace(0xBA, '\0', '\0');
    layout.replace(0xBC, ',', ';');
    KeyActionTable table;
    table.translateCharacters([&](char c) { return layout.keyOf(c); });
    // The names do not change with the layout, so both lookups must succeed; an empty optional
    // must not be dereferenced.
    const std::size_t semicolon = *table.findName(";");
    const std::size_t comma = *table.findName(",");
    ASSERT_EQ(table[semicolon].code, 0x1BCu);
    ASSERT_EQ(table[comma].code, 0xBCu);

    const std::uint32_t ctrlSemicolon =
        HotKeyEditing::keyWordOf(table, semicolon, HotKeyRecord::kCtrl);
    // 0x1BC from the entry and 0x200 for Ctrl make 0x3BC; the Shift bit came with the entry, not
    // from a box.
    EXPECT_EQ(ctrlSemicolon, 0x3BCu);
    // The Shift bit takes part in finding the name: 0x3BC holds 0x1BC and is ";", while 0x2BC has
    // no Shift and is ",".
    EXPECT_EQ(table.nameOf(ctrlSemicolon), ";");
    EXPECT_EQ(table.nameOf(0x2BC), ",");
    // The dialog shows the comma key with Shift ticked; OK unchanged stores the same word, not
    // the first entry's.
    const std::size_t shown = table.dialogEntryOf(ctrlSemicolon);
    EXPECT_EQ(shown, comma);
    // The boxes carry 0x300 out of 0x3BC, Ctrl and Shift, and the comma entry adds 0xBC, which
    // makes 0x3BC again.
    EXPECT_EQ(HotKeyEditing::keyWordOf(table, shown, ctrlSemicolon & HotKeyEditing::kBoxBits),
              ctrlSemicolon);
}

TEST(HotKeyEditingTest, ModAndKeyColumns) {
    const KeyActionTable table;
    struct Case {
        std::uint32_t word;
        char character;
        const char* mod;
        const char* key;
    };
    // 0x0F70 has all four modifier bits over 0x70, F1, and they appear in the order a, c, s, w
    // whatever their bit values. With 0x1041 and no character set, only the "+" is left.
    const Case cases[] = {
        {0x2808, ';', "X-", "screen bottom left"}, // no modifier letters on a corner
        {0x1041, ';', ";+", "a"},
        {0x1041, '\0', "+", "a"},
        {0x1641, ';', ";+", "a"}, // char-then-key hides the modifiers
        {0x0641, ';', "a+c+", "a"},
        {0x0F70, ';', "a+c+s+w+", "F1"},
        {0x2170, ';', "X-s+", "F1"},
        {0x0005, ';', "", "screen top right"},
        {0x0100 | 184, ';', "s+", "Pad Enter"},
    };
    for (const Case& c : cases) {
        const HotKeyRecord key = keyOf(c.word);
        EXPECT_EQ(HotKeyEditing::cellText(key, HotKeyEditing::ModColumn, table, c.character), c.mod)
            << std::hex << c.word;
        EXPECT_EQ(HotKeyEditing::cellText(key, HotKeyEditing::KeyColumn, table, c.character), c.key)
            << std::hex << c.word;
    }
    // A new hot key starts as F12 without modifiers. Empty captions read "(all)", as the key then
    // applies to all windows.
    const HotKeyRecord fresh = keyOf(HotKeyEditing::kNewKeyWord);
    EXPECT_EQ(HotKeyEditing::cellText(fresh, HotKeyEditing::ModColumn, table, ';'), "");
    EXPECT_EQ(HotKeyEditing::cellText(fresh, HotKeyEditing::KeyColumn, table, ';'), "F12");
    EXPECT_EQ(HotKeyEditing::cellText(fresh, HotKeyEditing::CommandColumn, table, ';'), "(none)");
    EXPECT_EQ(HotKeyEditing::cellText(fresh, HotKeyEditing::TargetColumn, table, ';'), "(all)");
    EXPECT_EQ(
        HotKeyEditing::cellText(keyOf(65, "x", "Notepad"), HotKeyEditing::TargetColumn, table, ';'),
        "Notepad");
}

TEST(HotKeyEditingTest, RowOrderAndHeadingClicks) {
    const KeyActionTable table;
    const HotKeyRecord f1 = keyOf(112, "zeta");
    const HotKeyRecord ctrlA = keyOf(0x241, "alpha");
    const HotKeyRecord a = keyOf(65, "Beta");
    const HotKeyRecord shiftA = keyOf(0x141, "gamma");
    // The sign of the column gives the direction and its size the column, so 1 is Key/Mouse
    // ascending and -1 the same descending.
    auto before = [&](const HotKeyRecord& x, const HotKeyRecord& y, std::int32_t column) {
        return HotKeyEditing::compareRows(x, y, column, table, ';') < 0;
    };
    // Key/Mouse, then the modifiers; descending turns it round.
    EXPECT_TRUE(before(a, ctrlA, 1));
    // The words themselves are not compared: 0x241 comes before 0x141 here, because "c+" sorts
    // before "s+".
    EXPECT_TRUE(before(ctrlA, shiftA, 1));
    EXPECT_TRUE(before(shiftA, f1, 1));
    EXPECT_TRUE(before(f1, a, -1));
    // Mod: padded, then the key ("" before "c+" before "s+").
    EXPECT_TRUE(before(a, f1, 0));
    EXPECT_TRUE(before(f1, ctrlA, 0));
    EXPECT_TRUE(before(ctrlA, shiftA, 0));
    // Command without regard to case.
    EXPECT_TRUE(before(ctrlA, a, 2));
    EXPECT_TRUE(before(a, shiftA, 2));
    // Both records have key 65, and "Beta" and "beta" count as equal, so neither row goes first.
    EXPECT_EQ(HotKeyEditing::compareRows(a, keyOf(65, "beta"), 2, table, ';'), 0);

    struct Click {
        std::int32_t stored;
        int column;
        std::int32_t after;
    };
    // A click on the sorted column changes the sign, 1 to -1 and back; a click on another one
    // starts it ascending, -3 to 2. Column 0 stays 0, since zero has no sign to carry a descending
    // order.
    const Click clicks[] = {
        {1, 1, -1}, {-1, 1, 1}, {1, 2, 2}, {-3, 2, 2}, {2, 0, 0}, {0, 0, 0}, {-2, 3, 3},
    };
    for (const Click& c : clicks) {
        EXPECT_EQ(HotKeyEditing::sortColumnAfterClick(c.stored, c.column), c.after)
            << c.stored << " " << c.column;
    }
}

TEST(HotKeyEditingTest, ColumnsShareTheWidthAndTheLastTakesTheRest) {
    EXPECT_EQ(HotKeyEditing::columnWidths(1000), (std::array<int, 4>{150, 200, 530, 120}));
    // Shares of 333 are not whole numbers, 15 percent being 49.95. The last column absorbs the
    // rounding, so the sum is exact and no gap is left.
    const auto odd = HotKeyEditing::columnWidths(333);
    EXPECT_EQ(odd[0] + odd[1] + odd[2] + odd[3], 333);
    EXPECT_EQ(HotKeyEditing::columnWidths(0), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(HotKeyEditingTest, SameBindingNeedsBothEnabledOnOneKeyWordAndTheSameWindows) {
    struct Case {
        HotKeyRecord a;
        HotKeyRecord b;
        bool same;
    };
    // The commands differ in the matching pairs, as they play no part. Captions are compared
    // without regard to case, and an empty caption is not the same as "Notepad", although it
    // stands for all windows.
    const Case cases[] = {
        {keyOf(0x241, "x"), keyOf(0x241, "y"), true},
        {keyOf(0x241, "x", "Notepad"), keyOf(0x241, "y", "NOTEPAD"), true},
        {keyOf(0x241, "x", "Notepad"), keyOf(0x241, "y"), false},
        {keyOf(0x241), keyOf(0x141), false},
        {keyOf(0x2241), keyOf(0x241), false},
        {keyOf(0x2241), keyOf(0x2241), false}, // disabled ones never fire
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HotKeyEditing::sameBinding(c.a, c.b), c.same)
            << c.a.command.commandText.str() << " " << c.b.command.commandText.str();
    }
    const std::vector<HotKeyRecord> records = {keyOf(65), keyOf(0x241, "first"),
                                               keyOf(0x241, "second"), keyOf(0x241, "third")};
    // The result is the first other record with the same binding, never the record itself: 1 finds
    // 2, while 2 and 3 both find 1. An index past the end, such as 9, gives nothing.
    EXPECT_EQ(HotKeyEditing::sameBindingAs(records, 0), std::nullopt);
    EXPECT_EQ(HotKeyEditing::sameBindingAs(records, 1), 2u);
    EXPECT_EQ(HotKeyEditing::sameBindingAs(records, 2), 1u);
    EXPECT_EQ(HotKeyEditing::sameBindingAs(records, 3), 1u);
    EXPECT_EQ(HotKeyEditing::sameBindingAs(records, 9), std::nullopt);
    const KeyActionTable table;
    EXPECT_EQ(HotKeyEditing::entryDescription(records[2], table, ';'), "c+a \"second\"");
}

TEST(HotKeyEditingTest, FilterLooksAtTheKeyTheWindowsAndTheCommand) {
    const KeyActionTable table;
    const HotKeyRecord key = keyOf(0x200 | 184, "Notepad.exe", "Editor");
    // The empty text matches, so an empty filter hides no row. The others are parts of "Pad
    // Enter", "Editor" and "Notepad.exe" in any case.
    for (const char* text : {"", "pad ent", "PAD", "editor", "TEPAD.E"}) {
        EXPECT_TRUE(HotKeyEditing::matches(key, text, table)) << text;
    }
    // "c+" fails although the key has Ctrl: the modifier column is not searched.
    for (const char* text : {"c+", "F12", "(all)", "calc"}) {
        EXPECT_FALSE(HotKeyEditing::matches(key, text, table)) << text;
    }
}

TEST(HotKeyEditingTest, TheCharThenKeyCharacterAsTypedAndAsStored) {
    struct Case {
        char c;
        bool typed;
        char stored;
    };
    // The two answers differ for the blank, which is refused when typed but kept when stored.
    // Letters, digits and characters that need Shift, such as ":", are refused and stored as none.
    const Case cases[] = {
        {';', true, ';'},   {'`', true, '`'},   {'.', true, '.'},      {'\0', true, '\0'},
        {'a', false, '\0'}, {'Z', false, '\0'}, {'5', false, '\0'},    {' ', false, ' '},
        {':', false, '\0'}, {'!', false, '\0'}, {'\xE9', false, '\0'}, // no key on the keyboard
    };
    const KeyLayoutTable us = KeyLayoutTable::usEnglish();
    for (const Case& c : cases) {
        EXPECT_EQ(HotKeyEditing::acceptsCharacter(c.c, us.keyOf(c.c)), c.typed) << c.c;
        EXPECT_EQ(HotKeyEditing::storedCharacter(c.c, us.keyOf(c.c)), c.stored) << c.c;
    }
    // Backspace has to pass, or the field could not be emptied by typing.
    EXPECT_TRUE(HotKeyEditing::acceptsCharacter('\b', us.keyOf('\b')));
    EXPECT_EQ(HotKeyEditing::charThenKeyLabel(';'), "; then key");
    // With no character a blank takes its place, which is why two blanks come before "then".
    EXPECT_EQ(HotKeyEditing::charThenKeyLabel('\0'), "  then key");
}

} // namespace
} // namespace tarn
