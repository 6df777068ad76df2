#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "lists/ListModel.h"
#include "lists/ListTextExport.h"
#include "lists/ListTextFormat.h"
#include "lists/ListTextImport.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using namespace listtext;
using namespace std::string_literals;

// The defaults correspond to the code 50000 in the text. The code is showState * 10000 + topMost *
// 100 + switchToIfActive, so 10002, 1, 1 is written as 100020101, and a code of 12 reads back as
// 0, 0, 12.
CommandRecord command(const std::string& text, const std::string& folder = {},
                      std::uint32_t show = 5, std::uint32_t top = 0, std::uint32_t sw = 0) {
    CommandRecord c;
    c.commandText = text;
    c.workFolder = folder;
    c.showState = show;
    c.topMost = top;
    c.switchToIfActive = sw;
    return c;
}

// The rest of the fixed part keeps its default bytes, which matters because the round-trip tests
// compare whole records.
HotKeyRecord hotKey(std::uint32_t word, const std::string& captions, const CommandRecord& cmd) {
    HotKeyRecord k;
    k.fixed.setUnsigned(HotKeyRecord::keyWord, word);
    k.windowCaptions = captions;
    k.command = cmd;
    return k;
}

// The four numbers appear on the F line in the order flags, width, text colour, background colour.
// The width is written unsigned, so -20 comes out as 4294967276 (2^32 - 20), and the import turns
// that back into -20. The three commands stay empty until a test sets them.
ListItem fullItem(const std::string& label, const std::string& icon, const std::string& tip) {
    ListItem i;
    i.label = label;
    i.iconSpec = icon;
    i.toolTip = tip;
    i.fixed.setUnsigned(ListItem::flags, ListItem::kOwnBackground | ListItem::kHidden);
    i.fixed.set(ListItem::width, -20);
    i.fixed.setUnsigned(ListItem::textColour, 0x0000FF);
    i.fixed.setUnsigned(ListItem::backgroundColour, 0xFFFFFF);
    return i;
}

// The reference points into c.lists, so finish filling one list before adding the next; growing
// the container may move the lists.
CommandList& addList(Configuration& c, const std::string& name) {
    CommandList& l = c.lists.emplace_back();
    l.applySlotDefaults();
    l.fixed.set(CommandList::name, name);
    return l;
}

std::vector<std::string> labels(const CommandList& list) {
    std::vector<std::string> out;
    for (const ListItem& i : list.items) {
        out.push_back(i.label.str());
    }
    return out;
}

// Records every line error and answers from a list (OK when the answers run out).
struct LineLog {
    // One entry for each reported error, in the order of the reports. Its size also tells
    // handler() which answer is due.
    std::vector<std::string> texts;
    // true is OK (skip the line and go on), false is Cancel (end the import).
    std::vector<bool> answers;

    // The returned handler holds a pointer to this object, so the log has to stay alive and in
    // place until the import has returned.
    ImportLineHandler handler() {
        return [this](const ImportLineError& e) {
            texts.push_back(e.text());
            // The text was added just above, so the first error takes answers[0].
            const std::size_t n = texts.size() - 1;
            return n < answers.size() ? answers[n] : true;
        };
    }
};

ListImportResult importText(Configuration& c, std::string_view text, LineLog* log = nullptr) {
    LineLog unused;
    return importListsText(c, text, (log ? log : &unused)->handler());
}

// A configuration with every kind of content the text carries.
Configuration richConfiguration() {
    // The round-trip tests expect this content back unchanged, so it has to avoid what the text
    // cannot carry: double quotes in names, labels and captions, the separator !` inside a
    // command, trailing spaces, and texts above the stored length.
    Configuration c = Configuration::defaults();
    // The key words ascend (1605, 2125, 8304) because the import sorts hot keys by key word. In
    // another order the reread configuration would differ from this one.
    c.hotKeys.push_back(hotKey(0x645, "*Notepad*,*Editor*", command("gedit", "/home/me")));
    c.hotKeys.push_back(hotKey(0x84D, "", command("*Menu Show Tray")));
    c.hotKeys.push_back(hotKey(0x2070, "", command("(none)")));

    CommandList& bar = addList(c, "Bar");
    // Differs on purpose from 0x94808, the value a newly imported list gets. That lets the tests
    // tell a list that kept its display properties from one that was created anew. The bar
    // position and the bitmap below serve the same end.
    bar.fixed.setUnsigned(CommandList::flagsA, 0x94888);
    bar.fixed.set(CommandList::barLeft, 0.5f);
    bar.backgroundBitmap = "/usr/share/backgrounds/bar.png";
    ListItem edit = fullItem("Edit", "0,left", "Edit a text file");
    // The bytes above 0x7F are not valid UTF-8. They survive because text without a byte order
    // mark is taken byte for byte.
    edit.commands[ListItem::Left] =
        command("/opt/My Editor/editor\xFE--new-window \xE9t\xE9", "/home/me", 10002, 1, 1);
    edit.commands[ListItem::Middle] = command("*Message 5", "Tea is ready", 5, 1, 0);
    edit.commands[ListItem::Right] = command("*Menu Folder ~", "FolderDots Sort");
    bar.items.push_back(edit);
    ListItem plain;
    plain.label = "Plain";
    bar.items.push_back(plain); // empty texts, zero numbers, empty commands
    // The icon text ends at the first star and the tool tip takes the rest, so further stars in
    // the tool tip come back unharmed.
    ListItem star = fullItem("Tip with stars", "", "a * b * c");
    star.fixed.set(ListItem::width, 500);
    bar.items.push_back(star);

    CommandList& tools = addList(c, "Tools");
    tools.items.push_back(fullItem("Sub", "", ""));
    tools.items[0].commands[ListItem::Left] = command("*Format StartSubmenu");
    tools.items.push_back(fullItem("Empty command text", "1,/usr/bin/x", "tip"));
    // An empty command text is something other than an empty command, which is written as (none).
    // With show state 3 the line carries the code 30000 and no text before the separator.
    tools.items[1].commands[ListItem::Left] = command("", "", 3, 0, 0);
    // A semicolon makes a comment only at the start of a line. Here it follows "R 20001 " and has
    // to come back as the command text.
    tools.items[1].commands[ListItem::Right] = command(";", "folder kept", 2, 0, 1);
    // A list without items exports as a bare header, which is still enough for the import to
    // create the list.
    addList(c, "Empty");
    return c;
}

// --- Export -------------------------------------------------------------------------------

TEST(ListTextExportTest, WritesTheDocumentedLines) {
    // The expected text is spelled out byte by byte, since a round trip alone would not notice a
    // change of format that export and import make together.
    Configuration c = Configuration::defaults();
    c.hotKeys.push_back(hotKey(1605, "*Notepad*", command("gedit", "/home")));
    // The quotes in the name come out as spaces, one for each, giving "Main  x ".
    CommandList& list = addList(c, "Main \"x\"");
    ListItem i = fullItem("Edit", "0,left", "Edit a file");
    // Drops the hidden flag that fullItem sets, leaving the single flag with the value 16 that
    // starts the F line.
    i.fixed.setUnsigned(ListItem::flags, ListItem::kOwnBackground);
    i.commands[ListItem::Left] = command("C:\\Program Files\\ed.exe\xFE/n", "", 10002, 1, 1);
    list.items.push_back(i);

    // A hot key line holds the key word, the quoted captions, two spaces, the code, the command
    // text, the separator !` and the work folder. A line with one space stands before the list
    // header. The M and R lines are written although those commands are empty.
    const std::string expected = "[*Hot]\n"
                                 "1605 \"*Notepad*\"  50000 gedit!`/home\n"
                                 " \n"
                                 "[Main  x ]\n"
                                 "\"Edit\" 0,left*Edit a file\n"
                                 "L 100020101 C:\\Program Files\\ed.exe\xFE/n!`\n"
                                 "M 50000 (none)!`\n"
                                 "R 50000 (none)!`\n"
                                 "F 16 4294967276 255 16777215\n";
    EXPECT_EQ(exportListsText(c, "\n"), expected);

    std::string crlf;
    // The expected text has no line feed other than its line ends, so putting a CR before each one
    // gives the whole CR LF form.
    for (char ch : expected) {
        if (ch == '\n') {
            crlf += '\r';
        }
        crlf += ch;
    }
    EXPECT_EQ(exportListsText(c, "\r\n"), crlf);
    // The hot key header is written even when there are no hot keys and no lists.
    EXPECT_EQ(exportListsText(Configuration::defaults(), "\n"), "[*Hot]\n");
}

