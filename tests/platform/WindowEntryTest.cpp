/*
 * Checks the text form of a window entry by writing entries out and parsing them back. Valid
 * entries must come back equal, with overlong texts cut, while damaged text must give no entry at
 * all. The tests start from one sample entry, and the damaged texts are made by editing its
 * written form.
 */
#include "platform/WindowEntry.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

WindowEntry sampleEntry() {
    WindowEntry entry;
    entry.pid = 4242;
    // The pid sits above the serial bits and must match the pid field, so change both together or
    // parsing refuses the entry.
    entry.handle = (static_cast<WindowHandle>(4242) << kWindowSerialBits) | 0x00ABCD;
    entry.windowClass = kMainWindowClass;
    entry.title = "Tarnwick home";
    entry.rect = {-10, 20, 1034, 788};
    entry.created = 1700000000123456789;
    return entry;
}

TEST(WindowEntryTest, EveryByteOfClassAndTitleSurvives) {
    WindowEntry entry = sampleEntry();
    entry.windowClass = "class with blanks=and%signs";
    // The null is appended as a char because a literal passed to the constructor would end there.
    entry.title = std::string("line\nbreak\r tab\t del\x7F nul") + '\0' + "\xE9t\xE9 100%";
    entry.visible = false;

    std::string text = formatWindowEntry(entry);
    // The line feed in the title must be escaped; written raw, it would make nine.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8) << text;
    EXPECT_EQ(parseWindowEntry(text), entry);
}

TEST(WindowEntryTest, OverlongTextsAreCutWhenWrittenAndTheLongestEntryIsRead) {
    WindowEntry entry = sampleEntry();
    // Every byte escaped: the largest file that can be written.
    entry.windowClass = std::string(kMaxEntryTextLength + 100, '\n');
    entry.title = std::string(kMaxEntryTextLength + 100, '%');
    std::optional<WindowEntry> read = parseWindowEntry(formatWindowEntry(entry));
    ASSERT_TRUE(read);
    // The limit counts bytes before escaping, so a full-length text survives although its written
    // form is longer.
    EXPECT_EQ(read->windowClass, std::string(kMaxEntryTextLength, '\n'));
    EXPECT_EQ(read->title, std::string(kMaxEntryTextLength, '%'));
}

TEST(WindowEntryTest, MalformedTextsAreRefused) {
    const std::string good = formatWindowEntry(sampleEntry());
    // Without this check, a parser that refused everything would pass all the cases below.
    ASSERT_TRUE(parseWindowEntry(good));
    auto replaced = [&](const std::string& from, const std::string& to) {
        // Edits a copy, and only at the first match, so the cases stay independent.
        std::string text = good;
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text has one defect: dropping just the final newline is enough, and 1O34 holds a letter
    // O.
    const Case cases[] = {
        {"empty", ""},
        {"other header", replaced("tarnwick-window 1", "tarnwick-window 2")},
        {"cut before the last newline", good.substr(0, good.size() - 1)},
        {"cut in the middle", good.substr(0, good.find("rect="))},
        {"missing title", replaced("title=Tarnwick home\n", "")},
        {"title twice", replaced("title=Tarnwick home\n", "title=a\ntitle=b\n")},
        {"line without =", replaced("visible=1", "visible")},
        {"three corners", replaced("rect=-10 20 1034 788", "rect=-10 20 1034")},
        {"blank too many", replaced("rect=-10 20 1034 788", "rect=-10  20 1034 788")},
        {"corner not a number", replaced("1034", "1O34")},
        {"bad escape", replaced("Tarnwick home", "Tarnwick %G0")},
        {"escape cut short", replaced("Tarnwick home", "Tarnwick %4")},
        {"short handle", replaced("handle=", "handle=0")},
        {"pid not in the handle", replaced("pid=4242", "pid=4243")},
        {"negative pid", replaced("pid=4242", "pid=-4242")},
        {"visible neither 0 nor 1", replaced("visible=1", "visible=yes")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWindowEntry(c.text), std::nullopt) << c.what;
    }
}

TEST(WindowEntryTest, UnknownKeysAreIgnored) {
    std::string text = formatWindowEntry(sampleEntry()) + "colour=blue\n";
    EXPECT_EQ(parseWindowEntry(text), sampleEntry());
}

} // namespace
} // namespace tarn
