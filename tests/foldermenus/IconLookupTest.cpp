/*
 * Checks where the icon for a command line comes from: the program's own file, the location named
 * in a shortcut or desktop entry, the shell, or the program that opens a document. Each test
 * scripts a disk on a fake platform, runs one or more lookups and compares the source found. The
 * icon number and count are passed by reference and may be changed by the lookup, so the tests
 * check them as well. The log of file queries shows what the lookup asked the platform, and in
 * which order or how often.
 */
#include "foldermenus/IconLookup.h"
#include "foldermenus/ShellLinkBuilder.h"
#include "platform/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarn {
namespace {

using Query = FakePlatform::FileQuery;

// The order of tries, on a Windows-like scripted disk.
class IconLookupTest : public ::testing::Test {
protected:
    IconLookupTest() {
        platform.separator = '\\';
        platform.removablePrefixes = {"A:", "B:"};
        platform.bareNames["notepad"] = "C:\\WINDOWS\\notepad.exe";
        platform.fileContents["C:\\WINDOWS\\notepad.exe"] = "MZ";
        platform.iconCounts["C:\\WINDOWS\\notepad.exe"] = 2;
        platform.fileContents["C:\\Docs\\letter.doc"] = "";
        platform.folderListings["C:\\Docs"] = {};
    }

    // Copies number and count into members, because the lookup writes to both and the tests read
    // them afterwards. A count of -1 asks for the count to be filled in; any other value, such as
    // the default 0, is left alone. The separator is NUL here, so commands with a real separator
    // call lookupIcon directly.
    std::optional<IconSource> lookup(const std::string& command, int number = 0, int count = 0,
                                     int size = 0, bool askProgram = false) {
        iconNumber = number;
        iconCount = count;
        return lookupIcon(platform, command, '\0', iconNumber, iconCount, size, &shellImage,
                          askProgram);
    }
    // The target is always notepad.exe, which has icons of its own. A result that names another
    // file therefore shows that the target was not used for the icon.
    void addShortcut(const std::string& path, const std::string& iconLocation, int index) {
        test::ShellLinkParts parts;
        parts.localBasePath = "C:\\WINDOWS\\notepad.exe";
        parts.iconLocation = iconLocation;
        parts.iconIndex = index;
        platform.fileContents[path] = test::ShellLinkBuilder::build(parts).bytes;
    }
    static IconSource fileIcon(const std::string& path, int index, bool small = false) {
        return IconSource::fileIcon(path, index, small);
    }
    static IconSource shell(const std::string& path, bool folder = false, bool small = false) {
        return IconSource::shellIcon(path, folder, small);
    }