TEST(ListTextExportTest, LineBreaksInsideTextsStayOnTheirLine) {
    Configuration c = Configuration::defaults();
    CommandList& list = addList(c, "Msg");
    ListItem i = fullItem("Note", "", "");
    // Written as it is, the second line of this folder would read back as a new left command with
    // the code 1. The export puts one space in place of each CR and each LF, so the CR LF pair
    // leaves two spaces.
    i.commands[ListItem::Left] = command("*Message", "First line\r\nL 1 second\nthird\rfourth");
    list.items.push_back(i);
    list.items.push_back(fullItem("Next", "", ""));

    const std::string text = exportListsText(c, "\n");
    EXPECT_NE(text.find("L 50000 *Message!`First line  L 1 second third fourth\n"),
              std::string::npos)
        << text;

    // Reading the text back shows that no part of the folder was taken for a line of its own: no
    // error is reported and both items are in place.
    Configuration back = Configuration::defaults();
    LineLog log;
    EXPECT_TRUE(importText(back, text, &log).completed());
    EXPECT_TRUE(log.texts.empty());
    ASSERT_EQ(labels(back.lists[0]), (std::vector<std::string>{"Note", "Next"}));
    EXPECT_EQ(back.lists[0].items[0].commands[ListItem::Left].workFolder,
              "First line  L 1 second third fourth");
}

// The export of a file read with its items left in the image, list by list, writes the same
// bytes as the export of the whole configuration: at the largest counts (150 lists of 1000
// items, so that lists and items fall across the pieces), for the rich configuration's kinds
// of content, with its progress and a sink that stops it.
TEST(ListTextExportTest, ListByListFromTheFileImageGivesTheSameText) {
    Configuration large = richConfiguration();
    while (large.lists.size() < Configuration::kSlots) {
        CommandList& list = addList(large, "List " + std::to_string(large.lists.size()));
        for (std::size_t i = 0; i < CommandList::kMaxItems; ++i) {
            ListItem item = fullItem("Item " + std::to_string(i),
                                     "1,/usr/bin/x" + std::to_string(i % 7), i % 3 ? "tip" : "");
            item.commands[ListItem::Left] = command("/usr/bin/run " + std::to_string(i), "/home");
            item.fixed.set(ListItem::width, static_cast<int>(i % 500));
            list.items.push_back(std::move(item));
        }
    }
    for (const Configuration& c : {richConfiguration(), Configuration::defaults(), large}) {
        std::string image;
        ASSERT_TRUE(serializeConfiguration(c, image));
        Configuration read;
        DeferredItems items;
        ASSERT_TRUE(parseConfigurationDeferringItems(SharedBytes::copyOf(image), read, items));
        ASSERT_EQ(items.lists(), c.lists.size());
        for (const CommandList& list : read.lists) {
            EXPECT_TRUE(list.items.empty());
        }
        std::size_t all = 0;
        for (const CommandList& list : c.lists) {
            all += list.items.size();
        }
        std::string text;
        std::vector<std::size_t> reports;
        ASSERT_TRUE(streamListsText(
            read, items,
            [&](std::string_view piece) {
                text.append(piece);
                return true;
            },
            "\r\n",
            [&](std::size_t done, std::size_t total) {
                reports.push_back(done);
                return total == all;
            }));
        // The file keeps no command with an empty text: compared with the whole reading of it.
        Configuration whole;
        ASSERT_TRUE(parseConfiguration(image, whole));
        EXPECT_EQ(text, exportListsText(whole, "\r\n")) << c.lists.size() << " lists";
        EXPECT_EQ(reports.size(), all / 4096);
        // A list read again is as the whole reading gives it.
        for (const std::size_t l : {std::size_t{0}, c.lists.size() - 1}) {
            if (l < c.lists.size()) {
                ListItemArray again{ListItem()};
                items.read(l, again);
                EXPECT_EQ(again, whole.lists[l].items) << l;
            }
        }
    }
    std::string image;
    ASSERT_TRUE(serializeConfiguration(large, image));
    Configuration read;
    DeferredItems items;
    ASSERT_TRUE(parseConfigurationDeferringItems(SharedBytes::copyOf(image), read, items));
    int pieces = 0;
    EXPECT_FALSE(streamListsText(
        read, items, [&](std::string_view) { return ++pieces < 3; }, "\n"));
    EXPECT_EQ(pieces, 3);
    EXPECT_FALSE(streamListsText(
        read, items, [](std::string_view) { return true; }, "\n",
        [](std::size_t done, std::size_t) { return done < 8192; }));
}

// --- Round trips --------------------------------------------------------------------------

TEST(ListTextRoundTripTest, ImportingAnExportIntoTheSameConfigurationChangesNothing) {
    // The target already has the lists, so each section finds its list by name and replaces the
    // items, while flags, bar position and bitmap must stay as they were. The comparison covers
    // the whole configuration, including what the text does not carry.
    const Configuration original = richConfiguration();
    for (const char* lineEnd : {"\n", "\r\n"}) {
        Configuration c = original;
        LineLog log;
        const ListImportResult r = importText(c, exportListsText(original, lineEnd), &log);
        EXPECT_TRUE(r.completed());
        EXPECT_EQ(r.skippedLines, 0u);
        EXPECT_TRUE(log.texts.empty());
        EXPECT_EQ(c, original) << "line end " << (lineEnd[0] == '\r' ? "CRLF" : "LF");
    }
}

// Here the lists do not exist yet and the import has to create them, so only the parts carried by
// the text can match the original.
TEST(ListTextRoundTripTest, AFreshConfigurationGetsTheSameListsItemsAndHotKeys) {
    const Configuration original = richConfiguration();
    Configuration c = Configuration::defaults();
    ASSERT_TRUE(importText(c, exportListsText(original)).completed());

    EXPECT_EQ(c.hotKeys, original.hotKeys);
    // An ASSERT, because the loop below uses the same index for both containers.
    ASSERT_EQ(c.lists.size(), original.lists.size());
    for (std::size_t l = 0; l < c.lists.size(); ++l) {
        EXPECT_EQ(c.lists[l].listName(), original.lists[l].listName());
        EXPECT_EQ(c.lists[l].items, original.lists[l].items) << l;
        // Display properties are not part of the text: new lists get the import defaults.
        EXPECT_EQ(c.lists[l].fixed.getUnsigned(CommandList::flagsA), 0x94808u);
        EXPECT_EQ(c.lists[l].fixed.get(CommandList::flagsB), 4);
        EXPECT_EQ(c.lists[l].fixed.get(CommandList::maxLabelLength), 63);
        EXPECT_EQ(c.lists[l].backgroundBitmap, "");
    }
}

