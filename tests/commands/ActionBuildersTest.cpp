#include "CommandAreaFixture.h"

#include "commands/FormatBuilder.h"
#include "commands/SendBuilder.h"

namespace tarn {
namespace {

using C = ControlId;
using test::menuItemId;

// GoogleTest builds a new fixture object for each test, so answers, hooks and config values set on
// the fixture in one test do not carry over to the next.
class ActionBuildersTest : public test::CommandAreaTest {};

TEST_F(ActionBuildersTest, BarListsTheCommandListsAndKeepsTheTypedName) {
    // Added in this order and case on purpose: the list must show "alpha" before "Zeta", so
    // sorting ignores case. A plain byte comparison would put "Zeta" first, because 'Z' (90) is
    // below 'a' (97).
    addList("Zeta");
    addList("alpha");
    controller().open(command("*Bar Show Main"));
    EXPECT_EQ(control(C::ParameterList).entries, (std::vector<std::string>{"alpha", "Zeta"}));
    // "Typed" is not one of the command lists. Changing the action must neither drop it nor
    // replace it with an entry from the list.
    controller().parameterListEdited("Typed");
    controller().actionChosen(control(C::ActionList).findEntry("Close"));
    EXPECT_EQ(control(C::ParameterList).text, "Typed");
    EXPECT_EQ(storedText(), "*Bar Close Typed");
}

TEST_F(ActionBuildersTest, ConfigureOffersTheStartTabsAndStoresTheActionAlone) {
    controller().open(command("*Configure"));
    EXPECT_EQ(control(C::ActionList).entries,
              (std::vector<std::string>{"Setup", "GUI", "CommandLists", "Key/Mouse", "Timers",
                                        "Scheduler", "Media", "Desktops", "NewReminderMessage"}));
    // The index counts from zero in the entries above, so 6 is "Media". These actions take no
    // parameter, and nothing follows the keyword in the stored text.
    controller().actionChosen(6);
    EXPECT_EQ(storedText(), "*Configure Media");
}

TEST_F(ActionBuildersTest, MenuKeepsItsWorkFolderForEveryAction) {
    CommandRecord record = command("*Menu Show Main");
    record.workFolder = "CenterScreen";
    for (const char* text : {"*Menu Show Main", "*Menu StartMenu", "*Menu Explorer",
                             "*Menu RecentCommands", "*Menu Folder Desktop"}) {
        record.commandText = text;
        // Compares the whole record after opening and storing it, so a field that an action hides
        // must still come back unchanged.
        EXPECT_EQ(reopen(record), record) << text;
    }
    record.commandText = "*Menu Show Main";
    // An empty work folder is a value of its own: it stays empty through the round trip and is not
    // filled with a default position.
    record.workFolder = "";
    EXPECT_EQ(reopen(record).workFolder, "");
    // What the field holds goes back, even after the action changed to one that hides it.
    controller().open(record);
    controller().textEdited(C::WorkFolderField, "Offset 1 2");
    controller().actionChosen(control(C::ActionList).findEntry("StartMenu"));
    EXPECT_FALSE(control(C::WorkFolderField).visible);
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored.commandText, "*Menu StartMenu");
    EXPECT_EQ(stored.workFolder, "Offset 1 2");
}

TEST_F(ActionBuildersTest, MenuFolderBrowsesKeywordsAndFolders) {
    // The trailing comma matters: a picked keyword is added after it, giving "Desktop,Start Menu".
    // The test adds the next comma itself before browsing again.
    controller().open(command("*Menu Folder Desktop,"));
    menuAnswers.push_back(std::nullopt); // cancelled
    controller().browseParameter();
    ASSERT_EQ(menusShown.size(), 1u);
    // A copy, because later browse calls add to menusShown while this menu is still used to look
    // up item ids. The ids found in it answer the later menus too, so they must stay the same from
    // one showing to the next.
    const PopupMenu menu = menusShown.front();
    ASSERT_EQ(menu.items.size(), 12u);
    EXPECT_EQ(menu.items[0].text, "Browse for folder ...");
    EXPECT_EQ(menu.items[1].type, PopupMenu::Item::Type::Separator);
    EXPECT_EQ(menu.items[4].text, "AllStart Menu");
    EXPECT_EQ(menu.items[11].text, "Separator");
    EXPECT_EQ(control(C::ParameterList).text, "Desktop,");

    menuAnswers.push_back(menuItemId(menu, {"Start Menu"}));
    controller().browseParameter();
    EXPECT_EQ(control(C::ParameterList).text, "Desktop,Start Menu");

    control(C::ParameterList).text += ",";
    menuAnswers.push_back(menuItemId(menu, {"Browse for folder ..."}));
    // The folder contains a blank, yet it is stored without quotes: entries of this list are
    // separated by commas. Compare the clip file test, where a path with blanks is quoted.
    ui.folderAnswers.push_back("/home/me/My Files");
    controller().browseParameter();
    EXPECT_EQ(ui.folderRequests, std::vector<std::string>{"Select folder|"});
    EXPECT_EQ(storedText(), "*Menu Folder Desktop,Start Menu,/home/me/My Files");
}

TEST_F(ActionBuildersTest, MenuWorkFolderButtonPositionsOrOpensTheFormatDialog) {
    std::vector<std::string> formatsAsked;
    // Stands in for the format dialog and logs each line it is given. The line "cancel" makes it
    // return no value, which must leave the field as it was; another line is answered with a fixed
    // format.
    editFolderFormat = [&](const std::string& line) -> std::optional<std::string> {
        formatsAsked.push_back(line);
        return line == "cancel" ? std::nullopt : std::optional<std::string>("noicons Autocol 22 ");
    };
    controller().open(command("*Menu Show Main"));
    menuAnswers.push_back(std::nullopt);
    controller().browseWorkFolder();
    ASSERT_EQ(menusShown.size(), 1u);
    std::vector<std::string> texts;
    for (const PopupMenu::Item& item : menusShown[0].items) {
        texts.push_back(item.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Screen left top", "Offset x y", "CenterUnderMouse",
                                               "CenterScreen"}));
    const PopupMenu positions = menusShown[0];
    // The picked item text goes into the field literally, "Offset x y", leaving x and y for the
    // user to replace with numbers.
    menuAnswers.push_back(menuItemId(positions, {"Offset x y"}));
    controller().browseWorkFolder();
    EXPECT_EQ(control(C::WorkFolderField).text, "Offset x y");

