/*
 * Exercises PosixFiles on real files, links and pipes in a temporary folder, with the environment
 * handed in as a map by each test. A test usually creates its files below dir with make or the
 * filesystem library, builds a PosixFiles through files, and compares the answers with the paths
 * it created. Modes are set after a file is made and before PosixFiles is asked about it, because
 * the answers depend on what is on the disk at the time of the call. Lookups that go by name alone
 * use made-up absolute paths instead.
 */
#include "platform/PosixFiles.h"
#include "platform/DesktopLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <pwd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace tarn {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// Names the desktop folder only, as a "user-dirs.dirs" without the documents line does.
class DesktopOnlyLibrary : public DesktopLibrary {
public:
    std::optional<DesktopEntry> readDesktopEntry(std::string_view) override { return {}; }
    std::optional<std::string> userFolder(UserFolder which) override {
        if (which == UserFolder::Desktop) {
            return desktop;
        }
        return std::nullopt;
    }
    // Returned as it stands, without a check that such a folder exists, so it has to be set before
    // the first lookup.
    std::string desktop;
};

// Googletest builds a new fixture for each test, so files made by one test are not seen by another
// through dir.
class PosixFilesTest : public ::testing::Test {
protected:
    PosixFiles files(Environment environment) {
        PosixFilesOptions options;
        options.environment = std::move(environment);
        // One root ends in a slash and the other does not, and the test of removable drives
        // expects both to match in the same way.
        options.removableRoots = {"/media", "/run/media/"};
        return PosixFiles(options);
    }
    // Missing parent folders are made first, since opening a stream does not create them. The
    // stream is a temporary that closes at the end of its statement, so the contents are written
    // before the path is returned. Files made this way have no execute bit; tests that need a
    // program call chmod afterwards.
    std::string make(const std::string& relative, const std::string& contents = "x") {
        const fs::path path = dir.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    test::TempDir dir;
};

TEST_F(PosixFilesTest, SpecialFoldersComeFromTheDesktopsSettings) {
    const std::string home = (dir.path() / "home").string();
    // Of the four data folders, "rel" is dropped for being relative. Closing slashes are removed,
    // which makes "/opt/share/" a duplicate of the first entry, so two folders remain, in the
    // order given.
    PosixFiles configured =
        files({{"HOME", home}, {"XDG_DATA_DIRS", "/opt/share:rel:/usr/share/:/opt/share/"}});
    DesktopOnlyLibrary library;
    // The literal is split because a hex escape takes in every hex digit that follows: the "c" of
    // "che" would otherwise be read as part of \xA4.
    library.desktop = home + "/Arbeitsfl\xC3\xA4"
                             "che";
    // The library is passed by address and stays owned by the test, so it must be alive during the
    // lookups below.
    configured.setDesktopLibrary(&library);
    EXPECT_EQ(configured.specialFolders(SpecialFolder::Desktop),
              std::vector<std::string>{library.desktop});
    // A folder the desktop does not name is the home folder.
    EXPECT_EQ(configured.specialFolders(SpecialFolder::Personal), std::vector<std::string>{home});
    // XDG_DATA_HOME is not set here, so the folder is derived from HOME.
    EXPECT_EQ(configured.specialFolders(SpecialFolder::StartMenu),
              std::vector<std::string>{home + "/.local/share/applications"});
    EXPECT_EQ(configured.specialFolders(SpecialFolder::Programs),
              configured.specialFolders(SpecialFolder::StartMenu));
    EXPECT_EQ(configured.specialFolders(SpecialFolder::AllStartMenu),
              (std::vector<std::string>{"/opt/share/applications", "/usr/share/applications"}));
    // These two give an empty list, not the home folder that stands in for an unnamed Personal
    // folder.
    EXPECT_TRUE(configured.specialFolders(SpecialFolder::Recent).empty());
    EXPECT_TRUE(configured.specialFolders(SpecialFolder::AllDesktop).empty());

    // No desktop library is set on this one, so the desktop becomes "Desktop" below HOME, whose
    // closing slash must not end up doubled. Without XDG_DATA_DIRS the two standard data folders
    // are used.
    const PosixFiles defaults =
        files({{"HOME", "/home/u/"}, {"XDG_DATA_HOME", "/data/u"}, {"XDG_CONFIG_HOME", "rel"}});
    EXPECT_EQ(defaults.specialFolders(SpecialFolder::Desktop),
              std::vector<std::string>{"/home/u/Desktop"});
    EXPECT_EQ(defaults.specialFolders(SpecialFolder::Personal),
              std::vector<std::string>{"/home/u"});
    EXPECT_EQ(defaults.specialFolders(SpecialFolder::StartMenu),
              std::vector<std::string>{"/data/u/applications"});
    EXPECT_EQ(
        defaults.specialFolders(SpecialFolder::AllPrograms),
        (std::vector<std::string>{"/usr/local/share/applications", "/usr/share/applications"}));

    // A relative HOME counts as no home: the lists are empty rather than holding paths that would
    // depend on the current folder.
    const PosixFiles homeless = files({{"HOME", "relative/home"}});
    EXPECT_TRUE(homeless.specialFolders(SpecialFolder::Desktop).empty());
    EXPECT_TRUE(homeless.specialFolders(SpecialFolder::StartMenu).empty());
}

TEST_F(PosixFilesTest, RemovableDrivesAreTheirMountFoldersByName) {
    const PosixFiles f = files({});
    // Repeated slashes count as one, and the depth below the root does not matter.
    for (const char* path : {"/media/usb/setup.sh", "//media///usb", "/run/media/me/STICK/x"}) {
        EXPECT_TRUE(f.onRemovableDrive(path)) << path;
    }
    // A root itself is not on a drive, with or without a closing slash. The match must end at a
    // whole folder name, or "/mediaX/a" and "/run/mediocre/x" would pass, and it must start at
    // "/", which rules out "media/x".
    for (const char* path :
         {"/media", "/media/", "/mediaX/a", "/usr/bin/media", "media/x", "/run/mediocre/x", ""}) {
        EXPECT_FALSE(f.onRemovableDrive(path)) << path;
    }
}

TEST_F(PosixFilesTest, BareNamesAreFoundOnAbsolutePathFoldersOnly) {
    const std::string tool = make("bin/mytool");
    ::chmod(tool.c_str(), 0755);
    make("bin/notexec");
    make("cwd/mytool2");
    const std::string bin = (dir.path() / "bin").string();
    // The value reads "relative:<bin>/::/nonexistent": a relative folder, the real one with a
    // closing slash, an empty entry and a folder that is missing. Only the second may give a
    // result, and without a doubled slash.
    const PosixFiles f = files({{"PATH", "relative:" + bin + "/:" + ":/nonexistent"}});
    EXPECT_EQ(f.resolveBareName("mytool"), tool);
    // The file is in the right folder but has no execute bit, so it is passed over.
    EXPECT_EQ(f.resolveBareName("notexec"), std::nullopt);
    EXPECT_EQ(f.resolveBareName("bin"), std::nullopt);
    // A name that holds a slash is not searched for and comes back unchanged, though the test has
    // made no such file.
    EXPECT_EQ(f.resolveBareName("./mytool"), "./mytool");
    EXPECT_EQ(f.resolveBareName("/usr/bin/x"), "/usr/bin/x");
    EXPECT_EQ(f.resolveBareName(""), std::nullopt);
}

TEST_F(PosixFilesTest, ListingsTellFilesFoldersAndLinksToFolders) {
    make("tree/file.txt");
    fs::create_directories(dir.path() / "tree" / "sub");
    fs::create_directory_symlink(dir.path() / "tree" / "sub", dir.path() / "tree" / "link");
    fs::create_symlink(dir.path() / "tree" / "file.txt", dir.path() / "tree" / "filelink");
    // The target is never created. Neither this link nor the pipe below may appear in the listing.
    fs::create_symlink(dir.path() / "tree" / "gone", dir.path() / "tree" / "dangling");
    ASSERT_EQ(::mkfifo((dir.path() / "tree" / "pipe").c_str(), 0600), 0);

    const PosixFiles f = files({});
    std::optional<std::vector<FolderEntry>> listing = f.listFolder((dir.path() / "tree").string());
    ASSERT_TRUE(listing);
    std::vector<std::pair<std::string, FolderEntry::Kind>> kinds;
    for (const FolderEntry& entry : *listing) {
        kinds.emplace_back(entry.name, entry.kind);
        EXPECT_GT(entry.lastWriteTime, 0);
    }
    // A folder is read in no particular order, so the pairs are sorted by name before they are
    // compared.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, FolderEntry::Kind>>{
                         {"file.txt", FolderEntry::Kind::File},
                         {"filelink", FolderEntry::Kind::File},
                         {"link", FolderEntry::Kind::LinkToFolder},
                         {"sub", FolderEntry::Kind::Folder},
                     }));
    // No value means that the folder could not be listed, which differs from an empty list for an
    // empty folder.
    EXPECT_FALSE(f.listFolder((dir.path() / "tree" / "file.txt").string()));
    EXPECT_FALSE(f.listFolder((dir.path() / "none").string()));

    // Unlike the listing, fileKind follows the link and does not tell it from a real folder.
    EXPECT_EQ(f.fileKind((dir.path() / "tree" / "link").string()), FileKind::Folder);
    EXPECT_EQ(f.fileKind((dir.path() / "tree" / "filelink").string()), FileKind::File);
    EXPECT_EQ(f.fileKind((dir.path() / "tree" / "dangling").string()), FileKind::Missing);
    EXPECT_EQ(f.fileKind(""), FileKind::Missing);
}

