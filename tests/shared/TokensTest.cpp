/*
 * Pins down how a command line is cut into tokens, and above all where the cursor stands after
 * each one, because the next call starts there. A table checks single calls, and a final test
 * chains calls over a whole line.
 */
#include "shared/Tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarn {
namespace {

struct TokenCase {
    const char* name;
    std::string text;
    std::size_t cursor;
    std::string token;
    std::size_t cursorAfter;
};

class NextTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, ReadsOneToken) {
    const TokenCase& c = GetParam();
    std::size_t cursor = c.cursor;
    EXPECT_EQ(nextToken(c.text, cursor), c.token);
    EXPECT_EQ(cursor, c.cursorAfter);
}

// A word takes one following blank with it, so "abc   def" leaves the cursor at 4, but a quoted
// token stops right after its closing quote, at 5 in the Quoted case. A cursor beyond the end is
// pulled back to the length: 5 becomes 2 for "ab".
const TokenCase kTokenCases[] = {
    {"Empty", "", 0, "", 0},
    {"OnlyBlanks", "   ", 0, "", 3},
    {"WordToEnd", "abc", 0, "abc", 3},
    {"SkipsLeadingBlanks", "  abc def", 0, "abc", 6},
    {"StartsAtCursor", "abc def", 4, "def", 7},
    {"MovesPastOneBlankOnly", "abc   def", 0, "abc", 4},
    {"TrailingBlank", "abc ", 0, "abc", 4},
    {"Quoted", "\"a b\" c", 0, "a b", 5},
    {"QuotedWithoutClosingQuote", "\"a b", 0, "a b", 4},
    {"EmptyQuoted", "  \"\" x", 0, "", 4},
    {"QuoteEndsTokenWithoutBlank", "\"a\"b", 0, "a", 3},
    {"QuoteInsideWordIsKept", "a\"b c", 0, "a\"b", 4},
    {"TabIsNotABlank", "a\tb c", 0, "a\tb", 4},
    {"CursorAtEnd", "ab", 2, "", 2},
    {"CursorBeyondEnd", "ab", 5, "", 2},
};

// The name field becomes part of the test's name, so it must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tokens, NextTokenTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NextTokenSequenceTest, ReadsACommandLineTokenByToken) {
    const std::string line = "*CommandLists \"*My List\" D:\\cfg  \"x y\"";
    std::vector<std::string> tokens;
    std::size_t cursor = 0;
    // No empty token follows the last one, because the line ends at a closing quote.
    while (cursor < line.size()) {
        tokens.push_back(nextToken(line, cursor));
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"*CommandLists", "*My List", "D:\\cfg", "x y"}));
    EXPECT_EQ(cursor, line.size());
}

} // namespace
} // namespace tarn