    FakePlatform platform;
    int iconNumber = 0;
    int iconCount = 0;
    ShellImage shellImage;
};

TEST_F(IconLookupTest, BuiltinsEmptyCommandsAndRemovableDrivesHaveNoIconAndTouchNothing) {
    // A leftover value: the first lookup must set the index back to -1 although it finds no icon.
    shellImage.index = 5;
    // The last command has quotes and a small drive letter, while the scripted prefix is a capital
    // B:, so the drive must be recognized behind the quote and regardless of case.
    for (const char* command : {"", "*Menu Show snippets", "(none)", "A:\\setup.exe /q",
                                "\"b:\\My Setup\\setup.exe\" -x"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(lookup(command));
        EXPECT_EQ(shellImage.index, -1);
    }
    // Not even a query is allowed, since asking about a file on a removable drive could already
    // access the drive.
    EXPECT_TRUE(platform.fileQueries.empty());
}

TEST_F(IconLookupTest, AFileWithIconsGivesTheNumberedOne) {
    // The parameter readme.txt is not part of the file's name. Number 1 is the second and last of
    // the two icons, and the small size asked for shows in the source.
    EXPECT_EQ(lookup("C:\\WINDOWS\\notepad.exe readme.txt", 1, -1, kSmallIconSize),
              fileIcon("C:\\WINDOWS\\notepad.exe", 1, true));
    EXPECT_EQ(iconCount, 2);
    EXPECT_EQ(iconNumber, 1);
    // An icon from the file itself leaves no index into the system's image list.
    EXPECT_EQ(shellImage.index, -1);
    EXPECT_FALSE(shellImage.fromSystemList);
    // A count already known is left as it is.
    lookup("C:\\WINDOWS\\notepad.exe", 0, 7);
    EXPECT_EQ(iconCount, 7);
}

TEST_F(IconLookupTest, ABareNameIsLookedUpAsTheSystemFindsIt) {
    EXPECT_EQ(lookup("notepad"), fileIcon("C:\\WINDOWS\\notepad.exe", 0));
    // The bare name has to be resolved before anything else is asked, because the later questions
    // need the full path.
    EXPECT_EQ(platform.fileQueries.front(), (Query{"resolveBareName", "notepad"}));
    // Not found: no file to ask about, and the shell knows nothing of it either.
    EXPECT_FALSE(lookup("nosuchprogram"));
}

TEST_F(IconLookupTest, ALeadingTildeIsTheHomeFolderAsTheShellReadsIt) {
    platform.separator = '/';
    platform.homeFolders = {{"", "/home/me"}, {"ann", "/home/ann"}};
    platform.fileContents["/home/me/bin/tool"] = "x";
    platform.fileContents["/home/me/icons/app.ico"] = "x";
    platform.iconCounts["/home/me/icons/app.ico"] = 3;
    platform.fileContents["/home/ann/run.sh"] = "x";
    platform.fileContents["/srv/a~b"] = "x";
    // The tool has no icons of its own, so the shell is the source, but already with the expanded
    // path. The .ico file has three, so number 2 is its last and is taken from the file, also when
    // the command is quoted.
    EXPECT_EQ(lookup("~/bin/tool -v"), shell("/home/me/bin/tool"));
    EXPECT_EQ(lookup("\"~/icons/app.ico\"", 2), fileIcon("/home/me/icons/app.ico", 2));
    EXPECT_EQ(lookup("~ann/run.sh"), shell("/home/ann/run.sh"));
    // Only at the start, and only for a user the system knows.
    EXPECT_EQ(lookup("/srv/a~b"), shell("/srv/a~b"));
    EXPECT_FALSE(lookup("~nobody/run.sh"));
}

TEST_F(IconLookupTest, FoldersMissingFilesAndHighNumbersUseTheShellWithNumberZero) {
    platform.shellIcons["C:\\Docs"] = {shell("C:\\Docs", true), 4};
    // A folder has no numbered icons, so the 3 asked for becomes 0 and the count becomes 1, for
    // the one icon the shell gives.
    EXPECT_EQ(lookup("C:\\Docs", 3, -1), shell("C:\\Docs", true));
    EXPECT_EQ(iconNumber, 0);
    EXPECT_EQ(iconCount, 1);
    EXPECT_EQ(shellImage.index, 4);
    EXPECT_TRUE(shellImage.fromSystemList);

    // A number this high is not tried in the file, and it is set back to 0. A moderate number that
    // the file lacks is kept instead, as the next test shows.
    EXPECT_EQ(lookup("C:\\WINDOWS\\notepad.exe", 100000, -1), shell("C:\\WINDOWS\\notepad.exe"));
    EXPECT_EQ(iconNumber, 0);
    // For a missing file the shell has nothing either: no source, and both number and count end at
    // 0.
    EXPECT_FALSE(lookup("C:\\gone.exe", 2, -1));
    EXPECT_EQ(iconNumber, 0);
    EXPECT_EQ(iconCount, 0);
}

TEST_F(IconLookupTest, AMissingIconNumberFallsBackKeepingTheNumber) {
    // The file has icons 0 and 1, so 5 is missing and the shell steps in. The caller's number
    // survives, but the count is 1 for the shell's icon, not the file's 2.
    EXPECT_EQ(lookup("C:\\WINDOWS\\notepad.exe", 5, -1), shell("C:\\WINDOWS\\notepad.exe"));
    EXPECT_EQ(iconNumber, 5);
    EXPECT_EQ(iconCount, 1);
    EXPECT_EQ(lookup("C:\\Docs\\letter.doc", 0, -1, kSmallIconSize),
              shell("C:\\Docs\\letter.doc", false, true));
}

TEST_F(IconLookupTest, AShortcutsIconLocationTakesThePlaceOfTheFile) {
    addShortcut("C:\\Menu\\Edit.lnk", "C:\\WINDOWS\\notepad.exe", 1);
    // The index stored in the shortcut replaces the number passed in, here 1 instead of 0, and is
    // handed back to the caller.
    EXPECT_EQ(lookup("C:\\Menu\\Edit.lnk", 0, -1), fileIcon("C:\\WINDOWS\\notepad.exe", 1));
    EXPECT_EQ(iconNumber, 1);

    // On a removable drive the location is not touched.
    addShortcut("C:\\Menu\\Floppy.LNK", "A:\\icons.dll", 3);
    platform.fileQueries.clear();
    EXPECT_FALSE(lookup("C:\\Menu\\Floppy.LNK"));
    EXPECT_FALSE(platform.touched("A:"));

    // Without a location the shortcut file itself is looked at.
    addShortcut("C:\\Menu\\Plain.lnk", "", 0);
    // The target notepad.exe has icons, yet the result names the .lnk file: the lookup does not go
    // on to the target for its icon.
    EXPECT_EQ(lookup("C:\\Menu\\Plain.lnk"), shell("C:\\Menu\\Plain.lnk"));
}

TEST_F(IconLookupTest, ADesktopEntrysIconNameIsAThemeIcon) {
    platform.separator = '/';
    platform.fileContents["/apps/gedit.desktop"] = "";
    platform.desktopEntries["/apps/gedit.desktop"] = {.command = {"gedit"},
                                                      .icon = "org.gnome.gedit"};
    // The source carries both the theme's name and the path of the entry it came from. A theme
    // icon has no numbers, so the 4 passed in ends as 0.
    IconSource theme;
    theme.kind = IconSource::Kind::ThemeIcon;
    theme.name = "org.gnome.gedit";
    theme.path = "/apps/gedit.desktop";
    theme.small = true;
    EXPECT_EQ(lookup("/apps/gedit.desktop", 4, -1, kSmallIconSize), theme);
    EXPECT_EQ(iconNumber, 0);

    platform.fileContents["/apps/x.desktop"] = "";
    // An icon given as a full path is a file and not a theme name, so it goes through the same
    // steps as any file with icons.
    platform.desktopEntries["/apps/x.desktop"] = {.icon = "/opt/x/x.png"};
    platform.fileContents["/opt/x/x.png"] = "png";
    platform.iconCounts["/opt/x/x.png"] = 1;
    EXPECT_EQ(lookup("/apps/x.desktop"), fileIcon("/opt/x/x.png", 0));
}

TEST_F(IconLookupTest, DocumentsTheShellDoesNotKnowUseTheirProgramWhenAsked) {
    // From here the shell answers only for paths scripted in shellIcons, so an existing document
    // alone gets no icon.
    platform.shellKnowsExistingFiles = false;
    platform.fileContents["C:\\Docs\\plan.xyz"] = "";
    platform.documentPrograms["C:\\Docs\\plan.xyz"] = "C:\\Apps\\planner.exe";
    platform.shellIcons["C:\\Apps\\planner.exe"] = {shell("C:\\Apps\\planner.exe"), 9};

    // Without the last argument the lookup stops at the shell's empty answer. With it, plan.xyz
    // leads to planner.exe, and the shell is asked for that program's icon, which has index 9.
    EXPECT_FALSE(lookup("C:\\Docs\\plan.xyz", 0, -1, 0, false));
    EXPECT_EQ(iconCount, 0);
    EXPECT_EQ(lookup("C:\\Docs\\plan.xyz", 0, -1, 0, true), shell("C:\\Apps\\planner.exe"));
    EXPECT_EQ(shellImage.index, 9);

    // A shortcut is followed to its target before the association is looked up.
    test::ShellLinkParts parts;
    parts.localBasePath = "C:\\Docs\\plan.xyz";
    platform.fileContents["C:\\Menu\\Plan.lnk"] = test::ShellLinkBuilder::build(parts).bytes;
    platform.fileQueries.clear();
    EXPECT_EQ(lookup("C:\\Menu\\Plan.lnk", 0, -1, 0, true), shell("C:\\Apps\\planner.exe"));
    // The association must be asked for under the document's path, not the shortcut's, and just
    // once.
    EXPECT_TRUE(std::count(platform.fileQueries.begin(), platform.fileQueries.end(),
                           Query{"programForDocument", "C:\\Docs\\plan.xyz"}) == 1);

    // No association: the shell is asked again about the file itself.
    platform.fileContents["C:\\Docs\\other.xyz"] = "";
    platform.fileQueries.clear();
    EXPECT_FALSE(lookup("C:\\Docs\\other.xyz", 0, -1, 0, true));
    // One query comes from the normal lookup and the second from the attempt that finds no
    // program.
    EXPECT_EQ(std::count(platform.fileQueries.begin(), platform.fileQueries.end(),
                         Query{"shellIcon", "C:\\Docs\\other.xyz"}),
              2);
}

TEST_F(IconLookupTest, OnlyTheFirstCommandCounts) {
    int number = 0;
    // The first call fills in the count, so the second starts with a known one. In the second
    // command the separator directly follows the closing quote and must still end the program's
    // name.
    int count = -1;
    EXPECT_EQ(lookupIcon(platform, "notepad<C:\\Docs", '<', number, count, 0),
              fileIcon("C:\\WINDOWS\\notepad.exe", 0));
    EXPECT_EQ(lookupIcon(platform, "\"C:\\WINDOWS\\notepad.exe\"<x", '<', number, count, 0),
              fileIcon("C:\\WINDOWS\\notepad.exe", 0));
}

// Commands are code-page text; a file system that spells names in UTF-8 is asked in UTF-8, the
// shortcut's own icon location and target (code page too) included.
TEST_F(IconLookupTest, CodePageNamesAreLookedForAsTheFileSystemSpellsThem) {
    const std::string player = "C:\\M\xC3\xBCsik\\Sp\xC3\xA4t.exe"; // UTF-8 on the disk
    const std::string playerAnsi = "C:\\M\xFCsik\\Sp\xE4t.exe";     // Windows-1252
    platform.fileContents[player] = "MZ";
    platform.iconCounts[player] = 2;
    test::ShellLinkParts parts;
    parts.localBasePath = "C:\\Docs\\plan.xyz";
    parts.iconLocation = player; // the builder takes UTF-8; the reader gives the code page
    parts.iconIndex = 1;
    platform.fileContents["C:\\Men\xC3\xBC\\Player.lnk"] =
        test::ShellLinkBuilder::build(parts).bytes;

    // The command has the single byte FC where the disk has C3 BC, and the source returned must
    // carry the disk's spelling.
    EXPECT_EQ(lookup(playerAnsi + " -x", 1, -1), fileIcon(player, 1));
    EXPECT_EQ(iconCount, 2);
    // No number is passed, so the 1 comes from the shortcut. Both the shortcut's own path and the
    // location inside it have to be converted for this to succeed.
    EXPECT_EQ(lookup("C:\\Men\xFC\\Player.lnk"), fileIcon(player, 1));

    // The program that opens a shortcut's document is looked up by the document's own name.
    platform.shellKnowsExistingFiles = false;
    // The literal is broken before f and e because both are hex digits and would be read as part
    // of the escapes before them.
    const std::string letter = "C:\\Br\xC3\xBC"
                               "fe\\Gr\xC3\xBC\xC3\x9F"
                               "e.xyz";
    platform.fileContents[letter] = "";
    platform.documentPrograms[letter] = "C:\\Apps\\planner.exe";
    platform.shellIcons["C:\\Apps\\planner.exe"] = {shell("C:\\Apps\\planner.exe"), 9};
    parts.localBasePath = letter;
    // With an icon location the lookup would end there. Without one it has to go on to the target
    // and the program that opens it.
    parts.iconLocation.reset();
    platform.fileContents["C:\\Menu\\Letter.lnk"] = test::ShellLinkBuilder::build(parts).bytes;
    EXPECT_EQ(lookup("C:\\Menu\\Letter.lnk", 0, -1, 0, true), shell("C:\\Apps\\planner.exe"));

    // Where the file system keeps the code page, the bytes are its names as they stand.
    platform.fileNames = FileNameEncoding::CodePage;
    platform.fileContents[playerAnsi] = "MZ";
    platform.iconCounts[playerAnsi] = 1;
    // Both spellings are on the disk now, the UTF-8 one with two icons. The path in the result
    // shows that the bytes were used without conversion.
    EXPECT_EQ(lookup(playerAnsi), fileIcon(playerAnsi, 0));
}

} // namespace
} // namespace tarn