    controller().actionChosen(control(C::ActionList).findEntry("Folder"));
    // Writes straight to the control without an edit notification. The dialog still receives this
    // text, so browsing reads the field at the time of the call.
    control(C::WorkFolderField).text = "cancel";
    controller().browseWorkFolder();
    EXPECT_EQ(control(C::WorkFolderField).text, "cancel");
    control(C::WorkFolderField).text = "autocol 3";
    controller().browseWorkFolder();
    EXPECT_EQ(formatsAsked, (std::vector<std::string>{"cancel", "autocol 3"}));
    CommandRecord stored;
    controller().store(stored);
    // The blank at the end of the dialog's answer is kept in the stored work folder.
    EXPECT_EQ(stored.workFolder, "noicons Autocol 22 ");
    EXPECT_EQ(menusShown.size(), 2u); // Folder asks no menu
}

TEST_F(ActionBuildersTest, FormatNamesTheItemAfterTheActionUnlessTheUserNamedIt) {
    std::string name = "--------";
    // The area writes new names through this pointer on later action changes, so the string has to
    // stay alive while actions are being chosen.
    area().setNameField(&name);
    controller().open(command("*Format Separator"));
    // A name is replaced only if it is one the builder could have set, or "(NONE)". Here
    // "--------" belongs to Separator, so NewColumn may overwrite it with its own bars.
    controller().actionChosen(control(C::ActionList).findEntry("NewColumn"));
    EXPECT_EQ(name, "|||||||||||");
    controller().actionChosen(control(C::ActionList).findEntry("StartSubmenu"));
    EXPECT_EQ(name, "StartSubmenu");
    controller().actionChosen(control(C::ActionList).findEntry("Separator"));
    EXPECT_EQ(name, "--------");
    name = "(NONE)";
    controller().actionChosen(control(C::ActionList).findEntry("Drag"));
    EXPECT_EQ(name, "Drag");
    // Names to be left alone: an ordinary one, an empty one, and "Separators", which merely
    // resembles an action keyword and shows that a partial match is not enough.
    for (const char* own : {"My tools", "", "Separators"}) {
        name = own;
        controller().actionChosen(control(C::ActionList).findEntry("NewColumnLine"));
        EXPECT_EQ(name, own);
    }
}

