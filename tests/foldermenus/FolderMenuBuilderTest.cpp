/*
 * Checks how folder menus are built from a list of folders and a string of format words. A test
 * fills FakePlatform with files, folders and desktop entries; begin() sets the first command id,
 * build() reads the folders and returns the index of the top menu, and menus() holds that menu and
 * its submenus. choose() then turns a command id back into the program to start, so it depends on
 * the last build. Many tests compare whole menus as one line of text made by describeMenu.
 */
#include "foldermenus/FolderMenuBuilder.h"
#include "foldermenus/FolderMenuTestSupport.h"
#include "platform/FakePlatform.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

using test::describeMenu;
using Kind = FolderEntry::Kind;

// Folder menus over a scripted disk, whose listing order is fixed.
class FolderMenuBuilderTest : public ::testing::Test {
protected:
    // Both times of the entry get the same value, so sorting by time does not depend on which one
    // is read.
    void file(const std::string& folder, const std::string& name, std::int64_t written = 0,
              const std::string& contents = {}) {
        platform.addEntry(folder, {name, Kind::File, written, written}, contents);
    }
    // Folders carry time 0, which puts them after files with a later time when sorting by time.
    void folder(const std::string& parent, const std::string& name) {
        platform.addEntry(parent, {name, Kind::Folder, 0, 0});
    }
    // Builds and describes in one step. In the text, brackets enclose a submenu, "---" is a
    // separator line, and "|" or ":" marks an entry that starts a new column with or without a
    // bar. Calling begin() first lets one test build several times without entries adding up.
    std::string build(const std::string& list, const std::string& format) {
        builder.begin(100);
        const int top = builder.build(platform, list, format, metrics);
        return describeMenu(builder.menus(), top);
    }

    FakePlatform platform;
    FolderMenuBuilder builder;
    // The first number is the height in pixels that columns have to fit in; the column tests
    // replace it or add an item height.
    MenuMetrics metrics{1080, -12, 96};
};

TEST_F(FolderMenuBuilderTest, OrdersByLabelTimeExtensionOrNotAtAll) {
    file("/f", "beta.txt", 30);
    file("/f", "Alpha.exe", 10);
    folder("/f", "zeta");
    // Each subfolder needs a file, because empty ones are dropped from the menu.
    file("/f/zeta", "z.exe");
    file("/f", "gamma", 30);
    file("/f", "delta.TXT", 20);
    folder("/f", "Omega");
    file("/f/Omega", "o.exe");

    // Labels are compared without regard to case, and subfolders are sorted in among the files.
    EXPECT_EQ(build("/f", ""), "Alpha.exe, beta.txt, delta.TXT, gamma, Omega[o.exe], zeta[z.exe]");
    EXPECT_EQ(build("/f", "nosort"),
              "beta.txt, Alpha.exe, zeta[z.exe], gamma, delta.TXT, Omega[o.exe]");
    // Newest first; of equal times the later-listed one (gamma before beta.txt, Omega before
    // zeta).
    EXPECT_EQ(build("/f", "sorttime"),
              "gamma, beta.txt, delta.TXT, Alpha.exe, Omega[o.exe], zeta[z.exe]");
    // Subfolders and files without extension first, then by extension, then by label.
    EXPECT_EQ(build("/f", "sortext"),
              "gamma, Omega[o.exe], zeta[z.exe], Alpha.exe, beta.txt, delta.TXT");
    EXPECT_EQ(build("/f", "folderstart"),
              "Omega[o.exe], zeta[z.exe], Alpha.exe, beta.txt, delta.TXT, gamma");
    // nosort wins over folderstart: the listing order stays and folders are not moved to the
    // front.
    EXPECT_EQ(build("/f", "folderstart nosort"),
              "beta.txt, Alpha.exe, zeta[z.exe], gamma, delta.TXT, Omega[o.exe]");
}

