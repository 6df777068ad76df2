#include <gtest/gtest.h>

#include "commands/FolderFormatForm.h"
#include "shared/NumberValidation.h"
#include "support/ScriptedUserInterface.h"

namespace tarn {
namespace {

using Form = FolderFormatForm;

class FolderFormatFormTest : public ::testing::Test {
protected:
    // The line the dialog writes on OK after opening on `line` and changing nothing.
    std::string reopened(const std::string& line) {
        std::string buffer = line;
        Form dialog(buffer, ui);
        EXPECT_TRUE(dialog.ok()) << line;
        return buffer;
    }

    test::ScriptedUserInterface ui;
};

TEST_F(FolderFormatFormTest, EmptyLineOpensOnTheDefaultsAndStaysEmpty) {
    std::string line;
    Form dialog(line, ui);
    EXPECT_EQ(dialog.checks, (std::array<int, Form::kBoxCount>{}));
    EXPECT_EQ(dialog.columnCount, "0");
    EXPECT_EQ(dialog.textLimit, "64");
    EXPECT_EQ(dialog.sort, Form::Sort::Name);
    EXPECT_TRUE(dialog.carried.empty());
    line = "not yet written";
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(line, "");
}

TEST_F(FolderFormatFormTest, ReadsTheControlsAndWritesThemInTableOrder) {
    std::string line = "autocol 22 NOICONS explorer2";
    Form dialog(line, ui);
    EXPECT_EQ(dialog.checks[Form::NoIcons], 1);
    EXPECT_EQ(dialog.checks[Form::Explorer], 2);
    EXPECT_EQ(dialog.columnCount, "22");
    EXPECT_TRUE(dialog.lineBetweenColumns);
    EXPECT_FALSE(dialog.submenusToo);
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(line, "noicons Explorer2 Autocol 22 ");

    struct Case {
        const char* line;
        const char* written;
    };
    for (const Case& c : {
             Case{"center folderdots", "folderdots center "},
             Case{"CENTER under", "Under "}, // the later one wins, as in the menus
             Case{"autosoftcolall 4", "Autosoftcolall 4 "},
             Case{"autocolall 3", "Autocolall 3 "},
             Case{"autosoftcol 5", "Autosoftcol 5 "},
             Case{"autocol 0 nosort", "nosort "},
             Case{"sortext maxtext 63", "sortext Maxtext 63 "},
             Case{"maxtext 64 sorttime", "sorttime "},
             Case{"-.bak .TXT sorttime maxtext 10", "sorttime Maxtext 10 -.bak .TXT "},
             Case{"folderdots folderstart nofolders mne noext folderback nosubdir nofiles explorer "
                  "noicons center",
                  "folderdots folderstart nofolders mne noext folderback nosubdir nofiles explorer "
                  "noicons center "},
         }) {
        EXPECT_EQ(reopened(c.line), c.written) << c.line;
    }
}

TEST_F(FolderFormatFormTest, TheCommandKeepsItsLettersAndComesLast) {
    std::string line = "Cmd \"C:\\My Editor\\Edit.EXE\" folderdots .Txt";
    Form dialog(line, ui);
    EXPECT_EQ(dialog.command, "C:\\My Editor\\Edit.EXE");
    EXPECT_EQ(dialog.extensions, ".Txt");
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(line, "folderdots .Txt cmd \"C:\\My Editor\\Edit.EXE\" ");
    EXPECT_EQ(reopened("cmd Notepad.exe"), "cmd Notepad.exe ");
}

// The dialog reads a keyword as the folder menus do, which the running utility follows too.
TEST_F(FolderFormatFormTest, KeywordsAreReadAsTheFolderMenusReadThem) {
    struct Case {
        const char* line;
        const char* written;
    };
    for (const Case& c : {
             Case{"nofolder", "nosubdir "}, // the menus' other spelling of nosubdir
             Case{"Mnemonics", "mne "},     // any word starting with mne
             Case{"+.bat", "+.bat "},       // an inclusion with its plus sign
             Case{"xcmd foo", "xcmd foo "}, // only the word cmd starts a command
         }) {
        EXPECT_EQ(reopened(c.line), c.written) << c.line;
    }
}

// A column count or text limit without its number counts as 0 and takes no word with it, so
// the keywords after it keep their meaning and their place in the line.
TEST_F(FolderFormatFormTest, AKeywordWithoutItsNumberCountsAsZeroAndKeepsTheNextWord) {
    struct Case {
        const char* line;
        const char* written;
    };
    for (const Case& c : {
             Case{"autocol noicons maxtext nofiles", "nofiles noicons Maxtext 0 "},
             Case{"maxtext nosort", "nosort Maxtext 0 "}, Case{"autocol x", "x "},
             Case{"autosoftcolall -.bak", "-.bak "}, Case{"maxtext", "Maxtext 0 "},
             Case{"autocol \"12\" maxtext 7x", "Autocol 12 Maxtext 7 "}, // numbers still taken
         }) {
        EXPECT_EQ(reopened(c.line), c.written) << c.line;
    }
    std::string line = "autocolall center";
    Form dialog(line, ui);
    EXPECT_EQ(dialog.columnCount, "0");
    EXPECT_TRUE(dialog.submenusToo);
    EXPECT_EQ(dialog.checks[Form::Center], 1);
}

TEST_F(FolderFormatFormTest, WordsWithoutAControlAreCarriedThrough) {
    const std::string unknown =
        "nosubmenu empty 7 - 3 offset 10 20 runnable *all *allclose omit autocolumns 5 Whatever";
    std::string line = "folderdots " + unknown + " sorttime";
    Form dialog(line, ui);
    EXPECT_EQ(dialog.carried.size(), 12u);
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(line, "folderdots sorttime " + unknown + " ");
    // Reading what was written gives the same again.
    EXPECT_EQ(reopened(line), line);
    // An empty value keeps its place.
    EXPECT_EQ(reopened("offset \"\" 4"), "offset \"\" 4 ");
}

TEST_F(FolderFormatFormTest, RefusesBadNumbersQuotesAndTooLongALine) {
    std::string line = "keep me";
    Form dialog(line, ui);
    dialog.columnCount = "100";
    EXPECT_FALSE(dialog.ok());
    EXPECT_EQ(dialog.compose().field, Form::Composed::Field::ColumnCount);
    dialog.columnCount = "x";
    EXPECT_FALSE(dialog.ok());
    dialog.columnCount = "3";
    dialog.textLimit = "65";
    EXPECT_FALSE(dialog.ok());
    dialog.textLimit = "64";
    dialog.command = "say \"hi\"";
    EXPECT_FALSE(dialog.ok());
    dialog.command = "";
    dialog.extensions = std::string(250, 'e');
    EXPECT_FALSE(dialog.ok());
    ASSERT_EQ(ui.messages.size(), 5u);
    EXPECT_EQ(ui.messages[0].text, outOfRangeMessage(0, 99));
    EXPECT_EQ(ui.messages[1].text, kNotAnInteger);
    EXPECT_EQ(ui.messages[2].text, outOfRangeMessage(0, 64));
    EXPECT_EQ(ui.messages[3].text, "A double quote cannot be part of the format keywords.");
    EXPECT_EQ(ui.messages[4].text,
              "The format keywords are too long: 273 characters, at most 253.");
    EXPECT_EQ(line, "keep me");
    dialog.extensions = ".txt";
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(line, "Autosoftcol 3 .txt keep me ");
}

TEST_F(FolderFormatFormTest, HelpTopic) {
    std::string line;
    Form(line, ui).help();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{126});
}

} // namespace
} // namespace tarn
