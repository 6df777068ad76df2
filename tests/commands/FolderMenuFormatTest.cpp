#include "commands/FolderMenuFormat.h"
#include "foldermenus/FolderList.h"
#include "foldermenus/FolderMenuRules.h"

#include <gtest/gtest.h>

#include <cctype>

namespace tarn {
namespace {

using Keyword = FolderMenuFormat::Keyword;
using Word = FolderMenuFormat::Word;

TEST(FolderMenuFormatTest, WordsKeepTheirLettersAreCutAtTheSemicolonAndTakeTheirValues) {
    EXPECT_EQ(FolderMenuFormat::readWords("AutoCol 22 .EXE;nosort"),
              (std::vector<Word>{{Keyword::AutoColumns, "AutoCol", {"22"}},
                                 {Keyword::IncludeExtensions, ".EXE", {}}}));
    EXPECT_EQ(FolderMenuFormat::readWords("CMD \"C:\\My Editor\\e.exe\" Offset 1 2 Mnemonics"),
              (std::vector<Word>{{Keyword::Command, "CMD", {"C:\\My Editor\\e.exe"}},
                                 {Keyword::Offset, "Offset", {"1", "2"}},
                                 {Keyword::Mnemonics, "Mnemonics", {}}}));
    EXPECT_EQ(FolderMenuFormat::readWords("NOSUBMENU -.BAK +.Txt EXPLORER2"),
              (std::vector<Word>{{Keyword::NoSubmenu, "NOSUBMENU", {}},
                                 {Keyword::ExcludeExtensions, "-.BAK", {}},
                                 {Keyword::IncludeExtensions, "+.Txt", {}},
                                 {Keyword::Explorer2, "EXPLORER2", {}}}));
    // A keyword takes the next token whatever it is, also at the end of the line.
    EXPECT_EQ(FolderMenuFormat::readWords("maxtext nosort -"),
              (std::vector<Word>{{Keyword::MaxText, "maxtext", {"nosort"}},
                                 {Keyword::WrittenWithinDays, "-", {""}}}));
    EXPECT_EQ(FolderMenuFormat::readWords("  noicons  nofolders explorer2 *allclose  "),
              (std::vector<Word>{{Keyword::Other, "noicons", {}},
                                 {Keyword::Other, "nofolders", {}},
                                 {Keyword::Explorer2, "explorer2", {}},
                                 {Keyword::AllClose, "*allclose", {}}}));
    EXPECT_TRUE(FolderMenuFormat::readWords("").empty());
    // An empty quoted word is no word, at the end of the line as anywhere else.
    EXPECT_TRUE(FolderMenuFormat::readWords("\"\"\"").empty());
    EXPECT_EQ(FolderMenuFormat::readWords("\"\" nosort \"\" "),
              (std::vector<Word>{{Keyword::NoSort, "nosort", {}}}));
    EXPECT_TRUE(FolderMenuFormat::readWords(";autocol 3").empty());
}

std::string folded(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(FolderMenuFormatTest, WrittenWordsReadBackAsTheyWere) {
    struct Case {
        const char* line;
        const char* written;
    };
    const Case cases[] = {
        {"autocol 22 .exe", "autocol 22 .exe"},
        {"  nosort   mne  ", "nosort mne"},
        // Values with blanks and empty ones are quoted; unknown words stay.
        {"cmd \"C:\\My Editor\\e.exe\" noicons", "cmd \"c:\\my editor\\e.exe\" noicons"},
        {"offset 5", "offset 5 \"\""},
        {"\"two words\" maxtext", "\"two words\" maxtext \"\""},
        {"sorttime;comment", "sorttime"},
        {"\"\"\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<Word> words = FolderMenuFormat::readWords(c.line);
        const std::string written = FolderMenuFormat::writeWords(words);
        // The reader may keep the letter case of the words; the writer writes them as read.
        EXPECT_EQ(folded(written), c.written);
        const std::vector<Word> again = FolderMenuFormat::readWords(written);
        ASSERT_EQ(again.size(), words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(again[i].keyword, words[i].keyword);
            EXPECT_EQ(again[i].values.size(), words[i].values.size());
        }
        EXPECT_EQ(FolderMenuFormat::writeWords(again), written);
    }
}

TEST(FolderMenuFormatTest, KeywordsSetTheirEffects) {
    const FolderMenuFormat none = FolderMenuFormat::parse("");
    EXPECT_EQ(none.autoColumnEvery, 0);
    EXPECT_EQ(none.order, FolderMenuFormat::Order::Label);
    EXPECT_FALSE(none.maxText || none.noSubmenu || none.noSubfolders || none.keepEmpty ||
                 none.noFiles || none.noExtension || none.folderStart || none.folderDots ||
                 none.mnemonics || none.hasInclusionList || none.accessedWithinDays ||
                 none.writtenWithinDays);

    const FolderMenuFormat soft = FolderMenuFormat::parse("AUTOSOFTCOLALL 5");
    EXPECT_EQ(soft.autoColumnEvery, 5);
    EXPECT_FALSE(soft.autoColumnBar);
    EXPECT_TRUE(soft.autoColumnsInEveryMenu);
    const FolderMenuFormat bar = FolderMenuFormat::parse("autocol 22");
    EXPECT_EQ(bar.autoColumnEvery, 22);
    EXPECT_TRUE(bar.autoColumnBar);
    EXPECT_FALSE(bar.autoColumnsInEveryMenu);
    // No positive count: no automatic columns (and nothing divides by it).
    EXPECT_EQ(FolderMenuFormat::parse("autocol x").autoColumnEvery, 0);
    EXPECT_EQ(FolderMenuFormat::parse("autocol -4").autoColumnEvery, 0);

    struct MaxText {
        const char* format;
        int limit;
    };
    for (const MaxText& c : {MaxText{"maxtext 12", 12}, MaxText{"maxtext 50", 30},
                             MaxText{"maxtext 0", 1}, MaxText{"maxtext -7", 1}}) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FolderMenuFormat::parse(c.format).maxText, c.limit);
    }

    const FolderMenuFormat many = FolderMenuFormat::parse(
        "nosubmenu nofolder empty nofiles noext folderstart folderdots mnemonics sortext");
    EXPECT_TRUE(many.noSubmenu && many.noSubfolders && many.keepEmpty && many.noFiles &&
                many.noExtension && many.folderStart && many.folderDots && many.mnemonics);
    EXPECT_EQ(many.order, FolderMenuFormat::Order::Extension);
    EXPECT_TRUE(FolderMenuFormat::parse("nosubdir").noSubfolders);
    EXPECT_FALSE(FolderMenuFormat::parse("nofolders").noSubfolders);
    EXPECT_EQ(FolderMenuFormat::parse("sortext nosort sorttime").order,
              FolderMenuFormat::Order::Time);

    const FolderMenuFormat ages = FolderMenuFormat::parse("7 - 3");
    EXPECT_EQ(ages.accessedWithinDays, 7);
    EXPECT_EQ(ages.writtenWithinDays, 3);
    EXPECT_EQ(FolderMenuFormat::parse("cmd \"notepad %1\"").command, "notepad %1");
    // Keywords in any letter case; the command keeps its letters.
    const FolderMenuFormat loud =
        FolderMenuFormat::parse("CMD \"C:\\My Editor\\E.exe\" MNEX NoFiles");
    EXPECT_EQ(loud.command, "C:\\My Editor\\E.exe");
    EXPECT_TRUE(loud.mnemonics);
    EXPECT_TRUE(loud.noFiles);
}

TEST(FolderMenuFormatTest, ExtensionListsMatchWholeExtensions) {
    const FolderMenuFormat include = FolderMenuFormat::parse(".exe.lnk +.BAT -.txt");
    EXPECT_TRUE(include.hasInclusionList);
    EXPECT_EQ(include.includeExtensions, (std::vector<std::string>{".exe", ".lnk", ".bat"}));
    EXPECT_EQ(include.excludeExtensions, (std::vector<std::string>{".txt"}));
    struct Case {
        const char* extension;
        bool included;
    };
    for (const Case& c :
         {Case{".exe", true}, Case{".EXE", true}, Case{".bat", true}, Case{".ex", false},
          Case{".e", false}, Case{".exe2", false}, Case{"", false}, Case{".txt", false}}) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(include.extensionPasses(c.extension), c.included);
    }