TEST_F(FolderMenuBuilderTest, LinksToFoldersAreOfferedButNeverEntered) {
    platform.addEntry("/f", {"loop", Kind::LinkToFolder, 0, 0});
    // The link's target has a file to offer, so entering it would show up both in the menu and in
    // the record of touched paths. Not entering links keeps a link that points back to its parent
    // from recursing.
    platform.folderListings["/f/loop"] = {{"inside.exe", Kind::File, 0, 0}};
    file("/f", "a.exe");
    EXPECT_EQ(build("/f", ""), "a.exe, loop");
    EXPECT_FALSE(platform.touched("/f/loop"));
    // nofiles removes the link together with the files.
    EXPECT_EQ(build("/f", "nofiles empty"), "(Empty directory)");
}

TEST_F(FolderMenuBuilderTest, SubfoldersDeeperThanTheLimitAreNotEntered) {
    std::string path = "/deep";
    // Creates folders beyond the limit, so that the depth reached is set by the builder and not by
    // the disk.
    for (int level = 0; level <= FolderMenuBuilder::kMaxDepth + 2; ++level) {
        file(path, "f" + std::to_string(level) + ".exe");
        folder(path, "z");
        path += "/z";
    }
    builder.begin(1);
    const int top = builder.build(platform, "/deep", "", metrics);
    int depth = 0;
    // Follows the last item of each menu downwards. "z" sorts after the file, so the submenu is
    // always last; at the deepest level it is not entered and is dropped as empty, which leaves a
    // single item and ends the loop.
    for (int menu = top;;) {
        const std::vector<FolderMenu::Item>& items = builder.menus()[menu].items;
        EXPECT_EQ(items.front().label, "f" + std::to_string(depth) + ".exe");
        if (items.size() < 2) {
            break;
        }
        menu = items.back().submenu;
        ++depth;
    }
    // The top menu counts as depth 0, so kMaxDepth submenus lie below it.
    EXPECT_EQ(depth, FolderMenuBuilder::kMaxDepth);
}