TEST_F(PosixFilesTest, ReadsOnlyRegularFilesUpToTheirLimit) {
    // The length is given because the text holds a NUL; built from the bare literal, the string
    // would end after "ab".
    const std::string small = make("small.lnk", std::string("ab\0cd", 5));
    const PosixFiles f = files({});
    // The limit is inclusive: five bytes pass a limit of 5, and a limit of 4 refuses the file
    // instead of cutting it.
    EXPECT_EQ(f.readFile(small, 5), std::string("ab\0cd", 5));
    EXPECT_EQ(f.readFile(small, 4), std::nullopt);
    EXPECT_EQ(f.readFile(dir.path().string(), 100), std::nullopt);
    // A pipe in place of a shortcut must not make the reader wait for a writer.
    const std::string pipe = (dir.path() / "pipe.lnk").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(f.readFile(pipe, 100), std::nullopt);
}

TEST_F(PosixFilesTest, IconFilesAndPicturesHoldIcons) {
    // A six-byte header that announces three icons, then three directory entries of 16 bytes, 54
    // bytes in all.
    std::string ico = std::string("\0\0\1\0\3\0", 6) + std::string(3 * 16, '\0');
    const std::string three = make("three.ICO", ico);
    // Twenty bytes hold the header and 14 bytes of the first entry, so the announced count of
    // three must not be believed.
    const std::string cut = make("cut.ico", ico.substr(0, 20));
    const std::string wrongType =
        make("type.ico", std::string("\0\0\5\0\1\0", 6) + std::string(16, '\0'));
    const std::string png = make("p.png");
    const std::string program = make("prog");
    const PosixFiles f = files({});
    EXPECT_EQ(f.iconCount(three), 3);
    EXPECT_EQ(f.iconCount(cut), 0);
    EXPECT_EQ(f.iconCount(wrongType), 0);
    // The file holds just "x", so a picture counts as one icon by its extension, without a look at
    // its contents.
    EXPECT_EQ(f.iconCount(png), 1);
    EXPECT_EQ(f.iconCount(program), 0);
    EXPECT_EQ(f.iconCount((dir.path() / "none.png").string()), 0);
}

