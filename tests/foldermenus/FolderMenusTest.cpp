/*
 * Exercises the way from the Start menu folders to a caller's command record: which folders are
 * listed, how their entries are laid out, and what a chosen entry turns into. A fake platform
 * supplies shortcuts, a desktop entry and plain files, and a scripted popup answers with a label
 * or an id instead of a user. Tests then compare the choice, the record or the menus the popup was
 * given. The menus and entries sit in a state shared between calls: the menus are gone once the
 * popup has answered, while the entries stay until they are released.
 */
#include "foldermenus/FolderMenus.h"
#include "commands/CommandSyntax.h"
#include "commands/FolderMenuChoice.h"
#include "config/CommandRecord.h"
#include "config/GlobalSettings.h"
#include "foldermenus/FolderMenuTestSupport.h"
#include "foldermenus/ShellLinkBuilder.h"
#include "platform/FakePlatform.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

using test::ScriptedPopup;
using test::ShellLinkBuilder;
using test::ShellLinkParts;

// The default settings switch on all three folders, so a menu shows /start, /all and /desk in this
// order with separators between them. Tests that count items or ids depend on what the constructor
// adds.
class FolderMenusTest : public ::testing::Test {
protected:
    FolderMenusTest() {
        platform.specials[SpecialFolder::StartMenu] = {"/start"};
        platform.specials[SpecialFolder::AllStartMenu] = {"/all"};
        platform.specials[SpecialFolder::Desktop] = {"/desk"};
        // The three shortcuts differ on purpose: one has every field a choice can take over, one
        // has only a target, and one has contents that cannot be parsed. Each leads to another
        // result when it is picked.
        ShellLinkParts described;
        described.localBasePath = "C:\\Program Files\\Edit\\edit.exe";
        described.name = "The editor";
        described.arguments = "-n";
        described.workingDir = "C:\\Work";
        add("/start", "Editor.lnk", ShellLinkBuilder::build(described).bytes);
        ShellLinkParts bare;
        bare.localBasePath = "C:\\Tools\\calc.exe";
        add("/start", "Calculator.lnk", ShellLinkBuilder::build(bare).bytes);
        add("/start", "Broken.lnk", "damaged");
        platform.addDesktopEntry(
            "/all", "Shared App.desktop",
            {.name = "Shared App", .command = {"/usr/bin/shared", "--open"}, .workFolder = "/srv"});
        add("/desk", "notes.txt", "");
        settings.set(GlobalSettings::isWin9x, 0);
        settings.set(GlobalSettings::includeDesktopIconsInCaptionButton, 1);
    }
    void add(const std::string& folder, const std::string& name, const std::string& contents) {
        platform.addEntry(folder, {name, FolderEntry::Kind::File, 0, 0}, contents);
    }
    // Goes by label, and the popup lets a set pickId win over it, so pickId must be empty here. A
    // label that no command item carries ends like a closed menu, with no choice.
    std::optional<FolderMenuChoice> pick(const std::string& label) {
        popup.pick = label;
        return pickFromStartMenu(platform, popup, settings);
    }

    FakePlatform platform;
    ScriptedPopup popup;
    GlobalSettings settings;
};

// The Win9x setting drops the folder shared by all users, and the desktop setting appends its
// folder with a separator of its own. Both are independent, so all four combinations are listed.
TEST_F(FolderMenusTest, StartMenuListFollowsTheSettings) {
    struct Case {
        int win9x;
        int desktop;
        const char* list;
    };
    for (const Case& c : {Case{0, 0, "Start menu,sep,AllStart Menu"},
                          Case{0, 1, "Start menu,sep,AllStart Menu,sep,Desktop"},
                          Case{1, 0, "Start menu"}, Case{1, 1, "Start menu,sep,Desktop"}}) {
        GlobalSettings s;
        s.set(GlobalSettings::isWin9x, c.win9x);
        s.set(GlobalSettings::includeDesktopIconsInCaptionButton, c.desktop);
        EXPECT_EQ(startMenuFolderList(s), c.list);
    }
}

