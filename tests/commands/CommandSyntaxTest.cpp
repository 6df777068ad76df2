/*
 * Checks, mostly with tables of cases, how a command text is split into program part and
 * parameters, composed again, matched to a command kind, and merged with further commands or
 * browsed text. The byte 0xFE is the mark that can end a program part, and splitting and composing
 * must agree on it. Each table feeds one parameterised test whose fixture adds nothing; the other
 * tests are plain ones that share no state. Composed text is cut to 262 characters, while
 * parameters joined with further commands may reach 263.
 */
#include "commands/CommandSyntax.h"
#include "commands/BuiltinCatalogue.h"
#include "commands/EntryRoutines.h"
#include "commands/FileFilterList.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn {
namespace {

// The blank in the path is what makes it need the mark or quotes. Tables below use the string in
// their initialisers, so it has to stay above them: such initialisers run in order of definition.
const std::string kPath = "C:\\Program Files\\x\\p.exe";

// The name becomes part of the test name, so it has to be unique within its table and made of
// letters and digits.
struct SplitCase {
    const char* name;
    std::string text;
    // Codes 0 and 1 mean that no separator is in use: "notepad<calc x" with code 1 splits at the
    // blank into "notepad<calc" and "x".
    char separator;
    std::string program;
    std::string parameters;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesProgramPartAndParameters) {
    const SplitCase& c = GetParam();
    const CommandLineParts parts = splitCommandLine(c.text, c.separator);
    EXPECT_EQ(parts.program, c.program);
    EXPECT_EQ(parts.parameters, c.parameters);
}

// The separator cuts first, even inside quotes, and a quote left open that way ends at a blank or
// at the end of the text. After that a closed quote decides, then the mark, then the first blank.
// Just that one blank is dropped, so two blanks leave one at the head of the parameters, and a
// blank after a closing quote stays. One row writes its mark in a literal of its own because the c
// that follows would otherwise be read as another hex digit of the escape.
const SplitCase kSplitCases[] = {
    {"OneWord", "notepad.exe", '<', "notepad.exe", ""},
    {"TwoWords", "notepad.exe readme.txt", '<', "notepad.exe", "readme.txt"},
    {"OnlyTheFirstBlankSeparates", "notepad.exe  a b", '<', "notepad.exe", " a b"},
    {"TrailingBlank", "abc ", '<', "abc", ""},
    {"Empty", "", '<', "", ""},
    {"MarkForm", kPath + "\xFE-a", '<', kPath, "-a"},
    {"MarkFormWithoutParameters", kPath + "\xFE", '<', kPath, ""},
    {"MarkBeatsAnEarlierBlank",
     "a b\xFE"
     "c d",
     '<', "a b", "c d"},
    {"QuotedKeepsTheLeadingBlank", "\"" + kPath + "\" -a", '<', kPath, " -a"},
    {"QuotedAlone", "\"" + kPath + "\"", '<', kPath, ""},
    {"QuotedIgnoresTheMark", "\"a b\"\xFEx", '<', "a b", "\xFEx"},
    {"QuoteNeverClosedEndsAtTheBlank", "\"C:\\a b", '<', "C:\\a", "b"},
    {"SeparatorEndsTheFirstCommand", "*Window Close under<notepad", '<', "*Window", "Close under"},
    {"OneWordBeforeTheSeparator", "notepad<calc x", '<', "notepad", ""},
    {"SeparatorCutsBeforeTheQuoteCloses", "\"C:\\a<b\\p.exe\" x", '<', "C:\\a", ""},
    {"NoSeparatorCodeZero", "*Window Close under<notepad", '\0', "*Window", "Close under<notepad"},
    {"NoSeparatorCodeOne", "notepad<calc x", '\x01', "notepad<calc", "x"},
    {"OtherSeparatorCharacter", "a b<c|d", '|', "a", "b<c"},
    {"UpperBytesKept", "caf\xE9.exe \xE9t\xE9", '<', "caf\xE9.exe", "\xE9t\xE9"},
};

// The generator puts the row's name into the test name in place of an index, so a failing row can
// be found by its name.
INSTANTIATE_TEST_SUITE_P(CommandSyntax, SplitCommandLineTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ComposeCase {
    const char* name;
    std::string program;
    std::string parameters;
    std::string text;
};

class ComposeCommandLineTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeCommandLineTest, GivesTheCommandText) {
    const ComposeCase& c = GetParam();
    EXPECT_EQ(composeCommandLine(c.program, c.parameters), c.text);
}

// Outer quotes and trailing blanks of the program part go, but its first character stays even if
// it is a blank. A blank left inside, or a mark in the parameters that survives the cut, calls for
// the mark; otherwise one blank joins program and parameters. Several lengths sit at the limit of
// 262: 250 p, a blank and 11 x fill it, so the mark behind 20 x is cut off and has no effect.
// After 261 p just the joining blank would fit, so it is left out.
const ComposeCase kComposeCases[] = {
    {"PathWithBlankGetsTheMark", kPath, "-a", kPath + "\xFE-a"},
    {"MarkAlsoWithoutParameters", kPath, "", kPath + "\xFE"},
    {"PlainProgramAlone", "notepad.exe", "", "notepad.exe"},
    {"PlainProgramAndBlank", "notepad.exe", "a.txt", "notepad.exe a.txt"},
    {"TrailingBlanksOfTheProgramGo", "notepad.exe   ", "a.txt", "notepad.exe a.txt"},
    {"FirstCharacterStays", " ", "x", " \xFEx"},
    {"EmptyProgram", "", "x", " x"},
    {"ParametersKeepTheirBlanks", "*Window", " Close  under ", "*Window  Close  under "},
    {"TypedQuotesBecomeTheMarkForm", "\"" + kPath + "\"", "-a", kPath + "\xFE-a"},
    {"TypedQuotesWithoutBlank", "\"notepad\" ", "-a", "notepad -a"},
    {"CutAt262", "a", std::string(300, 'b'), "a " + std::string(260, 'b')},
    // A mark in the parameters would end the program part after a blank: it gets the mark.
    {"MarkInTheParametersGetsTheMark", "notepad", "\xFE.txt", "notepad\xFE\xFE.txt"},
    {"MarkBeyondTheCutDoesNotCount", std::string(250, 'p'), std::string(20, 'x') + "\xFE",
     std::string(250, 'p') + ' ' + std::string(11, 'x')},
    // A program part with blanks that fills the text gives way to its mark.
    {"MarkOfALongProgramSurvivesTheCut", "a " + std::string(300, 'b'), "-x",
     "a " + std::string(259, 'b') + "\xFE"},
    // No blank that the cut would leave at the end with nothing after it.
    {"NoBlankBeforeParametersThatAreCutAway", std::string(261, 'p'), "-x", std::string(261, 'p')},
};

INSTANTIATE_TEST_SUITE_P(CommandSyntax, ComposeCommandLineTest, ::testing::ValuesIn(kComposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameters contain a blank too, so the mark alone tells where the program part ends.
TEST(CommandSyntaxTest, ComposedMarkFormSplitsBack) {
    const std::string text = composeCommandLine(kPath, "-a b");
    // What stands before the mark belongs to the program part, so a joining blank there would come
    // back as part of the path.
    EXPECT_EQ(text.find(' ' + std::string("\xFE")), std::string::npos);
    EXPECT_EQ(splitCommandLine(text, '<'), (CommandLineParts{kPath, "-a b"}));
}

// Texts the fuzzer found whose composition came back as another text when split and composed
// once more; each must now compose to a text that stays.
TEST(CommandSyntaxTest, ComposedTextsSplitAndComposeBackToThemselves) {
    // One round of splitting and composing. Splitting drops everything from the separator on, so
    // the further commands are fetched from the original text and joined to the parameters before
    // composing.
    const auto recomposed = [](const std::string& text, char separator) {
        const CommandLineParts parts = splitCommandLine(text, separator);
        return composeCommandLine(parts.program, withMoreCommands(parts.parameters, separator,
                                                                  moreCommandsOf(text, separator)));
    };
    // The last three texts are longer than 262 characters, so the first round also has to cut
    // them; the fourth has 8 + 254 + 3 + 20 = 285.
    const std::pair<std::string, char> texts[] = {
        {"*Window \xFE\xFE", '\0'},
        {"\xFF\xF9\xF9\xFE \xFF" + std::string(150, 'x') + "\xFE" + std::string(150, 'y'), ';'},
        {"\"*Windo" + std::string(255, ')') + " GGGGG\"\xFF*", '<'},
        {"notepad " + std::string(254, 'x') + " a\xFE" + std::string(20, 'y'), '<'},
    };
    for (const auto& [text, separator] : texts) {
        // The first round may change the text, so the input is not compared; just a second round
        // has to leave the result as it is.
        const std::string once = recomposed(text, separator);
        EXPECT_LE(once.size(), kMaxCommandTextLength);
        EXPECT_EQ(recomposed(once, separator), once) << once;
    }
}

struct KindCase {
    const char* name;
    std::string text;
    // Program is also the answer when no builtin matches, as for an empty text or a star alone.
    CommandKind kind;
};

class LookupCommandKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LookupCommandKindTest, TakesTheFirstWord) {
    EXPECT_EQ(lookupCommandKind(GetParam().text), GetParam().kind);
}

// One leading semicolon is skipped, also behind an opening quote, but a leading blank is not. The
// lookup is given no separator, so "*Window<notepad" counts as a single word and gives Program.
// Different builtins can share a kind: Keys, Message and Mouse all give Send.
const KindCase kKindCases[] = {
    {"BuiltinWithParameters", "*Window Close under", CommandKind::Window},
    {"Capitals", "*WINDOW Close", CommandKind::Window},
    {"LowerCase", "*window", CommandKind::Window},
    {"LeadingSemicolon", ";*Window Close", CommandKind::Window},
    {"OnlyOneSemicolonSkipped", ";;*Window", CommandKind::Program},
    {"Quoted", "\"*Window\" Close", CommandKind::Window},
    {"QuotedWithSemicolon", "\";*Window\"", CommandKind::Window},
    {"QuoteNeverClosed", "\"*Window Close", CommandKind::Window},
    {"LongerWord", "*Windows", CommandKind::Program},
    {"WholeTextNotCutAtSeparator", "*Window<notepad", CommandKind::Program},
    {"LeadingBlank", " *Window", CommandKind::Program},
    {"StarAlone", "*", CommandKind::Program},
    {"UnknownStarName", "*Nothing here", CommandKind::Program},
    {"Program", "notepad.exe *Window", CommandKind::Program},
    {"Empty", "", CommandKind::Program},
    {"None", "(none)", CommandKind::Program},
    {"Keys", "*Keys abc", CommandKind::Send},
    {"Message", "*message 5", CommandKind::Send},
    {"Mouse", "*MOUSE LeftClick", CommandKind::Send},
    {"Wait", "*Wait ready", CommandKind::Wait},
    {"VDesk", "*vdesk Next", CommandKind::VDesk},
};

INSTANTIATE_TEST_SUITE_P(CommandSyntax, LookupCommandKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected kinds come from the catalogue itself, so a builtin added there is covered without a new
// row.
TEST(LookupCommandKindTest, FindsEveryBuiltinInAnyCaseWithParameters) {
    for (const BuiltinCommand& builtin : builtinCatalogue()) {
        std::string lower = builtin.name;
        for (char& c : lower) {
            c = foldKeywordChar(c);
        }
        EXPECT_EQ(lookupCommandKind(lower + " x y"), builtin.kind) << builtin.name;
        // One extra letter must spoil the match, which shows that the whole first word is compared
        // and not just its beginning.
        EXPECT_EQ(lookupCommandKind(std::string(builtin.name) + "x"), CommandKind::Program)
            << builtin.name;
    }
}

// Just the first separator counts; later ones stay in the returned text, which can then be taken
// apart in the same way.
TEST(MoreCommandsTest, TextAfterTheFirstSeparator) {
    EXPECT_EQ(moreCommandsOf("*Window Close under<notepad<calc", '<'), "notepad<calc");
    EXPECT_EQ(moreCommandsOf("notepad", '<'), "");
    EXPECT_EQ(moreCommandsOf("a<", '<'), "");
    EXPECT_EQ(moreCommandsOf("a<b", '\0'), "");
    EXPECT_EQ(moreCommandsOf("a<b", '\x01'), "");
}

// The separator is written only together with further commands, so no text ends in a bare
// separator. Empty parameters still get it in front: "<calc".
TEST(MoreCommandsTest, AppendedOnlyWhenInUseAndPresent) {
    EXPECT_EQ(withMoreCommands("Close under", '<', "calc"), "Close under<calc");
    EXPECT_EQ(withMoreCommands("", '<', "calc"), "<calc");
    EXPECT_EQ(withMoreCommands("Close under", '<', ""), "Close under");
    EXPECT_EQ(withMoreCommands("Close under", '\0', "calc"), "Close under");
    EXPECT_EQ(withMoreCommands("Close under", '\x01', "calc"), "Close under");
}

TEST(MoreCommandsTest, CutLengths) {
    // At most 262 characters of the further commands are read, and the whole is cut to 263.
    const std::string more(300, 'm');
    // The limit on the further commands applies before the joined length is checked: 1 + 262 gives
    // exactly 263.
    EXPECT_EQ(withMoreCommands("", '<', more), "<" + std::string(262, 'm'));
    // Here the total length decides: 200 + 1 leaves room for 62 of the further characters.
    const std::string joined = withMoreCommands(std::string(200, 'p'), '<', more);
    EXPECT_EQ(joined, std::string(200, 'p') + "<" + std::string(62, 'm'));
    EXPECT_EQ(joined.size(), kMaxEntryFieldLength);
}

struct InsertCase {
    const char* name;
    std::string text;
    bool focus;
    // Start and end offset, the end not included: {1, 2} in "abc" covers the b, and equal values
    // are a caret.
    EntryControl::TextSelection selection;
    std::string inserted;
    std::string result;
};

class InsertAtSelectionTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertAtSelectionTest, MergesTheBrowseResult) {
    const InsertCase& c = GetParam();
    EntryControl control;
    control.text = c.text;
    // Without focus the selection is ignored and the text goes to the end.
    control.focus = c.focus;
    insertAtSelection(control, c.selection, c.inserted);
    EXPECT_EQ(control.text, c.result);
}

// A start that is negative or past the text means appending, while an end past the text is taken
// as its end. The result is cut to 262 characters from the right, so inserting at the front loses
// old text (3 + 259) and appending loses new text (260 + 2).
const InsertCase kInsertCases[] = {
    {"ReplacesTheSelection", "abc", true, {1, 2}, "X", "aXc"},
    {"InsertsAtTheCaret", "abc", true, {1, 1}, "X", "aXbc"},
    {"AtTheEnd", "abc", true, {3, 3}, "X", "abcX"},
    {"WithoutFocusAppends", "abc", false, {1, 2}, "X", "abcX"},
    {"StartPastTheTextAppends", "abc", true, {5, 5}, "X", "abcX"},
    {"InvalidSelectionAppends", "abc", true, {-1, -1}, "X", "abcX"},
    {"EndPastTheText", "abc", true, {1, 10}, "X", "aX"},
    {"CutWhileInserting",
     std::string(260, 'a'),
     true,
     {0, 0},
     "XYZ",
     "XYZ" + std::string(259, 'a')},
    {"CutWhileAppending",
     std::string(260, 'a'),
     false,
     {0, 0},
     "XYZ",
     std::string(260, 'a') + "XY"},
};

INSTANTIATE_TEST_SUITE_P(CommandSyntax, InsertAtSelectionTest, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bar divides caption from pattern as well as one pair from the next, and a double bar ends the
// list. Semicolons are not split, so one filter keeps several patterns in a single string.
TEST(FileFilterListTest, ReadsCaptionAndPatternPairs) {
    const std::vector<FileFilter> filters =
        parseFileFilterList("Clip files (*.txt;*.clprtf)|*.txt;*.clprtf|All Files (*.*)|*.*||");
    // Stops the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].caption, "Clip files (*.txt;*.clprtf)");
    EXPECT_EQ(filters[0].patterns, "*.txt;*.clprtf");
    EXPECT_EQ(filters[1].caption, "All Files (*.*)");
    EXPECT_EQ(filters[1].patterns, "*.*");
    EXPECT_TRUE(parseFileFilterList("").empty());
    EXPECT_TRUE(parseFileFilterList("||").empty());
}

} // namespace
} // namespace tarn