    const FolderMenuFormat exclude = FolderMenuFormat::parse("-.txt -.BAK");
    for (const Case& c : {Case{".txt", false}, Case{".bak", false}, Case{".text", true},
                          Case{".tx", true}, Case{"", true}, Case{".exe", true}}) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(exclude.extensionPasses(c.extension), c.included);
    }

    // An inclusion keyword that names no extension still makes a list: every file fails it.
    EXPECT_FALSE(FolderMenuFormat::parse(".").extensionPasses(".exe"));
}

TEST(FolderMenuFormatTest, AgeFiltersCountWholeDaysBack) {
    const std::int64_t now = 1'000'000'000;
    const std::int64_t day = 86400;
    const FolderMenuFormat accessed = FolderMenuFormat::parse("2");
    EXPECT_TRUE(accessed.agePasses(now, 0, now - 2 * day));
    EXPECT_FALSE(accessed.agePasses(now, now, now - 2 * day - 1));
    EXPECT_TRUE(accessed.agePasses(now, 0, now + day)); // a clock set back
    const FolderMenuFormat written = FolderMenuFormat::parse("- 1");
    EXPECT_TRUE(written.agePasses(now, now - day, 0));
    EXPECT_FALSE(written.agePasses(now, now - day - 1, now));
}

TEST(FolderListTest, ItemsAreNamesSeparatorsOrFolders) {
    using Kind = FolderListItem::Kind;
    auto special = [](SpecialFolder which, std::string subfolder = {}) {
        return FolderListItem{Kind::Special, {}, which, std::move(subfolder)};
    };
    auto folder = [](std::string path) {
        return FolderListItem{Kind::Folder, std::move(path), SpecialFolder::Desktop, {}};
    };
    const FolderListItem sep{Kind::Separator, {}, SpecialFolder::Desktop, {}};
    const FolderListItem colSep{Kind::ColumnSeparator, {}, SpecialFolder::Desktop, {}};

    EXPECT_EQ(FolderListItem::parse("Start menu,sep,AllStart Menu,sep,Desktop"),
              (std::vector<FolderListItem>{special(SpecialFolder::StartMenu), sep,
                                           special(SpecialFolder::AllStartMenu), sep,
                                           special(SpecialFolder::Desktop)}));
    EXPECT_EQ(FolderListItem::parse(" RECENT , ,alldesktop,, SEPARATOR,colsep ,Personal"),
              (std::vector<FolderListItem>{special(SpecialFolder::Recent),
                                           special(SpecialFolder::AllDesktop), sep, colSep,
                                           special(SpecialFolder::Personal)}));
    EXPECT_EQ(FolderListItem::parse("Programs Accessories,program,AllPrograms   Games\\Old,"
                                    "allprogram x"),
              (std::vector<FolderListItem>{special(SpecialFolder::Programs, "Accessories"),
                                           special(SpecialFolder::Programs),
                                           special(SpecialFolder::AllPrograms, "Games\\Old"),
                                           special(SpecialFolder::AllPrograms, "x")}));
    EXPECT_EQ(
        FolderListItem::parse("C:\\Tools ,/opt/apps,ProgramsX,Start  Menu,Desktop2"),
        (std::vector<FolderListItem>{folder("C:\\Tools"), folder("/opt/apps"), folder("ProgramsX"),
                                     folder("Start  Menu"), folder("Desktop2")}));
    EXPECT_TRUE(FolderListItem::parse(" , ,").empty());
}

