// Folder menus over a small real tree through the POSIX backend: filters, labels, subfolders,
// links to folders and the depth limit as the system lists them.

#include "foldermenus/FolderMenuBuilder.h"
#include "foldermenus/FolderMenuTestSupport.h"
#include "foldermenus/ShellLinkBuilder.h"
#include "platform/PosixPlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::describeMenu;

// Every test works on a real temporary tree below "apps" in its own folder. The tree mixes plain
// files, a subfolder, a folder holding nothing but folders, a dot file and three kinds of links,
// so one expected line shows how each is treated. Adding an entry here changes the expected text
// of most tests below.
class FolderMenuTreeTest : public ::testing::Test {
protected:
    // The platform is built from options(), which already reads dir; this works because dir is
    // declared before platform and members are constructed in that order.
    FolderMenuTreeTest() : platform(options()) {
        write("Notepad.lnk", test::ShellLinkBuilder::build({}).bytes);
        write("readme.txt");
        write("Makefile");
        write("tool.exe");
        write("Very Long Program Name For Testing.lnk");
        write(".hidden.exe");
        write("Sub/inner.exe");
        // A folder whose whole content is another empty folder: it shows up in the one test that
        // gives the "empty" keyword.
        fs::create_directories(root() / "EmptyTree" / "Deeper");
        fs::create_directory_symlink(root() / "Sub", root() / "linked");
        // This link makes a cycle, apps/Sub/back/Sub and so on, which would go on until the depth
        // limit if links were followed. Sub has to exist by now, which the write of Sub/inner.exe
        // ensures.
        fs::create_directory_symlink(root(), root() / "Sub" / "back");
        fs::create_symlink(root() / "nowhere", root() / "dangling.exe");
    }