TEST_F(FolderMenusTest, StartMenuShowsTheFoldersInColumnsOfTwentyTwo) {
    for (int i = 0; i < 25; ++i) {
        // The number is padded to two digits so that the order by name is also the order by
        // number; otherwise app10 would come before app2.
        add("/all", "app" + std::string(i < 10 ? "0" : "") + std::to_string(i), "");
    }
    popup.shownMetrics = {1080, -12, 96};
    // An unknown label closes the menu without a choice, yet the popup has recorded the menus by
    // then, and those are what the test looks at.
    EXPECT_FALSE(pick("nothing of that name"));
    // Entries come sorted by name, not in the order they were added. Shared App does not lead the
    // second group although a capital S is less than a small a as a byte, so case does not decide
    // the order.
    EXPECT_EQ(popup.describe().substr(0, 50), "Broken, Calculator, Editor, ---, app00, app01, app");
    const std::vector<FolderMenu::Item>& top = popup.shown.at(popup.shownTop).items;
    // Three entries from /start, a separator, 25 apps and Shared App from /all, another separator
    // and notes.txt: 32 items.
    ASSERT_EQ(top.size(), 3u + 1 + 26 + 1 + 1);
    // Index 4 is the first entry of /all, so index 26 is its 23rd entry, app22. The break comes
    // after 22 entries of this folder; the three of /start before it are not counted in.
    EXPECT_EQ(top[4 + 22].columnBreak, FolderMenu::Item::ColumnBreak::WithBar);
    EXPECT_EQ(top[4 + 22].label, "app22");
    EXPECT_EQ(top.back().label, "notes.txt");
    EXPECT_GE(top[0].id, kStartMenuFirstId);
    EXPECT_TRUE(sharedFolderMenus().menus().empty()); // destroyed after showing
}

TEST_F(FolderMenusTest, ShortcutChoicesGiveTheirTargetsAndTheirNames) {
    const std::optional<FolderMenuChoice> editor = pick("Editor");
    ASSERT_TRUE(editor);
    // The fields are name, program, whether it came from a shortcut, arguments and work folder.
    // The shortcut's description wins over the label Editor.
    EXPECT_EQ(*editor, (FolderMenuChoice{"The editor", "C:\\Program Files\\Edit\\edit.exe", true,
                                         "-n", "C:\\Work"}));
    // No description: the entry's label names it.
    const std::optional<FolderMenuChoice> calculator = pick("Calculator");
    ASSERT_TRUE(calculator);
    EXPECT_EQ(*calculator, (FolderMenuChoice{"Calculator", "C:\\Tools\\calc.exe", true, {}, {}}));
    // A shortcut that cannot be read is a plain file.
    EXPECT_EQ(pick("Broken"), (FolderMenuChoice{"Broken", "/start/Broken.lnk", false, {}, {}}));
    // For a desktop entry the first word of the command becomes the program and the rest the
    // arguments.
    EXPECT_EQ(pick("Shared App"),
              (FolderMenuChoice{"Shared App", "/usr/bin/shared", true, "--open", "/srv"}));
    EXPECT_EQ(pick("notes.txt"), (FolderMenuChoice{"notes.txt", "/desk/notes.txt", false, {}, {}}));
}