// Some characters have a meaning in the format and are written without an escape. This test fixes
// what becomes of them, so that a change in the reading rules shows up here.
TEST(ListTextRoundTripTest, DocumentedLosses) {
    Configuration c = Configuration::defaults();
    CommandList& list = addList(c, "Say \"hi\"");
    // Exported as "a"b" 1,x*tip followed by two spaces. The label ends at the second quote, so the
    // icon text starts with what is left of the label, b" 1,x. The spaces at the end of the line
    // are trimmed from the tool tip.
    list.items.push_back(fullItem("a\"b", "1,x", "tip  "));
    // The line holds the separator twice and is split at the first one: "run " becomes the
    // command, "this!`folder" the work folder. The space before the separator is kept, the ones at
    // the end of the line are not.
    list.items[0].commands[ListItem::Left] = command("run !`this", "folder  ");
    c.hotKeys.push_back(hotKey(65, "cap\"tion", command("x")));

    Configuration back = Configuration::defaults();
    ASSERT_TRUE(importText(back, exportListsText(c)).completed());
    ASSERT_EQ(back.lists.size(), 1u);
    EXPECT_EQ(back.lists[0].listName(), "Say  hi ");
    const ListItem& i = back.lists[0].items[0];
    EXPECT_EQ(i.label, "a");
    EXPECT_EQ(i.iconSpec, "b\" 1,x");
    EXPECT_EQ(i.toolTip, "tip");
    EXPECT_EQ(i.commands[ListItem::Left].commandText, "run ");
    EXPECT_EQ(i.commands[ListItem::Left].workFolder, "this!`folder");
    // The quote inside the captions closes them early, just as with labels.
    EXPECT_EQ(back.hotKeys[0].windowCaptions, "cap");
}

// --- Import: the lines --------------------------------------------------------------------

TEST(ListTextImportTest, CommandFieldsAndItemFields) {
    // Three items take the lines through their variants: complete, packed with repeated and
    // partial lines, and without a star. Lines other than headers and labels change the item most
    // recently started.
    Configuration c = Configuration::defaults();
    const ListImportResult r = importText(c, "[Tools]\n"
                                             "\"Empty\" 3,/usr/bin/x *tip\n"
                                             "L 50000 (none)!`\n"
                                             "\"Packed\"\n"
                                             "L 100020001 x!`f1\n"
                                             "M no code here\n"
                                             "R   7   spaced !`  folder\n"
                                             "L 1 again\n"
                                             "F 16 4294967276\n"
                                             "\"No star\"   0,left tail\n"
                                             "F 1 2 3 4 5\n"
                                             "F\n");
    ASSERT_TRUE(r.completed());
    const CommandList& list = c.lists.at(0);
    ASSERT_EQ(labels(list), (std::vector<std::string>{"Empty", "Packed", "No star"}));

    const ListItem& empty = list.items[0];
    // Spaces between the label and the icon text are skipped, but the one before the star belongs
    // to the icon text.
    EXPECT_EQ(empty.iconSpec, "3,/usr/bin/x ");
    EXPECT_EQ(empty.toolTip, "tip");
    EXPECT_EQ(empty.commands[ListItem::Left], CommandRecord::empty());
    // This item has no F line and keeps the white background of a new item. The packed item below
    // has an F line without colours and gets 0 instead.
    EXPECT_EQ(empty.fixed.getUnsigned(ListItem::backgroundColour), 0xFFFFFFu);
    EXPECT_EQ(empty.fixed.getUnsigned(ListItem::flags), 0u);

    const ListItem& packed = list.items[1];
    // A second L line replaces the text; without a separator the work folder stays.
    EXPECT_EQ(packed.commands[ListItem::Left], command("again", "f1", 0, 0, 1));
    // Without a code the show state and flags stay those of the empty command.
    EXPECT_EQ(packed.commands[ListItem::Middle], command("no code here"));
    // The spaces after the code 7 are skipped. Those next to the separator count as text on both
    // sides, so the folder keeps its two leading spaces.
    EXPECT_EQ(packed.commands[ListItem::Right], command("spaced ", "  folder", 0, 0, 7));
    EXPECT_EQ(packed.fixed.getUnsigned(ListItem::flags), 16u);
    // 4294967276 does not fit a signed 32-bit number and is taken as its bit pattern, which is
    // -20.
    EXPECT_EQ(packed.fixed.get(ListItem::width), -20);
    // Missing numbers read as 0, the background colour too.
    EXPECT_EQ(packed.fixed.getUnsigned(ListItem::textColour), 0u);
    EXPECT_EQ(packed.fixed.getUnsigned(ListItem::backgroundColour), 0u);
    EXPECT_EQ(packed.label, "Packed");
    EXPECT_EQ(packed.iconSpec, "");
    EXPECT_EQ(packed.toolTip, "");

    const ListItem& noStar = list.items[2];
    // Without a star the rest of the line, inner spaces included, is icon text and the tool tip
    // stays empty.
    EXPECT_EQ(noStar.iconSpec, "0,left tail");
    EXPECT_EQ(noStar.toolTip, "");
    // The comparison covers the whole fixed part, so anything left over from the earlier line with
    // five numbers would show, even outside the four fields.
    EXPECT_EQ(noStar.fixed, RecordBytes<ListItem::kFixedSize>{}); // "F" alone zeroes all four
}

// Each line leaves out or overdoes something that the export always writes: a key word too large
// for 32 bits, no captions and command, no closing quote, no quotes at all. None of these is a
// line error; the missing parts take the values checked below.
TEST(ListTextImportTest, CodeFieldsAndLargeNumbers) {
    Configuration c = Configuration::defaults();
    ASSERT_TRUE(importText(c, "[*Hot]\n"
                              "99999999999 \"cap\"  100020001 a!`b\n"
                              "65\n"
                              "66 \"unclosed caption\n"
                              "67   12 no quote\n")
                    .completed());
    ASSERT_EQ(c.hotKeys.size(), 4u);
    EXPECT_EQ(c.hotKeys[0].fixed.getUnsigned(HotKeyRecord::keyWord), 65u);
    EXPECT_EQ(c.hotKeys[0].windowCaptions, "");
    // A line with nothing but the key word gives an empty command text with the default show state
    // 5, not the code 0 and not (none).
    EXPECT_EQ(c.hotKeys[0].command, command(""));
    EXPECT_EQ(c.hotKeys[1].windowCaptions, "unclosed caption");
    EXPECT_EQ(c.hotKeys[1].command, command(""));
    EXPECT_EQ(c.hotKeys[2].windowCaptions, "");
    // With no quote after the key word there are no captions, and the rest is read straight as
    // code and text: 12 becomes 0, 0, 12.
    EXPECT_EQ(c.hotKeys[2].command, command("no quote", "", 0, 0, 12));
    // Sorted by key word: the too-large one (read as the largest word) comes last.
    EXPECT_EQ(c.hotKeys[3].fixed.getUnsigned(HotKeyRecord::keyWord), 0xFFFFFFFFu);
    EXPECT_EQ(c.hotKeys[3].windowCaptions, "cap");
    EXPECT_EQ(c.hotKeys[3].command, command("a", "b", 10002, 0, 1));
}

// Headers find lists without regard to case, so [BAR] and [bar] both mean the existing Bar. Its
// first section brings three items and its second one, and that one item is all that may remain.
// Keep, "a" and "No bracket" bring the count to four.
TEST(ListTextImportTest, ListHeaders) {
    Configuration c = Configuration::defaults();
    CommandList& bar = addList(c, "Bar");
    // Were the list set up afresh, this value would turn into the import default 0x94808.
    bar.fixed.setUnsigned(CommandList::flagsA, 0x94888);
    bar.items.push_back(fullItem("old 1", "", ""));
    bar.items.push_back(fullItem("old 2", "", ""));
    CommandList& keep = addList(c, "Keep");
    keep.items.push_back(fullItem("kept", "", ""));
    // Taken before the import, since importText changes c itself.
    const Configuration before = c;

    ASSERT_TRUE(importText(c, "[BAR]\n"
                              "\"new 1\"\n"
                              "\"new 2\"\n"
                              "\"new 3\"\n"
                              "[keep]\n"
                              "[a]b]\n"
                              "\"in a\"\n"
                              "[No bracket\n"
                              "[bar]\n"
                              "\"again\"\n")
                    .completed());
    ASSERT_EQ(c.lists.size(), 4u);
    // An existing list keeps its header and gets the items of its last section.
    EXPECT_EQ(c.lists[0].fixed, before.lists[0].fixed);
    // One label shows that neither the old items nor the three from [BAR] are left over.
    EXPECT_EQ(labels(c.lists[0]), std::vector<std::string>{"again"});
    // A header without item lines leaves the items alone.
    EXPECT_EQ(c.lists[1], before.lists[1]);
    // A name ends at the first "]", or at the end of the line.
    EXPECT_EQ(c.lists[2].listName(), "a");
    EXPECT_EQ(labels(c.lists[2]), std::vector<std::string>{"in a"});
    EXPECT_EQ(c.lists[3].listName(), "No bracket");
    EXPECT_TRUE(c.lists[3].items.empty());
}