TEST_F(ActionBuildersTest, FormatItemOpensTheItemChangeDialogWithTheRoomLeft) {
    std::vector<std::pair<std::string, std::size_t>> asked;
    // Returns no value for empty text, so the first browse below acts as a cancelled dialog, and
    // the second one, with text, gets a replacement.
    changeItem = [&](const std::string& text, std::size_t room) -> std::optional<std::string> {
        asked.emplace_back(text, room);
        return text.empty() ? std::nullopt : std::optional<std::string>("item 2 hide 1");
    };
    controller().open(command("*Format Item item 0<calc"));
    // Clearing the field removes "item 0" but not "<calc": that tail is held apart from the field
    // and put back behind the new parameter when the command is stored.
    controller().textEdited(C::ParameterField, "");
    controller().browseParameter();
    EXPECT_EQ(control(C::ParameterField).text, "");
    // Longer than the dialog accepts: of the 300 characters, the first 261 are handed over. The
    // room reported does not depend on this length; it comes to 262 - 18 = 244.
    controller().textEdited(C::ParameterField, std::string(300, 'x'));
    controller().browseParameter();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, std::string(261, 'x'));
    // "*Format", its blank, "Item", its blank, "<calc": what is left of 262.
    EXPECT_EQ(asked[1].second, 262u - 7 - 1 - 4 - 1 - 5);
    EXPECT_EQ(storedText(), "*Format Item item 2 hide 1<calc");
    // Only Item has the dialog.
    controller().actionChosen(control(C::ActionList).findEntry("Context"));
    controller().browseParameter();
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ActionBuildersTest, FileDeleteChecksTheFlagsBackOnLoad) {
    controller().open(command("*File Delete folder confirm c:\\temp\\*.*"));
    // "folder" belongs to the second box and "confirm" to the first. Both words are taken out of
    // the parameter, so the field holds just the path.
    EXPECT_EQ(control(C::SecondCheck).check, 1);
    EXPECT_EQ(control(C::FirstCheck).check, 1);
    EXPECT_EQ(control(C::ParameterField).text, "c:\\temp\\*.*");
    controller().checkToggled(C::SecondCheck, 0);
    EXPECT_EQ(storedText(), "*File Delete confirm c:\\temp\\*.*");
    // Another action unchecks and hides both.
    controller().actionChosen(control(C::ActionList).findEntry("Copy"));
    EXPECT_FALSE(control(C::FirstCheck).visible);
    EXPECT_EQ(control(C::FirstCheck).check, 0);
    // The path outlives both action changes, while the flags do not: after Copy cleared the boxes,
    // no "confirm" reappears in the text.
    controller().actionChosen(control(C::ActionList).findEntry("DeleteNoRecycle"));
    EXPECT_EQ(storedText(), "*File DeleteNoRecycle c:\\temp\\*.*");
    // A lower-case token keeps its words as text.
    controller().open(command("*File delete folder confirm x"));
    EXPECT_EQ(control(C::SecondCheck).check, 0);
    EXPECT_EQ(control(C::ParameterField).text, "folder confirm x");
}

TEST_F(ActionBuildersTest, ExecBrowseRunReplacesTheSelectionWithAFolder) {
    controller().open(command("*Exec BrowseRun c:\\old"));
    // Selects all six characters of c:\old, so the chosen folder replaces the old path instead of
    // being inserted beside it. The cancelled dialog further down changes nothing.
    control(C::ParameterField).selection = {0, 6};
    ui.folderAnswers.push_back("/srv/new");
    controller().browseParameter();
    EXPECT_EQ(storedText(), "*Exec BrowseRun /srv/new");
    ui.folderAnswers.push_back(std::nullopt);
    controller().browseParameter();
    EXPECT_EQ(storedText(), "*Exec BrowseRun /srv/new");
}