TEST_F(FolderMenusTest, ChoicesGoIntoTheCallersRecord) {
    settings.set(GlobalSettings::commandSeparator, '<');
    CommandRecord record;
    record.commandText = "old.exe -x<*Window Close";
    record.workFolder = "/keep";
    std::string name;
    popup.pick = "notes.txt";
    ASSERT_TRUE(pickStartMenuCommand(platform, popup, settings, record, &name));
    // A plain file replaces the program only: the old parameters, the further command behind the
    // separator and the work folder all stay.
    EXPECT_EQ(record.commandText, "/desk/notes.txt -x<*Window Close");
    EXPECT_EQ(record.workFolder, "/keep");
    EXPECT_EQ(name, "notes.txt");

    popup.pick = "Editor";
    ASSERT_TRUE(pickStartMenuCommand(platform, popup, settings, record, &name));
    // A shortcut brings its own arguments, so the old -x goes, but the further command is still
    // kept. The program's path has a blank in it, so the byte FE, not a blank, marks where the
    // arguments start.
    EXPECT_EQ(record.commandText, "C:\\Program Files\\Edit\\edit.exe\xFE-n<*Window Close");
    EXPECT_EQ(record.workFolder, "C:\\Work");
    EXPECT_EQ(name, "The editor");

    CommandRecord none = CommandRecord::empty();
    popup.pick = "Calculator";
    // The pointer for the name may be left out. Without arguments the text is the bare program,
    // with nothing appended.
    ASSERT_TRUE(pickStartMenuCommand(platform, popup, settings, none));
    EXPECT_EQ(none.commandText, "C:\\Tools\\calc.exe");
    EXPECT_EQ(none.workFolder, "");

    // Closing the menu must leave the record exactly as it was, so the whole record is compared
    // and not just its text.
    const CommandRecord before = record;
    popup.pick.reset();
    EXPECT_FALSE(pickStartMenuCommand(platform, popup, settings, record, &name));
    EXPECT_EQ(record, before);
}

// Long arguments that the text's limit cuts right behind the separator: the empty further
// command is not kept, so the text stores again the same.
TEST(FolderMenuChoiceTest, ACutRightBehindTheSeparatorLeavesNoEmptyFurtherCommand) {
    CommandRecord record;
    record.commandText = "old -x<*Window Close";
    FolderMenuChoice choice;
    choice.program = "/p";
    choice.fromShortcut = true;
    // "/p", a blank, the arguments and the separator fill the text exactly.
    choice.arguments = std::string(kMaxCommandTextLength - 4, 'a');
    // The text would end in the separator as its last permitted character. That separator is
    // dropped, which leaves the text one character short of the limit.
    choice.putInto(record, '<');
    const std::string text = record.commandText.str();
    EXPECT_EQ(text, "/p " + choice.arguments);
    // Splits the stored text and composes it again from its parts, which must give the same text.
    const CommandLineParts parts = splitCommandLine(text, '<');
    EXPECT_EQ(composeCommandLine(parts.program, withMoreCommands(parts.parameters, '<',
                                                                 moreCommandsOf(text, '<'))),
              text);

    // One character less, and what the cut leaves of the further command stays.
    record.commandText = "old -x<*Window Close";
    choice.arguments.pop_back();
    choice.putInto(record, '<');
    // With one character less in the arguments, program, blank and arguments take the limit minus
    // two, which leaves room for the separator and the first character of the further command.
    EXPECT_EQ(record.commandText.str(), "/p " + choice.arguments + "<*");

    // No arguments, and a program that fills the text but for the blank and the separator:
    // the blank goes with the separator.
    record.commandText = "old -x<*Window Close";
    choice.program = std::string(kMaxCommandTextLength - 2, 'p');
    choice.arguments.clear();
    choice.putInto(record, '<');
    EXPECT_EQ(record.commandText.str(), choice.program);
}