TEST_F(PosixFilesTest, TheShellKnowsExistingFilesAndNamesProgramsForTheTheme) {
    const std::string program = make("bin/firefox");
    ::chmod(program.c_str(), 0755);
    const std::string text = make("notes.txt");
    const PosixFiles f = files({});

    const std::optional<ShellIcon> forProgram = f.shellIcon(program, true);
    ASSERT_TRUE(forProgram);
    // An executable file gives its own name as the icon name, while the plain text file below
    // gives an empty one.
    EXPECT_EQ(forProgram->icon.name, "firefox");
    EXPECT_TRUE(forProgram->icon.small);
    EXPECT_EQ(forProgram->imageIndex, -1);
    EXPECT_EQ(f.shellIcon(text, false)->icon.name, "");
    EXPECT_TRUE(f.shellIcon(dir.path().string(), false)->icon.folder);
    EXPECT_FALSE(f.shellIcon((dir.path() / "none").string(), false));
    EXPECT_FALSE(f.programForDocument(text));
}

// As x-terminal-emulator is: a link to a link of the alternatives to the program itself.
TEST_F(PosixFilesTest, AChainOfLinksHasTheIconOfTheProgramAtItsEnd) {
    const std::string program = make("bin/real-term");
    ::chmod(program.c_str(), 0755);
    fs::create_directories(dir.path() / "alternatives");
    // Both link targets are relative and are resolved from the folder of the link itself, not from
    // the current folder.
    fs::create_symlink("../bin/real-term", dir.path() / "alternatives/x-term");
    fs::create_symlink("../alternatives/x-term", dir.path() / "bin/x-terminal-emulator");
    fs::create_symlink("nowhere", dir.path() / "bin/dangling");
    const PosixFiles f = files({});
    const std::optional<ShellIcon> icon =
        f.shellIcon((dir.path() / "bin/x-terminal-emulator").string(), true);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->icon.name, "real-term");
    // The expected path is made canonical too, because the temporary folder may itself lie behind
    // a link.
    EXPECT_EQ(icon->icon.path, fs::canonical(program).string());
    EXPECT_FALSE(f.shellIcon((dir.path() / "bin/dangling").string(), true));
}