    PosixPlatformOptions options() {
        PosixPlatformOptions o;
        o.runtimeFolder = dir.file("run");
        // An empty map hands over no variables, so HOME or PATH of the machine running the tests
        // cannot change a result.
        o.files.environment = std::map<std::string, std::string>{};
        return o;
    }
    fs::path root() const { return dir.path() / "apps"; }
    void write(const std::string& relative, const std::string& contents = "x") {
        const fs::path path = root() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    // An empty list stands for the fixture's root. The builder keeps its menus after the call, so
    // a test can go on to choose one of their items by id.
    std::string build(const std::string& format, const std::string& list = {}) {
        builder.begin(1);
        const int top =
            builder.build(platform, list.empty() ? root().string() : list, format, MenuMetrics{});
        return describeMenu(builder.menus(), top);
    }

    test::TempDir dir;
    PosixPlatform platform;
    FolderMenuBuilder builder;
};

// The order ignores case: by bytes, "Makefile" would come before "linked". The extension .lnk is
// dropped without being asked, the others need "noext". The long name has 34 characters without
// its extension and is shortened in the middle to 15 + 3 + 11 = 29.
TEST_F(FolderMenuTreeTest, LabelsAndTheDefaultOrder) {
    // Links to folders are offered as files and never entered, so "back" leads nowhere and
    // "linked" has no submenu; a link to nothing is left out, and so are dot files.
    EXPECT_EQ(build(""), "linked, Makefile, Notepad, readme.txt, Sub[back, inner.exe], tool.exe, "
                         "Very Long Progr...For Testing");
    EXPECT_EQ(build("noext"), "linked, Makefile, Notepad, readme, Sub[back, inner], tool, "
                              "Very Long Progr...For Testing");
    // A given length cuts at the end and adds no dots: "Makefile" becomes "Make". "Sub" is shorter
    // than 4 and stays whole; its dots come from "folderdots".
    EXPECT_EQ(build("maxtext 4 folderdots"),
              "link, Make, Note, read, Sub...[back, inne], tool, Very");
}

TEST_F(FolderMenuTreeTest, UnicodeNamesAreShownAndStoredInTheCodePage) {
    // On disk the names are UTF-8, in lists, labels and choices one byte per letter. The literal
    // is split because "b" is a hex digit and would otherwise be read as part of the escape.
    const fs::path umlauts = dir.path() / "\xC3\x9C"
                                          "bung"; // Übung
    fs::create_directories(umlauts);
    std::ofstream(umlauts / "Zebra.exe") << "x";
    std::ofstream(umlauts / "\xC3\x84rger.exe") << "x"; // Ärger
    const std::string stored = dir.path().string() + "/\xDC"
                                                     "bung";
    // By byte value "Z" (5A) comes before C4, so this order also proves that the umlaut sorts as a
    // letter near A.
    EXPECT_EQ(build("", stored), "\xC4rger.exe, Zebra.exe");
    FolderMenuChoice choice;
    ASSERT_EQ(builder.choose(platform, builder.menus()[0].items[0].id, choice),
              FolderMenuBuilder::ChoiceResult::Chosen);
    EXPECT_EQ(choice.program, stored + "/\xC4rger.exe");
}

TEST_F(FolderMenuTreeTest, FiltersAndSubfolderKeywords) {
    EXPECT_EQ(build(".exe .lnk"),
              "Notepad, Sub[inner.exe], tool.exe, Very Long Progr...For Testing");
    EXPECT_EQ(build("-.txt -.LNK"), "linked, Makefile, Sub[back, inner.exe], tool.exe");
    // With no files left every subfolder is empty and is left out, so the whole menu is down to
    // its note. With "empty" they stay, and as submenus without a note.
    EXPECT_EQ(build("nofiles"), "(Empty directory)");
    EXPECT_EQ(build("nofiles empty"), "EmptyTree[Deeper[]], Sub[]");
    EXPECT_EQ(build("nosubdir noext"), "linked, Makefile, Notepad, readme, tool, "
                                       "Very Long Progr...For Testing");
    // The subfolder's entries move up into the one menu, sorted together with the top folder's
    // own.
    EXPECT_EQ(build("nosubmenu .exe"), "inner.exe, tool.exe");
}

TEST_F(FolderMenuTreeTest, CommandPathsAreFullPathsWithTheMarkAfterBlanks) {
    builder.begin(1);
    // The list's folder ends in a slash here; the expected paths below have no doubled one.
    builder.build(platform, root().string() + "/", "", MenuMetrics{});
    FolderMenuChoice choice;
    // This refers to the builder's own menus and the item pointers lead into them, so nothing may
    // be built between finding an item and using it.
    const std::vector<FolderMenu>& menus = builder.menus();
    const FolderMenu::Item* longName = test::findItem(menus, 0, "Very Long Progr...For Testing");
    ASSERT_NE(longName, nullptr);
    ASSERT_EQ(builder.choose(platform, longName->id, choice),
              FolderMenuBuilder::ChoiceResult::Chosen);
    // Not a readable shortcut: the file itself is the command.
    EXPECT_EQ(choice.program, (root() / "Very Long Program Name For Testing.lnk").string());
    EXPECT_FALSE(choice.fromShortcut);
    const FolderMenu::Item* inner = test::findItem(menus, 0, "inner.exe");
    ASSERT_NE(inner, nullptr);
    builder.choose(platform, inner->id, choice);
    EXPECT_EQ(choice.program, (root() / "Sub" / "inner.exe").string());
}

TEST_F(FolderMenuTreeTest, UnreadableFoldersAreEmpty) {
    EXPECT_EQ(
        build("", (dir.path() / "missing").string() + ",sep," + (root() / "readme.txt").string()),
        "(Empty directory), ---, (Empty directory)");
}

TEST_F(FolderMenuTreeTest, DeepTreesStopAtTheDepthLimit) {
    fs::path deep = dir.path() / "deep";
    // Three levels more than the limit, so the test holds for whatever value the limit has.
    for (int level = 0; level < FolderMenuBuilder::kMaxDepth + 3; ++level) {
        deep /= "d";
    }
    fs::create_directories(deep);
    std::ofstream(deep / "bottom.exe") << "x";
    // The file lies too deep to be reached, so every folder on the way is empty.
    EXPECT_EQ(build("", (dir.path() / "deep").string()), "(Empty directory)");
}

} // namespace
} // namespace tarn