// Desktop entries the fuzzer found whose command came back from the command text as another
// one. A command text cannot hold them: the entry itself stays the program, which runs it.
TEST_F(FolderMenusTest, AShortcutToACommandNoTextCanHoldIsNotFollowed) {
    struct Case {
        const char* name;
        std::vector<std::string> command;
    };
    // The literal is broken after FE because the a that follows is a hex digit and would be read
    // as part of the escape. Strings with a NUL inside are given a length, since they would
    // otherwise end at that NUL.
    const Case cases[] = {
        {"MarkInTheTarget",
         {"/opt/\xFE"
          "app",
          "-x"}},
        {"NulInTheTarget", {std::string("/opt/a\0pp", 10), "-x"}},
        {"QuoteStartsTheTarget", {"\"quoted", "-x"}},
        {"SeparatorInTheTarget", {"/opt/a<b/app", "-x"}},
        {"MarkInTheArguments", {"/opt/app", "-\xFEx"}},
        {"NulInTheArguments", {"/opt/app", std::string("-\0x", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform desk;
        desk.specials[SpecialFolder::StartMenu] = {"/start"};
        const std::string path =
            desk.addDesktopEntry("/start", "App.desktop", {.command = c.command});
        GlobalSettings menu;
        // Together with the desktop setting left alone, this keeps the menu to the one scripted
        // folder.
        menu.set(GlobalSettings::isWin9x, 1);
        menu.set(GlobalSettings::commandSeparator, '<');
        popup.pick = "App";
        CommandRecord record;
        record.commandText = "old.exe -y<*Window Close";
        ASSERT_TRUE(pickStartMenuCommand(desk, popup, menu, record));
        // The entry is treated like a plain file: its path becomes the program, and the old -y and
        // the further command remain.
        EXPECT_EQ(record.commandText, path + " -y<*Window Close");
    }
    // The same entry with a separator in its arguments only is followed: the separator starts a
    // further command there, as it does in a typed command.
    platform.addDesktopEntry("/start", "Split.desktop", {.command = {"/opt/app", "a<b"}});
    settings.set(GlobalSettings::commandSeparator, '<');
    CommandRecord record;
    popup.pick = "Split";
    ASSERT_TRUE(pickStartMenuCommand(platform, popup, settings, record));
    EXPECT_EQ(record.commandText, "/opt/app a<b");
}

TEST_F(FolderMenusTest, IdsThatAreNoEntryChangeNothingAndFoldersBeep) {
    platform.addEntry("/start", {"Games", FolderEntry::Kind::Folder, 0, 0});
    add("/start/Games", "chess", "");
    // One id below the range and one far above the handful of entries: both are ignored silently,
    // without the beep a folder gives.
    popup.pickId = kStartMenuFirstId - 1;
    EXPECT_FALSE(pickFromStartMenu(platform, popup, settings));
    popup.pickId = kStartMenuFirstId + 1000;
    EXPECT_FALSE(pickFromStartMenu(platform, popup, settings));
    EXPECT_EQ(popup.beeps, 0);

    // The id a subfolder's entry would have, had it one.
    popup.pickId.reset();
    // With neither a label nor an id the popup just closes. This call is made only to record the
    // menus, from which the folder's id is worked out.
    pickFromStartMenu(platform, popup, settings);
    int folderId = -1;
    for (const FolderMenu::Item& item : popup.shown.at(popup.shownTop).items) {
        if (item.type == FolderMenu::Item::Type::Submenu) {
            const int chess = popup.shown.at(item.submenu).items.at(0).id;
            // Entries are numbered in the order they are listed, and a folder takes a number too,
            // although its menu item opens a submenu and is no command.
            folderId = chess - 1; // listed just before its first entry
        }
    }
    ASSERT_GE(folderId, kStartMenuFirstId);
    popup.pickId = folderId;
    EXPECT_FALSE(pickFromStartMenu(platform, popup, settings));
    EXPECT_EQ(popup.beeps, 1);
}

TEST_F(FolderMenusTest, TheSharedStateIsFreedAtTheEnd) {
    popup.pickId = kStartMenuFirstId;
    ASSERT_TRUE(pickFromStartMenu(platform, popup, settings));
    // The entries are still there after the call, unlike the menus, because they outlive the
    // popup.
    EXPECT_GT(sharedFolderMenus().entryCount(), 0u);
    releaseFolderMenus();
    EXPECT_EQ(sharedFolderMenus().entryCount(), 0u);
    // Releasing a second time, with nothing left to free, must be possible.
    releaseFolderMenus();
}

TEST_F(FolderMenusTest, FolderChooserHasItsTitle) {
    test::ScriptedUserInterface ui;
    ui.folderAnswers = {std::string("/home/me/work"), std::nullopt};
    EXPECT_EQ(browseForFolder(ui), "/home/me/work");
    EXPECT_EQ(browseForFolder(ui, "/start"), std::nullopt);
    // Each request is recorded as title, bar and start folder; without a start folder nothing
    // follows the bar. The second answer, an empty one, stands for a cancelled dialog and comes
    // back as no folder.
    EXPECT_EQ(ui.folderRequests,
              (std::vector<std::string>{"Select folder|", "Select folder|/start"}));
}

} // namespace
} // namespace tarn