TEST(ListTextImportTest, HotKeySectionReplacesTheHotKeys) {
    Configuration c = Configuration::defaults();
    // Five old hot keys against three new lines below: entries that were overwritten in place but
    // not cut off would leave two old ones behind.
    for (std::uint32_t k = 1; k <= 5; ++k) {
        c.hotKeys.push_back(hotKey(k, "", command("old")));
    }
    const std::vector<HotKeyRecord> before = c.hotKeys;

    // Text without a hot key section leaves the hot keys as they are; it is the section that
    // replaces them.
    ASSERT_TRUE(importText(c, "[Lists only]\n\"a\"\n").completed());
    EXPECT_EQ(c.hotKeys, before);

    // Three lines leave three hot keys, sorted by key word; equal key words keep their order.
    ASSERT_TRUE(importText(c, "[*hOT]\n"
                              "900  \"first\"  50000 a!`\n"
                              "  ; a comment between\n"
                              "100 \"low\"  50000 b!`\n"
                              "900 \"second\"  50000 c!`\n")
                    .completed());
    ASSERT_EQ(c.hotKeys.size(), 3u);
    EXPECT_EQ(c.hotKeys[0].windowCaptions, "low");
    EXPECT_EQ(c.hotKeys[1].windowCaptions, "first");
    EXPECT_EQ(c.hotKeys[2].windowCaptions, "second");

    // A second section starts again at the first hot key.
    ASSERT_TRUE(importText(c, "[*Hot]\n1\n2\n[*Hot]\n7\n").completed());
    // Neither the hot keys 1 and 2 from the first section nor the three from the import before
    // remain.
    ASSERT_EQ(c.hotKeys.size(), 1u);
    EXPECT_EQ(c.hotKeys[0].fixed.getUnsigned(HotKeyRecord::keyWord), 7u);
}

TEST(ListTextImportTest, LimitsOfHotKeysAndItems) {
    std::string text = "[*Hot]\n";
    for (int k = 1; k <= 152; ++k) {
        text += std::to_string(k) + " \"key " + std::to_string(k) + "\"\n";
    }
    text += "[Big]\n";
    for (int i = 0; i < 1002; ++i) {
        text += "\"item " + std::to_string(i) + "\"\n";
    }
    text += "L 1 for the newest\n";
    Configuration c = Configuration::defaults();
    const ListImportResult r = importText(c, text);
    ASSERT_TRUE(r.completed());
    // Two hot keys and two items were replaced by the lines after them.
    EXPECT_EQ(r.droppedRecords, 4u);

    // All 150 slots, the last one holding the last line.
    ASSERT_EQ(c.hotKeys.size(), Configuration::kSlots);
    EXPECT_EQ(c.hotKeys[148].windowCaptions, "key 149");
    EXPECT_EQ(c.hotKeys[149].windowCaptions, "key 152");
    EXPECT_EQ(c.hotKeys[149].fixed.getUnsigned(HotKeyRecord::keyWord), 152u);

    const CommandList& big = c.lists.at(0);
    ASSERT_EQ(big.items.size(), kMaxItems);
    EXPECT_EQ(big.items[998].label, "item 998");
    EXPECT_EQ(big.items[999].label, "item 1001");
    EXPECT_EQ(big.items[999].commands[ListItem::Left].commandText, "for the newest");

    // The configuration can be stored: 150 hot keys fit in the file's slots.
    std::string image;
    EXPECT_TRUE(serializeConfiguration(c, image));
}