TEST_F(FolderMenuBuilderTest, ColumnsStartEveryNEntriesAndWhenAColumnIsFull) {
    for (int i = 0; i < 50; ++i) {
        file("/many", "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".exe");
    }
    // Lists the positions of the entries that start a column, so "|22 |44 " means breaks with a
    // bar before entries 22 and 44, counted from 0.
    auto breaks = [&](const std::string& format, const MenuMetrics& m, int itemHeight = 0) {
        builder.begin(1);
        const int top = builder.build(platform, "/many", format, m, itemHeight);
        std::string marks;
        int index = 0;
        for (const FolderMenu::Item& item : builder.menus()[top].items) {
            if (item.columnBreak != FolderMenu::Item::ColumnBreak::None) {
                marks += (item.columnBreak == FolderMenu::Item::ColumnBreak::WithBar ? "|" : ":") +
                         std::to_string(index) + " ";
            }
            ++index;
        }
        return marks;
    };
    EXPECT_EQ(breaks("autocol 22", metrics), "|22 |44 ");
    EXPECT_EQ(breaks("autosoftcol 20", metrics), ":20 :40 ");
    // 480 pixels: 23 rows at most; a full column starts the next with a bar.
    EXPECT_EQ(breaks("", {480, -12, 96}), "|23 |46 ");
    // The asked-for 30 entries do not fit into 23 rows, so the height decides, and the break it
    // forces has a bar even though soft columns were requested.
    EXPECT_EQ(breaks("autosoftcol 30", {480, -12, 96}), "|23 |46 ");
    // Tall items: 1080 / 40 = 27 rows.
    EXPECT_EQ(breaks("", metrics, 40), "|27 ");
    // At the full height all 50 entries fit into one column.
    EXPECT_EQ(breaks("", metrics), "");
}

TEST_F(FolderMenuBuilderTest, AutomaticColumnsInSubmenusOnlyWithAll) {
    for (int i = 0; i < 5; ++i) {
        file("/top", "t" + std::to_string(i));
        file("/top/sub", "s" + std::to_string(i));
    }
    folder("/top", "sub");
    // The submenu counts as one entry of the top menu, so the pair "sub, t0" fills the first
    // column. Its own five entries get no breaks.
    EXPECT_EQ(build("/top", "autocol 2"), "sub[s0, s1, s2, s3, s4], t0, |t1, t2, |t3, t4");
    // With "all" the submenu is divided too, and its count starts from its own first entry.
    EXPECT_EQ(build("/top", "autosoftcolall 2"), "sub[s0, s1, :s2, s3, :s4], t0, :t1, t2, :t3, t4");
}

TEST_F(FolderMenuBuilderTest, SeparatorsColumnSeparatorsAndCountsPerFolder) {
    for (int i = 0; i < 3; ++i) {
        file("/a", "a" + std::to_string(i));
        file("/b", "b" + std::to_string(i));
    }
    // The count starts anew for each folder of the list: b2 gets a break as the third entry of /b,
    // no matter how many entries stand above it.
    EXPECT_EQ(build("/a,sep,/b", "autocol 2"), "a0, a1, |a2, ---, b0, b1, |b2");
    // ColSep adds no item of its own; the break is attached to the first entry that follows.
    EXPECT_EQ(build("/a,ColSep,/b", ""), "a0, a1, a2, |b0, b1, b2");
    // A folder that cannot be found still leaves a line, and that line takes the pending column
    // break. The folder after it goes on in the same column.
    EXPECT_EQ(build("/a,ColSep,/missing,/b", ""), "a0, a1, a2, |(Empty directory), b0, b1, b2");
}

TEST_F(FolderMenuBuilderTest, SubmenusOfEmptyFoldersGoUnlessKept) {
    folder("/f", "onlyFolders");
    folder("/f/onlyFolders", "inner");
    folder("/f", "withFile");
    file("/f/withFile", "x.exe");
    // A folder that holds nothing but empty folders counts as empty itself, so onlyFolders
    // disappears along with inner.
    EXPECT_EQ(build("/f", ""), "withFile[x.exe]");
    EXPECT_EQ(build("/f", "empty"), "onlyFolders[inner[]], withFile[x.exe]");
    // With subfolders left out, /f has nothing of its own to show, and the placeholder stands in
    // for an empty menu.
    EXPECT_EQ(build("/f", "nosubdir"), "(Empty directory)");
    EXPECT_EQ(build("/f", "folderdots"), "withFile...[x.exe]");
    // Without submenus the subfolders' entries come before those of their parent.
    file("/f", "top.exe");
    EXPECT_EQ(build("/f", "nosubmenu"), "x.exe, top.exe");
}

TEST_F(FolderMenuBuilderTest, MnemonicsGoToTheFirstFolderOnly) {
    // 40 short names and one long one give 41 entries, more than the 36 mnemonics 0 to 9 and A to
    // Z.
    for (int i = 0; i < 40; ++i) {
        file("/first", "e" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    file("/first", "A name long enough to be cut by the mnemonic rule");
    file("/second", "other");
    builder.begin(1);
    const int top = builder.build(platform, "/first,/second", "mne", metrics);
    const std::vector<FolderMenu::Item>& items = builder.menus()[top].items;
    // Fixed indices are used below, so the count is checked first: 41 entries of /first and one of
    // /second.
    ASSERT_EQ(items.size(), 42u);
    EXPECT_EQ(items[0].label, "A name long eno...emonic rule");
    // The shortened label is cut by two more characters once the prefix stands in front of it. The
    // label itself keeps its length and gets no prefix.
    EXPECT_EQ(items[0].text(), "&0: A name long eno...emonic ru");
    EXPECT_EQ(items[1].text(), "&1: e00");
    EXPECT_EQ(items[10].text(), "&A: e09");
    EXPECT_EQ(items[35].text(), "&Z: e34");
    // Entry 35 took the last letter, Z, so from here on the text is the bare label.
    EXPECT_EQ(items[36].text(), "e35");
    EXPECT_EQ(items[41].text(), "other");
    EXPECT_EQ(items[1].label, "e00");
}

TEST_F(FolderMenuBuilderTest, LimitsLeaveEntriesOutAndSaySo) {
    // Exactly as many files as are allowed: the limit is reached but not passed, so the last item
    // must still be a command and not the note.
    for (std::size_t i = 0; i < FolderMenuBuilder::kMaxEntries; ++i) {
        file("/full", "f" + std::to_string(i));
    }
    builder.begin(1);
    int top = builder.build(platform, "/full", "nosort", metrics);
    EXPECT_EQ(builder.entryCount(), FolderMenuBuilder::kMaxEntries);
    EXPECT_EQ(builder.menus()[top].items.back().type, FolderMenu::Item::Type::Command);

    // One file more. With nosort it comes last and is the one left out; the entry count stays at
    // the limit and the note closes the menu.
    file("/full", "one too many");
    builder.begin(1);
    top = builder.build(platform, "/full", "nosort", metrics);
    EXPECT_EQ(builder.entryCount(), FolderMenuBuilder::kMaxEntries);
    EXPECT_EQ(builder.menus()[top].items.back().label, FolderMenuBuilder::kTooManyFilesText);

    for (std::size_t i = 0; i < FolderMenuBuilder::kMaxMenus + 5; ++i) {
        const std::string name = "d" + std::to_string(i);
        folder("/folders", name);
        file("/folders/" + name, "x");
    }
    builder.begin(1);
    top = builder.build(platform, "/folders", "", metrics);
    // The top menu counts towards this limit as well, so one submenu fewer than kMaxMenus fits.
    EXPECT_EQ(builder.menus().size(), FolderMenuBuilder::kMaxMenus);
    EXPECT_EQ(builder.menus()[top].items.back().label, FolderMenuBuilder::kTooManyFoldersText);
}

TEST_F(FolderMenuBuilderTest, SpecialNamesListTheirFolders) {
    // One special name can stand for several folders. The trailing slash on one of them must make
    // no difference to finding its entries.
    platform.specials[SpecialFolder::StartMenu] = {"/home/u/.local/share/applications"};
    platform.specials[SpecialFolder::AllStartMenu] = {"/usr/local/share/applications",
                                                      "/usr/share/applications/"};
    platform.specials[SpecialFolder::Desktop] = {"/home/u/Desktop"};
    platform.specials[SpecialFolder::Programs] = {"/home/u/.local/share/applications"};
    platform.addDesktopEntry("/home/u/.local/share/applications", "mine.desktop",
                             {.name = "My Tool", .command = {"mytool"}});
    platform.addDesktopEntry("/usr/share/applications", "zed.desktop",
                             {.name = "Zed", .command = {"zed"}});
    // Left out as the desktop leaves it out (NoDisplay, TryExec, OnlyShowIn, ...).
    platform.addDesktopEntry("/usr/share/applications", "hidden.desktop",
                             {.name = "Handler", .command = {"h"}, .shown = false});
    // Without a name of its own the entry is labelled with its file name, less the extension.
    platform.addDesktopEntry("/usr/local/share/applications", "Apps.desktop", {.command = {"a"}});
    file("/home/u/Desktop", "notes.txt");
    folder("/home/u/.local/share/applications", "Accessories");
    file("/home/u/.local/share/applications/Accessories", "Calc.lnk");

    // The machine-wide folders make one sorted group.
    EXPECT_EQ(build("Start menu,sep,AllStart Menu,sep,Desktop", "autocol 22"),
              "Accessories[Calc], My Tool, ---, Apps, Zed, ---, notes.txt");
    // Words after a special name are a subfolder below it.
    EXPECT_EQ(build("Programs Accessories", ""), "Calc");
    EXPECT_TRUE(platform.touched("/home/u/.local/share/applications/Accessories/"));
    // Names without any folder behind them each leave their own placeholder.
    EXPECT_EQ(build("recent,AllDesktop", ""), "(Empty directory), (Empty directory)");
}

// The desktop keeps caches and lists of defaults beside its entries; they start nothing, so a
// Start menu made of the desktop's folders offers entries and folders only. Elsewhere (and in
// a folder the user names) every file is offered, as before.
TEST_F(FolderMenuBuilderTest, StartMenuOfDesktopEntriesOffersOnlyEntries) {
    platform.specials[SpecialFolder::AllStartMenu] = {"/usr/share/applications"};
    platform.addDesktopEntry("/usr/share/applications", "zed.desktop",
                             {.name = "Zed", .command = {"zed"}});
    file("/usr/share/applications", "mimeinfo.cache");
    file("/usr/share/applications", "defaults.list");
    folder("/usr/share/applications", "kde");
    platform.addDesktopEntry("/usr/share/applications/kde", "k.desktop",
                             {.name = "Kay", .command = {"k"}});
    file("/usr/share/applications/kde", "notes.txt");
    folder("/usr/share/applications", "only-caches");
    file("/usr/share/applications/only-caches", "x.cache");

    EXPECT_EQ(build("AllStart Menu", ""),
              "defaults.list, kde[Kay, notes.txt], mimeinfo.cache, only-caches[x.cache], Zed");
    // The filter reaches into subfolders: kde loses notes.txt, and only-caches, left with nothing
    // to offer, is dropped altogether.
    platform.startMenuOfDesktopEntries = true;
    EXPECT_EQ(build("AllStart Menu", ""), "kde[Kay], Zed");
    // The same folder named by its path is shown in full although the setting is still on, because
    // the filter belongs to the Start menu names.
    EXPECT_EQ(build("/usr/share/applications", ""),
              "defaults.list, kde[Kay, notes.txt], mimeinfo.cache, only-caches[x.cache], Zed");
}

TEST_F(FolderMenuBuilderTest, PathsACommandCannotHoldAreLeftOut) {
    platform.fileNames = FileNameEncoding::CodePage; // the mark is a letter of the code page
    file("/f", "ends in blank ");
    // Too long for a command. Like the other two it is left out without a note; blanks within a
    // name, as in the last file, do no harm.
    file("/f", std::string(300, 'x'));
    file("/f", "mark\xFEin name");
    file("/f", "fine name.exe");
    EXPECT_EQ(build("/f", ""), "fine name.exe");
}

TEST_F(FolderMenuBuilderTest, BackslashesOfTheListAreTheSystemsSeparators) {
    platform.specials[SpecialFolder::Programs] = {"/home/u/apps"};
    folder("/home/u/apps", "Accessories");
    folder("/home/u/apps/Accessories", "System Tools");
    file("/home/u/apps/Accessories/System Tools", "Monitor.exe");
    folder("/opt", "tools");
    file("/opt/tools", "t.exe");

    EXPECT_EQ(build("Programs Accessories\\System Tools", ""), "Monitor.exe");
    // A path written with backslashes throughout is converted as well, including the leading one.
    EXPECT_EQ(build("\\opt\\tools", ""), "t.exe");
    builder.begin(1);
    builder.build(platform, "Programs Accessories\\System Tools", "", metrics);
    FolderMenuChoice choice;
    // Ids begin at the number given to begin(), so the only entry has id 1.
    ASSERT_EQ(builder.choose(platform, 1, choice), FolderMenuBuilder::ChoiceResult::Chosen);
    // The program's path must use the system's separator, not the one the list was written with.
    EXPECT_EQ(choice.program, "/home/u/apps/Accessories/System Tools/Monitor.exe");

    // Where the backslash is the system's own, it stays.
    platform.separator = '\\';
    platform.specials[SpecialFolder::Programs] = {"C:\\Apps"};
    file("C:\\Apps\\Accessories\\System Tools", "Mon.exe");
    EXPECT_EQ(build("Programs Accessories\\System Tools", ""), "Mon.exe");
}

// Names on the disk are UTF-8; labels and commands are kept in the configuration's code page.
TEST_F(FolderMenuBuilderTest, FileNamesComeInTheCodePageAndSortByItsLetters) {
    file("/f", "Zebra.exe");
    file("/f", "\xC3\x84rger.exe"); // Ärger
    file("/f", "apfel.exe");
    // The literal is split because a "c" right after \xA9 would be read as part of the hex escape;
    // the same goes for the "b" below.
    file("/f", "\xC3\xA9"
               "cole.exe"); // école
    file("/f", "Eagle.exe");
    file("/f", "\xE6\x97\xA5\xE6\x9C\xAC.exe"); // no letter of the code page
    file("/f", "bad\xC4name.exe");              // not UTF-8 at all
    folder("/f", "\xC3\x9C"
                 "bung"); // Übung
    file("/f/\xC3\x9C"
         "bung",
         "\xE2\x82\xAC.txt"); // €.txt

    // Ä sorts with A, é with E and Ü with U, although their bytes lie above all plain letters. The
    // two names that cannot be converted are replaced by one note at the end.
    EXPECT_EQ(build("/f", ""), "apfel.exe, \xC4rger.exe, Eagle.exe, \xE9"
                               "cole.exe, "
                               "\xDC"
                               "bung[\x80.txt], Zebra.exe, " +
                                   std::string(FolderMenuBuilder::kNamesLeftOutText));
    const FolderMenu::Item* umlaut = test::findItem(builder.menus(), 0, "\xC4rger.exe");
    ASSERT_NE(umlaut, nullptr);
    FolderMenuChoice choice;
    ASSERT_EQ(builder.choose(platform, umlaut->id, choice),
              FolderMenuBuilder::ChoiceResult::Chosen);
    // The path is in the code page too, so the command can be stored as it is and converted back
    // when the file is looked up.
    EXPECT_EQ(choice, (FolderMenuChoice{"\xC4rger.exe", "/f/\xC4rger.exe", false, {}, {}}));
    const FolderMenu::Item* euro = test::findItem(builder.menus(), 0, "\x80.txt");
    ASSERT_NE(euro, nullptr);
    ASSERT_EQ(builder.choose(platform, euro->id, choice), FolderMenuBuilder::ChoiceResult::Chosen);
    EXPECT_EQ(choice.program, "/f/\xDC"
                              "bung/\x80.txt");

    // Stored folder names are found on the disk in its spelling.
    EXPECT_EQ(build("/f/\xDC"
                    "bung",
                    ""),
              "\x80.txt");
    // Nothing left out, no note.
    EXPECT_EQ(build("/f/\xC3\x9C"
                    "bung",
                    ""),
              "(Empty directory)");

    // A system that names files in the code page itself needs no conversion.
    platform.fileNames = FileNameEncoding::CodePage;
    file("/g", "\xC4rger.exe");
    file("/g", "Zebra.exe");
    // The raw byte 0xC4 is taken as Ä directly. Read as UTF-8, this name would have been left out.
    EXPECT_EQ(build("/g", ""), "\xC4rger.exe, Zebra.exe");
}

TEST_F(FolderMenuBuilderTest, DesktopEntriesGiveTheirTargetsInTheCodePage) {
    // Name, program, parameters and work folder each hold a letter outside ASCII, so a part that
    // is passed on unconverted shows up below.
    platform.addDesktopEntry("/f/\xC3\x9C"
                             "bung",
                             "tool.desktop",
                             {.name = "Caf\xC3\xA9",
                              .command = {"/opt/caf\xC3\xA9/run", "--f\xC3\xBCr"},
                              .workFolder = "/srv/\xC3\xA4"});
    // Neither the name nor the target can be written in the code page, which leads to a fallback
    // for each.
    platform.addDesktopEntry("/f/\xC3\x9C"
                             "bung",
                             "wide.desktop",
                             {.name = "\xE6\x97\xA5", .command = {"/opt/\xE6\x97\xA5/run"}});
    builder.begin(1);
    const int top = builder.build(platform,
                                  "/f/\xDC"
                                  "bung",
                                  "", metrics);
    // A name the code page cannot write leaves the file's own name.
    EXPECT_EQ(describeMenu(builder.menus(), top), "Caf\xE9, wide");

    FolderMenuChoice choice;
    ASSERT_EQ(builder.choose(platform, 1, choice), FolderMenuBuilder::ChoiceResult::Chosen);
    EXPECT_EQ(choice,
              (FolderMenuChoice{"Caf\xE9", "/opt/caf\xE9/run", true, "--f\xFCr", "/srv/\xE4"}));
    // A target the code page cannot write: the entry itself is the command.
    ASSERT_EQ(builder.choose(platform, 2, choice), FolderMenuBuilder::ChoiceResult::Chosen);
    // The third field is false here because the choice names the entry's own file and no target
    // was taken from it; parameters and work folder stay empty.
    EXPECT_EQ(choice, (FolderMenuChoice{"wide",
                                        "/f/\xDC"
                                        "bung/wide.desktop",
                                        false,
                                        {},
                                        {}}));
}

TEST_F(FolderMenuBuilderTest, ColumnsFollowTheHeightTheMenusDrawEntriesWith) {
    // 40 entries are more than 36 rows but fewer than 55, so a break appears only if the item
    // height is used.
    for (int i = 0; i < 40; ++i) {
        file("/f", "p" + std::to_string(100 + i));
    }
    // 1080 / 30: 36 rows; by the font's rule alone, 55.
    metrics.itemHeight = 30;
    builder.begin(1);
    builder.build(platform, "/f", "", metrics);
    // Entry 36 opens the second column, and entry 35 is the last of the first.
    EXPECT_EQ(builder.menus()[0].items[36].columnBreak, FolderMenu::Item::ColumnBreak::WithBar);
    EXPECT_EQ(builder.menus()[0].items[35].columnBreak, FolderMenu::Item::ColumnBreak::None);
    // A height the caller gives still comes first.
    builder.begin(1);
    builder.build(platform, "/f", "", metrics, 40);
    // 1080 / 40 = 27 rows, so the argument overrides the 30 set in the metrics.
    EXPECT_EQ(builder.menus()[0].items[27].columnBreak, FolderMenu::Item::ColumnBreak::WithBar);
}

TEST_F(FolderMenuBuilderTest, EntriesNameTheirPictures) {
    file("/f", "notes.txt");
    platform.addDesktopEntry("/f", "tool.desktop",
                             {.name = "Tool", .command = {"tool"}, .icon = "tool-icon.png"});
    platform.addDesktopEntry("/f", "own.desktop",
                             {.name = "Own", .command = {"own"}, .icon = "/icons/own.png"});
    folder("/f", "Sub");
    file("/f/Sub", "inner.exe");
    EXPECT_EQ(build("/f", ""), "notes.txt, Own, Sub[inner.exe], Tool");
    const std::vector<FolderMenu::Item>& items = builder.menus()[0].items;
    // The sorted order checked above fixes which index is which entry. A plain file and a folder
    // ask for the system's icon by path, with the second argument telling the folder apart.
    EXPECT_EQ(items[0].icon, IconSource::shellIcon("/f/notes.txt", false, true));
    // An absolute icon path is used as a file directly.
    EXPECT_EQ(items[1].icon, IconSource::fileIcon("/icons/own.png", 0, true));
    EXPECT_EQ(items[2].icon, IconSource::shellIcon("/f/Sub", true, true));
    ASSERT_TRUE(items[3].icon);
    EXPECT_EQ(items[3].icon->kind, IconSource::Kind::ThemeIcon);
    // A bare icon name is looked up in the theme, without its extension; the entry's own path is
    // kept beside it.
    EXPECT_EQ(items[3].icon->name, "tool-icon");
    EXPECT_EQ(items[3].icon->path, "/f/tool.desktop");
}

TEST_F(FolderMenuBuilderTest, ChoosingGivesTheFileOrTheShortcutTarget) {
    file("/f", "plain file.exe");
    // A first id of 500 leaves numbers on both sides that belong to no entry, which the last two
    // checks use.
    builder.begin(500);
    const int top = builder.build(platform, "/f", "", metrics);
    const FolderMenu::Item& item = builder.menus()[top].items.at(0);
    EXPECT_EQ(item.id, 500);

    FolderMenuChoice choice;
    ASSERT_EQ(builder.choose(platform, item.id, choice), FolderMenuBuilder::ChoiceResult::Chosen);
    // A plain file is its own program, so there are no parameters and no work folder.
    EXPECT_EQ(choice, (FolderMenuChoice{"plain file.exe", "/f/plain file.exe", false, {}, {}}));
    EXPECT_EQ(builder.choose(platform, 499, choice), FolderMenuBuilder::ChoiceResult::None);
    EXPECT_EQ(builder.choose(platform, 501, choice), FolderMenuBuilder::ChoiceResult::None);
}

} // namespace
} // namespace tarn