TEST(FolderMenuRulesTest, LongLabelsKeepTheirStartAndEnd) {
    namespace rules = folder_menu_rules;
    EXPECT_EQ(rules::shortenedLabel("Very Long Program Name For Testing"),
              "Very Long Progr...For Testing");
    EXPECT_EQ(rules::shortenedLabel(std::string(30, 'a')), std::string(30, 'a'));
    EXPECT_EQ(rules::shortenedLabel(std::string(15, 'h') + "x" + std::string(11, 't') + "yyyy"),
              std::string(15, 'h') + "..." + std::string(7, 't') + "yyyy");
    EXPECT_EQ(rules::cutLabel("Notepad", 3), "Not");
    EXPECT_EQ(rules::cutLabel("Notepad", 30), "Notepad");
    EXPECT_EQ(rules::cutLabel("Notepad", std::nullopt), "Notepad");
    EXPECT_EQ(rules::extensionOf("archive.tar.gz"), ".gz");
    EXPECT_EQ(rules::extensionOf("Makefile"), "");
}

TEST(FolderMenuRulesTest, RowsPerColumnFollowTheScreenAndTheItemHeight) {
    namespace rules = folder_menu_rules;
    struct Case {
        int screen;
        int item;
        int rows;
    };
    const Case cases[] = {
        {480, 10, 23}, {600, 10, 29}, {768, 19, 38}, {1080, 19, 55}, {1080, 30, 36},
        {768, 0, 38},  {100, 60, 2},  {0, 19, 2},    {-5, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + "/" + std::to_string(c.item));
        EXPECT_EQ(rules::rowsPerColumn(c.screen, c.item), c.rows);
    }
    EXPECT_EQ(rules::menuItemHeightFromFont(-12, 96), 19); // 12 x 72 x 2.2 = 1900.8 -> 1900/96
    EXPECT_EQ(rules::menuItemHeightFromFont(-16, 120), 21);
    EXPECT_EQ(rules::menuItemHeightFromFont(18, 96), 18);
    EXPECT_EQ(rules::menuItemHeightFromFont(-12, 0), 0);
}

} // namespace
} // namespace tarn