// A Cancel keeps what was read before its line, and counts only the losses up to there.
TEST(ListTextImportTest, DroppedRecordsAreCountedUpToACancel) {
    std::string text = "[Big]\n";
    for (int i = 0; i < 1002; ++i) {
        text += "\"item\"\n";
    }
    text += "bad\n\"later 1\"\n\"later 2\"\n[*Hot]\n";
    for (int k = 0; k < 152; ++k) {
        text += "1 \"\"\n";
    }
    struct Case {
        bool answer;
        std::size_t dropped;
    } cases[] = {{true, 2 + 2 + 2}, {false, 2}};
    for (const Case& c : cases) {
        for (std::size_t threads : {1u, 4u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, answer " + std::to_string(c.answer));
            Configuration config = Configuration::defaults();
            LineLog log;
            log.answers = {c.answer};
            const ListImportResult r = importListsText(config, text, log.handler(), threads,
                                                       ImportLookAhead{512, 64, 2, 0});
            EXPECT_EQ(r.droppedRecords, c.dropped);
            EXPECT_EQ(config.lists.at(0).items.size(), kMaxItems);
        }
    }
}

// --- Import: messages ---------------------------------------------------------------------

TEST(ListTextImportTest, MalformedLinesAreReportedWithTheirNumbers) {
    // Each case has exactly one bad line. The message gives the line number, the reason, a CR, and
    // the line without its outer spaces and line end.
    struct Case {
        const char* text;
        const char* expected; // the line message
    };
    const Case cases[] = {
        {"junk before any section", "Line: 1 No list for input line\rjunk before any section"},
        {"; comment\n\n   \n  L 1 x", "Line: 4 No list for input line\rL 1 x"},
        {"[*Hot]\nabc  ", "Line: 2 Invalid hot key command; first char must be digit\rabc"},
        {"[*Hot]\n\"1\" x", "Line: 2 Invalid hot key command; first char must be digit\r\"1\" x"},
        {"[L]\n\"unclosed label", "Line: 2 Invalid list item name\r\"unclosed label"},
        {"[L]\nL 50000 x!`", "Line: 2 No label for command\rL 50000 x!`"},
        {"[L]\n; c\nQ", "Line: 3 No label for command\rQ"},
        {"[L]\n\"a\"\nX foo", "Line: 3 Invalid list item; first char must be L,M,R,F\rX foo"},
        {"[L]\n\"a\"\nl 1 lower",
         "Line: 3 Invalid list item; first char must be L,M,R,F\rl 1 lower"},
        // A new section starts without an item.
        {"[L]\n\"a\"\n[M]\nF 1", "Line: 4 No label for command\rF 1"},
        {"[L]\n\"a\"\n[*Hot]\n\"b\"", "Line: 4 Invalid hot key command; first char must be "
                                      "digit\r\"b\""},
        {"[L]\r\n\"a\"\r\n  X  \r\n", "Line: 3 Invalid list item; first char must be L,M,R,F\rX"},
    };
    for (const Case& c : cases) {
        Configuration config = Configuration::defaults();
        LineLog log;
        const ListImportResult r = importText(config, c.text, &log);
        EXPECT_TRUE(r.completed()) << c.text;
        // The line errors were answered with OK, so the import runs to the end and counts the one
        // line it left out.
        EXPECT_EQ(r.skippedLines, 1u) << c.text;
        EXPECT_EQ(log.texts, std::vector<std::string>{c.expected}) << c.text;
    }
}

TEST(ListTextImportTest, OkSkipsTheLineAndGoesOn) {
    Configuration c = Configuration::defaults();
    LineLog log;
    // The first L line comes before any label and is skipped; it must not be held back for the
    // item that follows. The later one reaches the item.
    const ListImportResult r = importText(c, "stray\n[L]\nL 1 early\n\"a\"\nL 1 cmd\n", &log);
    EXPECT_TRUE(r.completed());
    EXPECT_EQ(r.skippedLines, 2u);
    EXPECT_EQ(log.texts.size(), 2u);
    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(c.lists[0].items[0].commands[ListItem::Left].commandText, "cmd");
}

// Cancel ends the reading at that line but undoes nothing. The hot key that was there before is
// gone, because the section had already replaced it.
TEST(ListTextImportTest, CancelOnTheThirdMessageKeepsWhatWasRead) {
    Configuration c = Configuration::defaults();
    c.hotKeys.push_back(hotKey(5, "old", command("old")));
    LineLog log;
    log.answers = {true, true, false};
    // The key words 9 and 3 stand in the wrong order, so the check at the end can tell whether
    // sorting still takes place after a cancel.
    const ListImportResult r = importText(c,
                                          "[*Hot]\n"
                                          "9 \"unsorted\"\n"
                                          "x bad 1\n"
                                          "3 \"read\"\n"
                                          "[First]\n"
                                          "\"one\"\n"
                                          "Z bad 2\n"
                                          "\"two\"\n"
                                          "Z bad 3\n"
                                          "L 1 never read\n"
                                          "[Second]\n"
                                          "\"never\"\n",
                                          &log);
    EXPECT_EQ(r.status, ListImportResult::Status::Cancelled);
    EXPECT_EQ(r.lineNumber, 9);
    // The line on which the user cancelled is not counted as skipped.
    EXPECT_EQ(r.skippedLines, 2u);
    ASSERT_EQ(log.texts.size(), 3u);
    EXPECT_EQ(log.texts[2], "Line: 9 Invalid list item; first char must be L,M,R,F\rZ bad 3");

    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(labels(c.lists[0]), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(c.lists[0].items[1].commands[ListItem::Left], CommandRecord::empty());
    // The hot keys read are kept, in key-word order.
    ASSERT_EQ(c.hotKeys.size(), 2u);
    EXPECT_EQ(c.hotKeys[0].windowCaptions, "read");
    EXPECT_EQ(c.hotKeys[1].windowCaptions, "unsorted");
}

// What an import of `text` gives when the user lets every line error pass up to the one
// numbered `cancelAt` (from 1), where they cancel; 0 lets all pass.
struct ImportOutcome {
    Configuration config = Configuration::defaults();
    ListImportResult result;
    LineLog log;
};
std::unique_ptr<ImportOutcome> importCancelledAt(std::string_view text, std::size_t threads,
                                                 std::size_t cancelAt,
                                                 const ImportLookAhead& ahead) {
    auto o = std::make_unique<ImportOutcome>();
    o->log.answers.assign(cancelAt, true);
    if (cancelAt > 0) {
        o->log.answers.back() = false;
    }
    o->result = importListsText(o->config, text, o->log.handler(), threads, ahead);
    return o;
}

// Every message in the same order, the same result and the same records.
void expectSameOutcome(const ImportOutcome& many, const ImportOutcome& one) {
    EXPECT_EQ(many.log.texts, one.log.texts);
    EXPECT_EQ(many.result.status, one.result.status);
    EXPECT_EQ(many.result.lineNumber, one.result.lineNumber);
    EXPECT_EQ(many.result.skippedLines, one.result.skippedLines);
    EXPECT_EQ(many.result.droppedRecords, one.result.droppedRecords);
    EXPECT_EQ(many.result.detail, one.result.detail);
    EXPECT_TRUE(many.config == one.config);
}

// A large text is read section by section on several threads and taken over in the order of
// its lines, reading ahead only so far; whatever the number of threads and however far it reads
// ahead, and wherever the user cancels, the outcome must be the same as on one thread. The text
// has what could go wrong at a cut between threads or stretches: a header in the second piece
// of a long line, a list named twice, two hot key sections, NULs, CR LF line ends, line errors
// before any header and inside sections (followed by lines that change the record before
// them, also past the item and hot key limits), a section longer than a stretch, many short
// sections, and a stop at the end.
TEST(ListTextImportTest, ReadingOnSeveralThreadsGivesTheSameResult) {
    std::string text = "stray line\r\n[*Hot]\n7 \"seven\" 1 x\nbad key\n3 \"three\" 1 y\n";
    for (int list = 0; list < 12; ++list) {
        text += "[List " + std::to_string(list % 9) + "]\r\n";
        for (int item = 0; item < 6; ++item) {
            text += "\"item " + std::to_string(item) + "\" 0,left*tip\n";
            text += "L 50000 cmd " + std::to_string(list) + "!`folder\r\n";
            if ((list + item) % 4 == 0) {
                text += "Q not an item line\n";
            }
            text += "M 1 mid\0dle\nF 64 -20 255 65535\n"s;
        }
    }
    // A CR at the end of a piece is not a line end: it stays in the piece.
    text += std::string(kMaxLineLength - 1, 'x') + "\r[Piece]\n\"p\"\n[*hot]\n9 \"nine\" 1 z\n";
    // Lines of many pieces, which threads share out at the pieces' starts; one ends in "\r\n"
    // right after a piece, one a byte later.
    text += "[Pieces]\n\"q\"\n" + std::string(5000, 'q') + "\n" +
            std::string(2 * kMaxLineLength, 'L') + "\r\n" +
            std::string(2 * kMaxLineLength + 1, 'M') + "\r\n";
    // Past the limits, with errors between the lines that replace the last record.
    text += "[Long]\n";
    for (int item = 0; item < 1003; ++item) {
        text += "\"long " + std::to_string(item) + "\"\n";
        if (item >= 998) {
            text += "? bad before a change\nL " + std::to_string(item) + "\n";
        }
    }
    text += "[*Hot]\n";
    for (int key = 0; key < 152; ++key) {
        text += std::to_string(key) + " \"k\" " + std::to_string(key) + " key\n";
        if (key >= 148) {
            text += "no digit\n";
        }
    }
    for (int list = 0; list < 20; ++list) {
        text += "[Short " + std::to_string(list % 3) + "]\n\"s\"\nbad\n";
    }
    text += "[*star]\n\"after the stop\"\n";

    auto run = [&](std::size_t threads, std::size_t cancelAt, const ImportLookAhead& ahead) {
        return importCancelledAt(text, threads, cancelAt, ahead);
    };

    const auto all = run(1, 0, {});
    ASSERT_EQ(all->result.status, ListImportResult::Status::Stopped);
    ASSERT_GE(all->log.texts.size(), 40u);
    EXPECT_EQ(all->config.lists.size(), 15u); // List 0-8, Piece, Pieces, Long and Short 0-2
    ASSERT_EQ(all->config.hotKeys.size(), 150u);
    EXPECT_EQ(all->config.hotKeys[149].command.commandText, "key");
    EXPECT_EQ(all->result.droppedRecords, 5u); // 3 items of Long, 2 hot keys

    // Besides the usual look-ahead: tiny stretches, few headers at a time and little room for
    // what is read ahead, so that sections are longer than a stretch, read in pieces or left
    // for their turn.
    const ImportLookAhead aheads[] = {
        {}, {512, 64, 2, 0}, {2100, 300, 3, 300}, {16384, 2048, 40, 2000}};
    const std::size_t messages = all->log.texts.size();
    for (std::size_t cancelAt = 0; cancelAt <= messages; cancelAt += cancelAt < 4 ? 1 : 11) {
        const auto one = run(1, cancelAt, {});
        for (std::size_t threads = 1; threads <= 8; ++threads) {
            for (const ImportLookAhead& ahead : aheads) {
                SCOPED_TRACE("cancel at message " + std::to_string(cancelAt) + ", " +
                             std::to_string(threads) + " threads, stretches of " +
                             std::to_string(ahead.bytes) + " bytes");
                const auto many = run(threads, cancelAt, ahead);
                expectSameOutcome(*many, *one);
            }
        }
    }
}

// The lines before the first header are read in parts on several threads when there are many:
// the messages, their numbers and a Cancel at any of them must come out as on one thread, also
// where a part runs out of room and the rest is left for its turn. The parts are cut inside long
// lines (at their pieces), next to CR LF line ends, NULs, comments and blank lines.
TEST(ListTextImportTest, LinesBeforeTheFirstHeaderReadInPartsAsOnOneThread) {
    // First lines that give no message, so that the first parts read all of theirs and a later
    // one is the first to run out of room.
    std::string text;
    for (int i = 0; i < 900; ++i) {
        text += "; comment\n\n\0 after a NUL\n"s;
    }
    for (int i = 0; i < 40; ++i) {
        text += "stray " + std::to_string(i) + "\r\n; a comment\n\n";
        text += std::string(static_cast<std::size_t>(i) * 97 % 1700, 'x') + "\n";
        text += std::string(kMaxLineLength, 'p') + (i % 2 == 0 ? "\r\n" : "\n");
        text += "\0\0 after a NUL\n  blanks around  \n"s;
    }
    text += std::string(kMaxLineLength * 3 + 1, 'y') + "[not a header]\n";
    text += std::string(4000, '\0') + "\n[After]\n\"kept\"\nbad after\n";

    auto run = [&](std::size_t threads, std::size_t cancelAt, const ImportLookAhead& ahead) {
        return importCancelledAt(text, threads, cancelAt, ahead);
    };
    const auto all = run(1, 0, {});
    ASSERT_EQ(all->result.status, ListImportResult::Status::Done);
    ASSERT_GE(all->log.texts.size(), 200u);
    EXPECT_EQ(all->log.texts.front(), "Line: 2701 No list for input line\rstray 0");
    ASSERT_EQ(all->config.lists.size(), 1u);
    EXPECT_EQ(labels(all->config.lists[0]), std::vector<std::string>{"kept"});

    // Small parts with room for all they read, and parts that run out of room on the way.
    const ImportLookAhead aheads[] = {
        {1 << 20, 600, 16, 1 << 20}, {1 << 20, 1000, 16, 64}, {1 << 20, 3000, 16, 2000}};
    const std::size_t messages = all->log.texts.size();
    for (std::size_t cancelAt = 0; cancelAt <= messages; cancelAt += cancelAt < 3 ? 1 : 37) {
        const auto one = run(1, cancelAt, {});
        for (const std::size_t threads : {2u, 3u, 8u}) {
            for (const ImportLookAhead& ahead : aheads) {
                SCOPED_TRACE("cancel at message " + std::to_string(cancelAt) + ", " +
                             std::to_string(threads) + " threads, parts of " +
                             std::to_string(ahead.bytesPerThread) + " bytes");
                const auto many = run(threads, cancelAt, ahead);
                expectSameOutcome(*many, *one);
            }
        }
    }
}

// The lines before the first header are read while the chunks of the threads are looked
// through for headers, and a chunk after the first header's stops reading them once that header
// is met. Wherever the first header falls (exactly where a chunk starts, a few bytes before or
// after, with CR LF or NULs at the cut) and whatever follows it, the outcome must be that of one
// thread, with Cancel at any message too.
TEST(ListTextImportTest, FirstHeaderAtAndAroundTheCutsBetweenThreads) {
    for (const std::string& line : {"e\n"s, "e\r\n"s, "\0e\n"s, "  e \n"s}) {
        std::string before;
        while (before.size() < 3000) {
            before += line;
        }
        for (int shift = -7; shift <= 7; ++shift) {
            // With two chunks, the cut is at the middle: the header starts there at shift 0.
            const std::string header = "[H]\n";
            std::string text = before + header;
            const auto size =
                static_cast<std::size_t>(static_cast<long>(2 * before.size()) + shift);
            while (text.size() + 2 <= size) {
                text += "Z\n"; // an error in the list, as it is before any header
            }
            if (text.size() < size) {
                text += "\n";
            }
            const auto all = importCancelledAt(text, 1, 0, {});
            ASSERT_EQ(all->result.status, ListImportResult::Status::Done);
            const std::size_t messages = all->log.texts.size();
            for (const std::size_t cancelAt : {std::size_t{0}, messages / 3, messages / 2 + 1}) {
                const auto one = importCancelledAt(text, 1, cancelAt, {});
                for (const std::size_t threads : {2u, 3u, 4u}) {
                    for (const std::size_t room : {std::size_t{1} << 20, std::size_t{64}}) {
                        SCOPED_TRACE("shift " + std::to_string(shift) + ", " +
                                     std::to_string(threads) + " threads, room " +
                                     std::to_string(room) + ", cancel at " +
                                     std::to_string(cancelAt));
                        const auto many =
                            importCancelledAt(text, threads, cancelAt, {1 << 20, 256, 16384, room});
                        expectSameOutcome(*many, *one);
                    }
                }
            }
        }
    }
}

// Unlike line errors, which can be skipped, these end the import. What was read before stays, and
// the [After] header that follows must not create a list. The name in "[]more" ends at the first
// bracket and is therefore empty. Of names with a star, only the exact hot key header, in any
// case, is accepted, so [*hotkeys] stops as well.
TEST(ListTextImportTest, StoppingMessages) {
    struct Case {
        const char* text;
        const char* message;
        const char* detail;
        int line;
    };
    const Case cases[] = {
        {"[Kept]\n\"k\"\n[]\n[After]", "No name after [", "", 3},
        {"[Kept]\n\"k\"\n  []more  \n[After]", "No name after [", "", 3},
        {"[Kept]\n\"k\"\n[*Bar]\n[After]", "List names cannot start with *\r", "[*Bar]", 3},
        {"[Kept]\n\"k\"\n[*hotkeys]\n[After]", "List names cannot start with *\r", "[*hotkeys]", 3},
    };
    for (const Case& c : cases) {
        Configuration config = Configuration::defaults();
        const ListImportResult r = importText(config, c.text);
        EXPECT_EQ(r.status, ListImportResult::Status::Stopped) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(r.detail, c.detail) << c.text;
        EXPECT_EQ(r.lineNumber, c.line) << c.text;
        ASSERT_EQ(config.lists.size(), 1u) << c.text;
        EXPECT_EQ(labels(config.lists[0]), std::vector<std::string>{"k"});
    }

    Configuration full = Configuration::defaults();
    // 148 lists leave room for one more. [Last one] takes it, [list 7] names an existing list and
    // needs no room, and [Too many] would be the 150th.
    for (int i = 0; i < 148; ++i) {
        createList(full, "List " + std::to_string(i), ListDefaults::Tab);
    }
    const ListImportResult r = importText(full, "[Last one]\n[list 7]\n\"x\"\n[Too many]\n\"y\"\n");
    EXPECT_EQ(r.status, ListImportResult::Status::Stopped);
    EXPECT_EQ(r.message, "Too many command lists (max 149)\r");
    EXPECT_EQ(r.detail, "[Too many]");
    EXPECT_EQ(full.lists.size(), 149u);
    // The section for an existing list still works when the configuration is full.
    EXPECT_EQ(labels(full.lists[7]), std::vector<std::string>{"x"});
}

// --- Import: physical lines and lengths ---------------------------------------------------

TEST(ListTextImportTest, LongPhysicalLinesAreReadInPiecesOf525) {
    // 525 characters: an item whose tool tip runs to the end of the piece.
    const std::string head = "\"Long\" *";
    // The head has 8 characters, so 517 T follow to fill the piece. The item stores 263 of them.
    const std::string piece1 = head + std::string(kMaxLineLength - head.size(), 'T');
    // The 75 characters after them form a line of their own.
    const std::string start2 = "L 1 ";
    // 4 characters of start and 71 c. They follow the first piece without a line end in between,
    // yet have to be read as an L line.
    const std::string piece2 = start2 + std::string(75 - start2.size(), 'c');
    // Exactly 525 characters and a line end are one line.
    const std::string exact = "M 1 " + std::string(kMaxLineLength - 4, 'm');
    ASSERT_EQ(piece1.size() + piece2.size(), 600u);

    for (const char* lineEnd : {"\n", "\r\n"}) {
        Configuration c = Configuration::defaults();
        LineLog log;
        const std::string text = std::string("[L]") + lineEnd + piece1 + piece2 + lineEnd + exact +
                                 lineEnd + "bad" + lineEnd;
        const ListImportResult r = importText(c, text, &log);
        EXPECT_TRUE(r.completed());
        // Header 1, pieces 2 and 3, the exact line 4, then line 5.
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_EQ(log.texts[0], "Line: 5 Invalid list item; first char must be L,M,R,F\rbad");
        const ListItem& i = c.lists.at(0).items.at(0);
        EXPECT_EQ(i.toolTip, std::string(263, 'T'));
        EXPECT_EQ(i.commands[ListItem::Left].commandText, std::string(71, 'c'));
        EXPECT_EQ(i.commands[ListItem::Middle].commandText, std::string(263, 'm'));
    }
}

// The import ends each text in place by overwriting the byte after it. A text that ends just
// where a long line's piece ends must not take the next piece's first byte, and a text at the
// very end of the input has no byte after it of its own.
TEST(ListTextImportTest, TextsEndingAtAPieceOrTheInputKeepTheNextLineWhole) {
    // The quotes, the space and the star add 4 characters to 250 and 200, which leaves 71 for the
    // tool tip.
    const std::string label(250, 'a');
    const std::string icon(200, 'i');
    std::string piece1 = "\"" + label + "\" " + icon + "*";
    const std::string tip(kMaxLineLength - piece1.size(), 't');
    piece1 += tip;
    ASSERT_EQ(piece1.size(), kMaxLineLength);
    // A tool tip above 263 characters would be cut and would no longer end at the end of the
    // piece, which is the case under test.
    ASSERT_LE(tip.size(), 263u);

    Configuration c = Configuration::defaults();
    LineLog log;
    // No line end stands between the first piece and the L line, nor after the last line.
    const std::string text = "[L]\n" + piece1 + "L 1 next!`folder\nM 1 last";
    ASSERT_TRUE(importText(c, text, &log).completed());
    EXPECT_TRUE(log.texts.empty());
    const ListItem& i = c.lists.at(0).items.at(0);
    EXPECT_EQ(i.label, label);
    EXPECT_EQ(i.iconSpec, icon);
    EXPECT_EQ(i.toolTip, tip);
    // If ending the tool tip overwrote the byte after it, the L would be lost and this command
    // with it.
    EXPECT_EQ(i.commands[ListItem::Left].commandText, "next");
    EXPECT_EQ(i.commands[ListItem::Left].workFolder, "folder");
    EXPECT_EQ(i.commands[ListItem::Middle].commandText, "last");
    // Index 4 is just past "last", the final bytes of the input, so the terminator cannot come
    // from the input text.
    EXPECT_EQ(i.commands[ListItem::Middle].commandText.c_str()[4], '\0');
}

TEST(ListTextImportTest, LongNamesAndTextsAreCutToWhatTheFileStores) {
    // Both names share their first 31 characters, the length at which a list name is cut, and
    // differ only after that.
    const std::string longName = std::string(31, 'N') + "-first";
    const std::string sameCut = std::string(31, 'N') + "-second";
    // Above the 263 characters that are stored, yet short enough for each line below to fit in one
    // piece of 525, so just the cutting is tested.
    const std::string t270(270, 't');
    Configuration c = Configuration::defaults();
    const std::vector<std::string> lines = {
        "[*Hot]",
        "65 \"" + t270 + "\"  1 x",
        "66 \"\"  1 " + t270,
        "67 \"\"  1 x!`" + t270,
        "[" + longName + "]",
        "\"old\"",
        "[" + sameCut + "]",
        "\"" + t270 + "\"",
        "L 1 " + t270,
        "M 1 x!`" + t270,
        "\"icon\" " + t270,
        "\"tip\" *" + t270,
    };
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    ASSERT_TRUE(importText(c, text).completed());

    // The cut name is the one looked up: both headers name the same list.
    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(c.lists[0].listName(), std::string(31, 'N'));
    const std::vector<ListItem>& items = c.lists[0].items;
    // "old" is missing because the second header, once cut, names the same list and replaces its
    // items.
    ASSERT_EQ(items.size(), 3u);
    const std::string t263(263, 't');
    EXPECT_EQ(items[0].label, t263);
    EXPECT_EQ(items[0].commands[ListItem::Left].commandText, t263);
    EXPECT_EQ(items[0].commands[ListItem::Middle].workFolder, t263);
    EXPECT_EQ(items[1].iconSpec, t263);
    EXPECT_EQ(items[2].toolTip, t263);
    ASSERT_EQ(c.hotKeys.size(), 3u);
    EXPECT_EQ(c.hotKeys[0].windowCaptions, t263);
    EXPECT_EQ(c.hotKeys[1].command.commandText, t263);
    EXPECT_EQ(c.hotKeys[2].command.workFolder, t263);

    // Every text can be stored: the file reads back into the same records.
    std::string image;
    ASSERT_TRUE(serializeConfiguration(c, image));
    Configuration reread;
    ASSERT_TRUE(parseConfiguration(image, reread));
    EXPECT_EQ(reread.lists, c.lists);
    EXPECT_EQ(reread.hotKeys, c.hotKeys);
}

TEST(ListTextImportTest, ANulEndsTheLine) {
    Configuration c = Configuration::defaults();
    // What follows a NUL is dropped up to the next line end: "hidden" is lost, and so is the
    // separator after the second NUL, which leaves the work folder empty. The line after the NUL
    // is read as usual.
    const std::string text = "[L]\n\"a\" tip\0hidden\nL 1 x\0y!`z\n"s;
    ASSERT_TRUE(importText(c, text).completed());
    const ListItem& i = c.lists.at(0).items.at(0);
    EXPECT_EQ(i.iconSpec, "tip");
    EXPECT_EQ(i.commands[ListItem::Left].commandText, "x");
    EXPECT_EQ(i.commands[ListItem::Left].workFolder, "");
}

// With the mark EF BB BF the text is converted to the single-byte Windows code page: C3 A9 becomes
// E9, and the euro sign E2 82 AC becomes 80. A character with no place there, like the Chinese one
// in the tool tip, becomes a question mark. The mark itself must not hide the bracket of the first
// header.
TEST(ListTextImportTest, UTF8WithItsByteOrderMarkIsConverted) {
    Configuration c = Configuration::defaults();
    LineLog log;
    ASSERT_TRUE(importText(c, "\xEF\xBB\xBF[Caf\xC3\xA9]\n\"\xE2\x82\xAC 5\" *\xE4\xB8\xAD\n", &log)
                    .completed());
    EXPECT_TRUE(log.texts.empty());
    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(c.lists[0].listName(), "Caf\xE9");
    EXPECT_EQ(c.lists[0].items.at(0).label, "\x80 5");
    EXPECT_EQ(c.lists[0].items[0].toolTip, "?");

    // Without the mark the bytes are ANSI, as they are.
    Configuration ansi = Configuration::defaults();
    ASSERT_TRUE(importText(ansi, "[Caf\xC3\xA9]\n").completed());
    EXPECT_EQ(ansi.lists.at(0).listName(), "Caf\xC3\xA9");
}

// --- Files and the user interface ---------------------------------------------------------

TEST(ListTextFileTest, ExportAndImportThroughTheUserInterface) {
    test::TempDir dir;
    const Configuration original = richConfiguration();

    test::ScriptedUserInterface ui;
    // The second answer, nullopt, is a cancelled dialog. The first path has no extension, so the
    // file has to appear as lists.txt and not under the name given.
    ui.saveFileAnswers = {dir.file("lists"), std::nullopt};
    exportLists(original, ui);
    exportLists(original, ui); // cancelled: nothing
    ASSERT_EQ(ui.saveFileRequests.size(), 2u);
    EXPECT_EQ(ui.saveFileRequests[0].filters.size(), 2u);
    EXPECT_EQ(ui.saveFileRequests[0].filters[0].caption, "Text files (*.txt)");
    EXPECT_EQ(ui.saveFileRequests[0].filters[0].patterns, "*.txt");
    EXPECT_EQ(ui.saveFileRequests[0].filters[1].caption, "All Files (*.*)");
    EXPECT_EQ(ui.saveFileRequests[0].filters[1].patterns, "*.*");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(fileExists(dir.file("lists")));
    // A file that is missing reads as an empty text here and fails the comparison, since an export
    // has at least the hot key header.
    EXPECT_EQ(readWholeFile(dir.file("lists.txt")).value_or(""), exportListsText(original));

    Configuration c = Configuration::defaults();
    ui.openFileAnswers = {dir.file("lists.txt"), std::nullopt};
    importLists(c, ui);
    // The cancelled dialog must leave the lists and hot keys of the first import in place and show
    // no message.
    importLists(c, ui);
    EXPECT_EQ(ui.openFileRequests.size(), 2u);
    EXPECT_EQ(c.hotKeys, original.hotKeys);
    EXPECT_EQ(c.lists.size(), original.lists.size());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.okCancelQuestions.empty());
}

TEST(ListTextFileTest, ExportPathGetsTxtOnlyWithoutADotInItsName) {
    EXPECT_EQ(exportPathFor("/home/me/lists"), "/home/me/lists.txt");
    EXPECT_EQ(exportPathFor("/home/me/.config/lists"), "/home/me/.config/lists.txt");
    EXPECT_EQ(exportPathFor("C:\\My.Folder\\lists"), "C:\\My.Folder\\lists.txt");
    EXPECT_EQ(exportPathFor("/home/me/lists.txt"), "/home/me/lists.txt");
    EXPECT_EQ(exportPathFor("/home/me/lists.bak"), "/home/me/lists.bak");
    EXPECT_EQ(exportPathFor("lists"), "lists.txt");
}

TEST(ListTextFileTest, FilesThatCannotBeAccessed) {
    test::TempDir dir;
    const std::string nowhere = dir.file("no-such-folder/lists.txt");
    // One interface serves the whole test, so its messages add up: the indexes 0, 1 and 2 below
    // belong to the export, the import and the FIFO.
    test::ScriptedUserInterface ui;
    // The folder does not exist, so no file can be created there. The caller gets false and the
    // user one message with the path.
    EXPECT_FALSE(exportLists(richConfiguration(), nowhere, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot access file\r");
    EXPECT_EQ(ui.messages[0].second, nowhere);

    // An existing file is replaced whole or not at all.
    const std::string existing = dir.file("existing.txt");
    ASSERT_TRUE(writeFileAtomically(existing, "old"));
    EXPECT_TRUE(exportLists(richConfiguration(), existing, ui));
    EXPECT_EQ(readWholeFile(existing).value_or(""), exportListsText(richConfiguration()));

    Configuration c = richConfiguration();
    // A file that cannot be opened must leave the configuration alone, hot keys included. The copy
    // serves both failed imports below.
    const Configuration before = c;
    const ListImportResult r = importLists(c, nowhere, ui);
    EXPECT_EQ(r.status, ListImportResult::Status::CannotOpen);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "Cannot access file\r");
    EXPECT_EQ(ui.messages[1].second, nowhere);
    EXPECT_EQ(c, before);

    // A FIFO is refused at once, not waited on.
    const std::string fifo = dir.file("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::alarm(20); // a read that waited for a writer would hang the run instead of failing
    EXPECT_EQ(importLists(c, fifo, ui).status, ListImportResult::Status::CannotOpen);
    ::alarm(0);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2].text, "Cannot access file\r");
    EXPECT_EQ(ui.messages[2].second, fifo);
    EXPECT_EQ(c, before);
}

// The editor says once, at the end, how many records the limits cost; nothing when none.
TEST(ListTextFileTest, RecordsDroppedAtTheLimitsAreToldOnce) {
    test::TempDir dir;
    const std::string path = dir.file("big.txt");
    std::string text = "[Big]\n";
    for (int i = 0; i < 1001; ++i) {
        text += "\"item\"\n";
    }
    ASSERT_TRUE(writeFileAtomically(path, text));
    Configuration c = Configuration::defaults();
    test::ScriptedUserInterface ui;
    EXPECT_TRUE(importLists(c, path, ui).completed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "1 item or hot key of the text was dropped: a command list holds "
              "at most 1000 items, and there are at most 150 hot keys.");

    ASSERT_TRUE(writeFileAtomically(path, "[Big]\n\"one\"\n"));
    EXPECT_TRUE(importLists(c, path, ui).completed());
    EXPECT_EQ(ui.messages.size(), 1u);
}

// A text larger than any the import takes (here a sparse one of NULs) is refused before it is
// read, with the reason; the configuration is untouched.
TEST(ListTextFileTest, ATextTooLargeToImportIsRefusedUnread) {
    test::TempDir dir;
    const std::string path = dir.file("huge.txt");
    ASSERT_TRUE(writeFileAtomically(path, "[L]\n"));
    if (::truncate(path.c_str(), static_cast<off_t>(kLargestImportText + 1)) != 0) {
        GTEST_SKIP() << "this file system makes no sparse file that large";
    }
    Configuration c = richConfiguration();
    const Configuration before = c;
    test::ScriptedUserInterface ui;
    EXPECT_EQ(importLists(c, path, ui).status, ListImportResult::Status::CannotOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot access file\r");
    EXPECT_EQ(ui.messages[0].second, path + "\rFile too large");
    EXPECT_EQ(c, before);
}

TEST(ListTextFileTest, LineMessagesAskOkOrCancelAndStopsAreShown) {
    test::TempDir dir;
    const std::string path = dir.file("bad.txt");
    ASSERT_TRUE(writeFileAtomically(path, "before\n[L]\n%s%n%x\n\"a\"\nbad %s\n[*x]\n\"late\"\n"));

    Configuration c = Configuration::defaults();
    test::ScriptedUserInterface ui;
    // One OK for each of the three bad lines, so that the import gets as far as the stop.
    ui.okCancelAnswers = {true, true, true};
    const ListImportResult r = importLists(c, path, ui);
    EXPECT_EQ(r.status, ListImportResult::Status::Stopped);
    ASSERT_EQ(ui.okCancelQuestions.size(), 3u);
    for (const auto& q : ui.okCancelQuestions) {
        EXPECT_EQ(q.title, "Windows Tarnwick");
    }
    EXPECT_EQ(ui.okCancelQuestions[0].text, "Line: 1 No list for input line\rbefore");
    // The line is shown as it is, never read as a format.
    EXPECT_EQ(ui.okCancelQuestions[1].text, "Line: 3 No label for command\r%s%n%x");
    EXPECT_EQ(ui.okCancelQuestions[2].text,
              "Line: 5 Invalid list item; first char must be L,M,R,F\rbad %s");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "List names cannot start with *\r");
    EXPECT_EQ(ui.messages[0].second, "[*x]");
    EXPECT_EQ(labels(c.lists.at(0)), std::vector<std::string>{"a"});
}

} // namespace
} // namespace tarn