TEST_F(ActionBuildersTest, ClipBrowsesClipFiles) {
    controller().open(command("*Clip File "));
    // The blank in the path is what brings the quotes into the stored text.
    ui.openFileAnswers.push_back("/home/me/my clip.txt");
    controller().browseParameter();
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    ASSERT_EQ(ui.openFileRequests[0].filters.size(), 2u);
    EXPECT_EQ(ui.openFileRequests[0].filters[0].caption, "Clip files (*.txt;*.clprtf)");
    EXPECT_EQ(storedText(), "*Clip File \"/home/me/my clip.txt\"");
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

using C = ControlId;
using test::menuItemId;

class SystemBuildersTest : public test::CommandAreaTest {};

TEST_F(SystemBuildersTest, WindowPositionButtonIsDisabledWithoutAPicker) {
    withWindowPicker = false;
    controller().open(command("*Window Position 1 2 3 4 active"));
    EXPECT_TRUE(control(C::ParameterBrowseButton).visible);
    // Visible but disabled: the button keeps its place, and calling the browse handler anyway must
    // leave the command untouched.
    EXPECT_FALSE(control(C::ParameterBrowseButton).enabled);
    controller().browseParameter();
    EXPECT_EQ(storedText(), "*Window Position 1 2 3 4 active");
}

TEST_F(SystemBuildersTest, ShutdownTypedByHandIsUnconfirmedAndForceOnlyWhereShown) {
    // Starts from a plain program so that typing "*Shutdown" switches to another builder, which
    // begins with its first action and unchecked boxes. An unchecked confirm box is written out as
    // "noconfirm"; a checked one adds nothing.
    controller().open(command("notepad.exe"));
    controller().commandTextEdited("*Shutdown");
    EXPECT_EQ(control(C::FirstCheck).check, 0);
    EXPECT_EQ(storedText(), "*Shutdown Tarnwick noconfirm");
    controller().actionChosen(control(C::ActionList).findEntry("Windows"));
    controller().checkToggled(C::SecondCheck, 1);
    controller().checkToggled(C::FirstCheck, 1);
    EXPECT_EQ(storedText(), "*Shutdown Windows force");
    // The force box was checked for Windows, but Dialog hides it, so "force" must vanish from the
    // stored text as well.
    controller().actionChosen(control(C::ActionList).findEntry("Dialog"));
    EXPECT_FALSE(control(C::SecondCheck).visible);
    EXPECT_EQ(storedText(), "*Shutdown Dialog");
}

TEST_F(SystemBuildersTest, WallpaperParentBoxOnlyForChange) {
    controller().open(command("*Wallpaper Change parent"));
    EXPECT_EQ(control(C::SecondCheck).check, 1);
    controller().actionChosen(control(C::ActionList).findEntry("ChangeTo"));
    EXPECT_FALSE(control(C::SecondCheck).visible);
    // ChangeTo stores the file and no "parent", although that box was checked under Change. Back
    // under Change, which takes no parameter, the file name is left out in turn.
    controller().textEdited(C::ParameterField, "c:\\w.bmp");
    EXPECT_EQ(storedText(), "*Wallpaper ChangeTo c:\\w.bmp");
    controller().actionChosen(control(C::ActionList).findEntry("Change"));
    controller().checkToggled(C::SecondCheck, 0);
    EXPECT_EQ(storedText(), "*Wallpaper Change");
    // Cancelling is enough here, since the request with its filters is recorded before the answer
    // matters.
    ui.openFileAnswers.push_back(std::nullopt);
    controller().actionChosen(control(C::ActionList).findEntry("Show"));
    controller().browseParameter();
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    EXPECT_EQ(ui.openFileRequests[0].filters[0].caption, "Wallpaper files (*.bmp;*.jpg;*.jpeg)");
}

TEST_F(SystemBuildersTest, TrayIconListsTheCapturedNames) {
    trayIconNames = [] { return std::vector<std::string>{"Volume", "clock", "Net"}; };
    EXPECT_EQ(reopen(command("*TrayIcon")).commandText, "*TrayIcon Left ");
    EXPECT_EQ(control(C::ParameterList).entries,
              (std::vector<std::string>{"clock", "Net", "Volume"}));
    controller().commandTextEdited("*Bar");
    controller().commandTextEdited("*TrayIcon");
    EXPECT_EQ(control(C::ParameterList).text, "clock"); // the first, selected
    EXPECT_EQ(storedText(), "*TrayIcon Left clock");
}

TEST_F(SystemBuildersTest, MessageTextAndOnTopAreEdited) {
    CommandRecord keys = command("*Keys abc");
    keys.workFolder = "not a message";
    keys.topMost = 1;
    // *Keys shows no message text, so whatever the record holds in workFolder and topMost has to
    // survive; for *Message the same two fields carry the text and the on-top box.
    CommandRecord stored = reopen(keys);
    EXPECT_EQ(stored, keys); // *Keys carries both through

    controller().open(command("*Message 5"));
    EXPECT_TRUE(control(C::MessageTextField).visible);
    controller().textEdited(C::MessageTextField, "Tea\r\nnow");
    controller().checkToggled(C::FirstCheck, 1);
    controller().store(stored);
    EXPECT_EQ(stored.commandText, "*Message 5");
    EXPECT_EQ(stored.workFolder, "Tea\r\nnow");
    EXPECT_EQ(stored.topMost, 1u);
    // Its browse button is there but does nothing.
    EXPECT_FALSE(control(C::ParameterBrowseButton).enabled);
    controller().browseParameter();
    EXPECT_TRUE(menusShown.empty());
}

TEST_F(SystemBuildersTest, TheWholeCommandFieldDecidesTheArrangement) {
    controller().open(command("*Mouse LeftClick"));
    EXPECT_EQ(controller().builder()->helpTopic(), 10020);
    const CommandBuilder* builder = controller().builder();
    controller().commandTextEdited("*Mouse LeftClick");
    EXPECT_EQ(controller().builder(), builder);
    EXPECT_EQ(controller().builder()->helpTopic(), 10010);
    EXPECT_EQ(control(C::ParameterLabel).caption,
              "Enter keys to send. Use button to select or record keys.");
    controller().commandTextEdited("*Message");
    EXPECT_EQ(controller().builder(), builder);
    EXPECT_TRUE(control(C::MessageTextField).visible);
    EXPECT_EQ(control(C::HelpButton).caption, "*Message Help");
}

TEST_F(SystemBuildersTest, KeyMenuHasTwoColumnsAndMergesTheSpecialKey) {
    controller().open(command("*Keys ab"));
    control(C::ParameterField).focus = true;
    // An empty selection after the first character is a caret between a and b, so the key lands
    // there: "a{percent}b".
    control(C::ParameterField).selection = {1, 1};
    menuAnswers.push_back(std::nullopt);
    controller().browseParameter();
    ASSERT_EQ(menusShown.size(), 1u);
    const PopupMenu menu = menusShown[0];
    ASSERT_EQ(menu.items.size(), 43u);
    EXPECT_EQ(menu.items[0].text, "Record Keys...");
    EXPECT_FALSE(menu.items[0].enabled); // no recorder yet
    EXPECT_EQ(menu.items[3].text, "perecent");
    EXPECT_EQ(menu.items[21].text, "delete");
    EXPECT_EQ(menu.items[22].text, "in");
    EXPECT_EQ(menu.items[31].text, "greater then");
    EXPECT_EQ(menu.items[42].text, "to caption_list");
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        // Only item 22 starts a column, which leaves 22 items in the first column and 21 in the
        // second.
        EXPECT_EQ(menu.items[i].startsColumn, i == 22) << menu.items[i].text;
    }
    menuAnswers.push_back(menuItemId(menu, {"perecent"}));
    controller().browseParameter();
    EXPECT_EQ(control(C::ParameterField).text, "a{percent}b");
    // The delimiters are read when a key is merged: text already in the field keeps its braces and
    // the next key gets brackets. Without focus, the key is appended at the end and the caret is
    // ignored.
    config.global.set(GlobalSettings::specialKeyStart, '[');
    config.global.set(GlobalSettings::specialKeyEnd, ']');
    control(C::ParameterField).focus = false;
    menuAnswers.push_back(menuItemId(menu, {"to active"}));
    controller().browseParameter();
    EXPECT_EQ(storedText(), "*Keys a{percent}b[to autorun]");
}