TEST_F(PosixFilesTest, ALeadingTildeIsAHomeFolder) {
    const PosixFiles f = files({{"HOME", "/home/me/"}});
    struct Case {
        const char* path;
        std::string expanded;
    };
    std::vector<Case> cases = {
        {"~", "/home/me"},
        {"~/bin/tool", "/home/me/bin/tool"},
        {"~no-such-user-here/x", "~no-such-user-here/x"},
        {"/srv/~/x", "/srv/~/x"},
        {"a~b", "a~b"},
        {"", ""},
    };
    // Another user's, from the user database, where it has one.
    if (const passwd* root = ::getpwnam("root"); root != nullptr && root->pw_dir != nullptr &&
                                                 root->pw_dir[0] == '/' &&
                                                 root->pw_dir[1] != '\0') {
        // A home of just "/" is left out by the condition, as the text built here would then start
        // with two slashes. The folder is copied into a string because getpwnam may reuse its
        // storage on a later call.
        cases.push_back({"~root/.profile", std::string(root->pw_dir) + "/.profile"});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(f.expandHomeFolder(c.path), c.expanded) << c.path;
    }
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

TEST_F(PosixFilesTest, TheUsersSettingsFolderIsMadePrivateWhereTheXdgRulesPutIt) {
    const std::string home = dir.file("home");
    const std::string config = dir.file("xdg");
    fs::create_directory(home);
    // XDG_CONFIG_HOME when absolute; a relative one is ignored, as the rules say.
    EXPECT_EQ(files({{"HOME", home}, {"XDG_CONFIG_HOME", config}}).userSettingsFolder(),
              config + "/tarnwick");
    EXPECT_EQ(files({{"HOME", home}, {"XDG_CONFIG_HOME", "rel"}}).userSettingsFolder(),
              home + "/.config/tarnwick");
    // The test makes no "xdg" folder itself, so finding this one shows that a missing parent is
    // created as well.
    struct stat st {};
    ASSERT_EQ(::stat((config + "/tarnwick").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // One that exists is taken as it is; a file in its place, or no home at all, gives none.
    EXPECT_EQ(files({{"HOME", home}}).userSettingsFolder(), home + "/.config/tarnwick");
    // This puts a regular file where the settings folder would go.
    make("blocked/tarnwick");
    EXPECT_EQ(files({{"XDG_CONFIG_HOME", dir.file("blocked")}}).userSettingsFolder(), "");
    EXPECT_EQ(files({}).userSettingsFolder(), "");
}

} // namespace
} // namespace tarn
