#include "shared/AnsiCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn {
namespace {

TEST(AnsiCodecTest, EveryByteStringSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string utf8 = ansiToUtf8(all);
    EXPECT_EQ(utf8ToAnsi(utf8), all);
    // Each byte alone too, so no byte depends on its neighbours.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToAnsi(ansiToUtf8(one)), one) << "byte " << b;
    }
}

TEST(AnsiCodecTest, AsciiIsUnchanged) {
    EXPECT_EQ(ansiToUtf8("C:\\Tools\\run.exe /x"), "C:\\Tools\\run.exe /x");
    EXPECT_EQ(utf8ToAnsi("(none)"), "(none)");
    EXPECT_EQ(ansiToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(AnsiCodecTest, KnownMappings) {
    EXPECT_EQ(ansiToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(ansiToUtf8("\x9F"), "\u0178");
    EXPECT_EQ(ansiToUtf8("\xFE"), "\u00FE"); // the parameter mark
    EXPECT_EQ(ansiToUtf8("\x85"), "\u2026");
    EXPECT_EQ(ansiToUtf8("\x99"), "\u2122");
    EXPECT_EQ(ansiToUtf8("\xA0"), "\u00A0");
    EXPECT_EQ(ansiToUtf8("\xE9"), "\u00E9");
    EXPECT_EQ(ansiToUtf8("\xFF"), "\u00FF");

    EXPECT_EQ(utf8ToAnsi("\u20AC"), "\x80");
    EXPECT_EQ(utf8ToAnsi("\u0178"), "\x9F");
    EXPECT_EQ(utf8ToAnsi("prog\u00FE-x"), "prog\xFE-x");
    EXPECT_EQ(utf8ToAnsi("caf\u00E9 \u201Cquoted\u201D"), "caf\xE9 \x93quoted\x94");
}

TEST(AnsiCodecTest, UndefinedBytesKeepTheirC1CodePoints) {
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const std::string one(1, static_cast<char>(b));
        const std::string expected = {static_cast<char>(0xC2), static_cast<char>(b)};
        EXPECT_EQ(ansiToUtf8(one), expected) << "byte " << int{b};
        EXPECT_EQ(utf8ToAnsi(expected), one) << "byte " << int{b};
    }
}

TEST(AnsiCodecTest, CodePointsWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToAnsi("\u0100"), "?");         // Latin Extended-A, not in 1252
    EXPECT_EQ(utf8ToAnsi("\u4E2D\u6587"), "??");  // one mark per code point
    EXPECT_EQ(utf8ToAnsi("a\U0001F600b"), "a?b"); // four-byte sequence
    EXPECT_EQ(utf8ToAnsi("\u0080"), "?");         // C1 control that 1252 puts the euro in place of
    EXPECT_EQ(utf8ToAnsi("\u009F"), "?");
    EXPECT_EQ(utf8ToAnsi("\uFFFD"), "?");
}

TEST(AnsiCodecTest, MalformedInputBecomesQuestionMarks) {
    EXPECT_EQ(utf8ToAnsi("\x80"), "?"); // stray continuation byte
    EXPECT_EQ(utf8ToAnsi("a\xBF\xBF"
                         "b"),
              "a??b");
    EXPECT_EQ(utf8ToAnsi("\xC3"), "?");                // cut at the end
    EXPECT_EQ(utf8ToAnsi("\xE2\x82"), "?");            // cut three-byte sequence: one mark
    EXPECT_EQ(utf8ToAnsi("\xE2\x82x"), "?x");          // interrupted, the next byte is kept
    EXPECT_EQ(utf8ToAnsi("\xC0\xAF"), "??");           // overlong "/"
    EXPECT_EQ(utf8ToAnsi("\xE0\x80\xAF"), "???");      // overlong, three bytes
    EXPECT_EQ(utf8ToAnsi("\xED\xA0\x80"), "???");      // surrogate U+D800
    EXPECT_EQ(utf8ToAnsi("\xF4\x90\x80\x80"), "????"); // above U+10FFFF
    EXPECT_EQ(utf8ToAnsi("\xF5\xFF\xFE"), "???");      // bytes that never occur
    EXPECT_EQ(utf8ToAnsi("\xC3\xA9\xC3"), "\xE9?");
}

TEST(AnsiCodecTest, ExactConversionRefusesWhatItCannotWrite) {
    EXPECT_EQ(utf8ToAnsiExactly("\xC3\x84rger \xE2\x82\xAC?"), "\xC4rger \x80?");
    EXPECT_EQ(utf8ToAnsiExactly(""), "");
    for (const char* refused : {"a\u0100", "\u4E2D", "\xC3", "x\xC0\xAF", "\xFE"}) {
        EXPECT_EQ(utf8ToAnsiExactly(refused), std::nullopt) << refused;
    }
}

TEST(AnsiCodecTest, AnyInputIsSafe) {
    // Every two-byte input, and long runs of lead bytes, give one byte per code point or
    // malformed part and never more bytes than the input.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string in = {static_cast<char>(a), static_cast<char>(b)};
            const std::string out = utf8ToAnsi(in);
            EXPECT_GE(out.size(), 1u);
            EXPECT_LE(out.size(), 2u);
        }
    }
    EXPECT_EQ(utf8ToAnsi(std::string(1000, '\xF0')), std::string(1000, '?'));
    EXPECT_EQ(utf8ToAnsi(""), "");
    EXPECT_EQ(ansiToUtf8(""), "");
}

TEST(AnsiCodecTest, TheDefaultIsWindows1252) {
    EXPECT_EQ(AnsiCodec::windows1252().toUtf8("\x80\xFE"), ansiToUtf8("\x80\xFE"));
    EXPECT_EQ(AnsiCodec::windows1252().fromUtf8("\u20AC"), utf8ToAnsi("\u20AC"));
}

} // namespace
} // namespace tarn