TEST_F(SystemBuildersTest, RecorderMergesItsKeysWhenThereIsOne) {
    recordKeystrokes = [] { return std::optional<std::string>("{ctrl}c"); };
    controller().open(command("*Keys "));
    // No menu has been shown yet in which to look up the id, so it is given as a number.
    menuAnswers.push_back(1); // "Record Keys..."
    controller().browseParameter();
    EXPECT_TRUE(menusShown[0].items[0].enabled);
    EXPECT_EQ(storedText(), "*Keys {ctrl}c");
}

TEST_F(SystemBuildersTest, RecordedKeysThatDoNotAllFitGoInWholeAndTheUserIsTold) {
    // 36 keys of 7 characters, then "%f" and "{open}": 258 characters of keys.
    std::string keys;
    for (int i = 0; i < 36; ++i) {
        keys += "{enter}";
    }
    keys += "%f{open}";
    recordKeystrokes = [&keys] { return std::optional<std::string>(keys); };
    struct Case {
        const char* what;
        std::string command;
        std::size_t caret; // where the keys go in the parameters
        std::string stored;
        bool told;
    };
    const std::string enters = keys.substr(0, 36 * 7);
    const Case cases[] = {
        // "*Keys " leaves 256: "%f" fits, "{open}" does not.
        {"into empty parameters", "*Keys ", 0, "*Keys " + enters + "%f", true},
        // Three characters around them leave 253: "%f" does not fit either, and "%" alone is
        // no key.
        {"between other keys", "*Keys abc", 1, "*Keys a" + enters + "bc", true},
        {"all of them where they fit", "*Keys ", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        if (c.stored.empty()) {
            keys = "{enter}%f";
        }
        controller().open(command(c.command));
        control(C::ParameterField).focus = true;
        control(C::ParameterField).selection = {static_cast<int>(c.caret),
                                                static_cast<int>(c.caret)};
        menuAnswers.push_back(1); // "Record Keys..."
        controller().browseParameter();
        if (c.told) {
            EXPECT_EQ(storedText(), c.stored);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, SendBuilder::kKeysCut);
        } else {
            EXPECT_EQ(storedText(), "*Keys {enter}%f");
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(SystemBuildersTest, MouseMenuMergesTheAction) {
    controller().open(command("*Mouse Screen 1 1"));
    menuAnswers.push_back(std::nullopt);
    controller().browseParameter();
    const PopupMenu menu = menusShown[0];
    ASSERT_EQ(menu.items.size(), 15u);
    EXPECT_EQ(menu.items[0].text, " LeftClick");
    EXPECT_EQ(menu.items[14].text, " Move across down");
    // The item texts start with a blank, and the lookup has to include it. The result has a single
    // blank between the coordinates and the action.
    menuAnswers.push_back(menuItemId(menu, {" RightDouble"}));
    controller().browseParameter();
    EXPECT_EQ(storedText(), "*Mouse Screen 1 1 RightDouble");
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// The command to open and the caption expected for the first filter. Each command ends in a blank,
// so the parameter starts out empty.
struct FilterCase {
    const char* text;
    const char* filter;
};

// The base fixture is already a GoogleTest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second test base class.
class BrowseFilterTest : public test::CommandAreaTest,
                         public ::testing::WithParamInterface<FilterCase> {};

// Each builder's file chooser offers its own files first, then all files.
TEST_P(BrowseFilterTest, OffersItsFilesThenAllFiles) {
    controller().open(command(GetParam().text));
    // The blank in this path makes every builder in the list prove that it quotes the chosen file.
    ui.openFileAnswers.push_back("/tmp/a b.x");
    controller().browseParameter();
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    const std::vector<FileFilter>& filters = ui.openFileRequests[0].filters;
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].caption, GetParam().filter);
    EXPECT_EQ(filters[1].caption, "All Files (*.*)");
    EXPECT_NE(storedText().find("\"/tmp/a b.x\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, BrowseFilterTest,
    ::testing::Values(FilterCase{"*Desktop SaveIcons ", "Icon Pos files (*.iconpos)"},
                      FilterCase{"*ScreenSaver ChangeTo ", "Screen saver files (*.scr)"},
                      FilterCase{"*Wallpaper ChangeTo ", "Wallpaper files (*.bmp;*.jpg;*.jpeg)"},
                      FilterCase{"*Clip CopyTo ", "Clip files (*.txt;*.clprtf)"}));

} // namespace
} // namespace tarn
