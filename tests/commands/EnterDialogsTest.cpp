/*
 * Drives the command dialog and the plain text dialog without a window: a callback plays the user,
 * and its return value stands for OK (true) or Cancel (false). Edits go through the dialog's
 * controller, and OK turns the composed command into a single line with quotes in place of the
 * mark. The fixture's base supplies the services, the recorded help topics and a command area,
 * which one test connects to the dialog through a hook. Cancel must leave the caller's text
 * unchanged.
 */
#include "CommandAreaFixture.h"

#include "commands/CEnterCommandDlg.h"
#include "commands/CEnterInfoDlg.h"

namespace tarn {
namespace {

using C = ControlId;

class EnterCommandDlgTest : public test::CommandAreaTest {
protected:
    // Opens the dialog, lets `edit` act as the user, and presses OK.
    std::string compose(const std::function<void(CEnterCommandDlg&)>& edit) {
        const std::optional<std::string> result =
            CEnterCommandDlg::ask(services(), [&](CEnterCommandDlg& dialog) {
                edit(dialog);
                return true;
            });
        // A missing result is reported here, and the empty string returned below lets the test go
        // on without reading an empty optional.
        EXPECT_TRUE(result.has_value());
        return result.value_or("");
    }
};

// The dialog composes one command, so the controls for working folder, further commands and
// message text stay hidden.
TEST_F(EnterCommandDlgTest, OpensOnTheEmptyCommandWithoutMessage) {
    std::string result = "untouched";
    CEnterCommandDlg dialog(result, services());
    dialog.open();
    const CommandEntryArea& area = dialog.area();
    EXPECT_EQ(area[C::CommandField].text, "(none)");
    EXPECT_EQ(area[C::CommandField].entries.size(), 19u);
    // findEntry gives -1 for text it does not find. *Message is left out of the list but is still
    // accepted when typed.
    EXPECT_EQ(area[C::CommandField].findEntry("*Message"), -1);
    EXPECT_EQ(area[C::CommandLabel].caption,
              "Enter &command, or select from drop down, or browse with button");
    EXPECT_EQ(dialog.controller().builder()->kind(), CommandKind::Program);
    for (const ControlId id :
         {C::WorkFolderField, C::WorkFolderLabel, C::WorkFolderBrowseButton, C::MoreCommandsField,
          C::MoreCommandsBrowseButton, C::MessageTextField}) {
        EXPECT_FALSE(area[id].shown()) << id;
    }
    EXPECT_TRUE(area[C::ParameterField].shown());
    // Opening alone must not write to the caller's string.
    EXPECT_EQ(result, "untouched");
    dialog.help();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{110});
}

TEST_F(EnterCommandDlgTest, OkRightAwayGivesNone) {
    EXPECT_EQ(compose([](CEnterCommandDlg&) {}), "(none)");
}

// The closing quote alone ends the program part, so no blank is put between it and "-a b". A blank
// there would become part of the parameters when the text is split again.
TEST_F(EnterCommandDlgTest, PathWithBlankComesBackQuotedWithTheParametersAfterIt) {
    const std::string result = compose([](CEnterCommandDlg& dialog) {
        dialog.controller().commandTextEdited("C:\\Program Files\\x\\p.exe");
        dialog.controller().textEdited(C::ParameterField, "-a b");
    });
    EXPECT_EQ(result, "\"C:\\Program Files\\x\\p.exe\"-a b");
}

// Each builtin supplies its own wording: for *Bar no action is chosen, yet "Show" appears in the
// text.
TEST_F(EnterCommandDlgTest, BuiltinsComeBackAsTheirCommandText) {
    EXPECT_EQ(compose([](CEnterCommandDlg& dialog) {
                  dialog.controller().commandTextEdited("*Bar");
                  dialog.controller().textEdited(C::ParameterList, "Main");
              }),
              "*Bar Show Main");
    EXPECT_EQ(compose([](CEnterCommandDlg& dialog) {
                  CommandEntryController& area = dialog.controller();
                  area.commandTextEdited("*Window");
                  // Actions and parameters are chosen by index. The action's index is looked up by
                  // its text, while the 3 below relies on the order of the parameter list, where
                  // that entry gives "under".
                  area.actionChosen(area.area()[C::ActionList].findEntry("Min"));
                  area.parameterListEntryChosen(3);
              }),
              "*Window Min! under");
    // Typing *Message works, though its text cannot be entered here.
    EXPECT_EQ(compose([](CEnterCommandDlg& dialog) {
                  dialog.controller().commandTextEdited("*Message");
              }),
              "*Message");
}

// The result is nothing but command text, so there is no place in it for a show state or check
// boxes, and setting them must not alter it.
TEST_F(EnterCommandDlgTest, ShowStateAndFlagsDoNotReachTheResult) {
    const std::string result = compose([](CEnterCommandDlg& dialog) {
        CommandEntryController& area = dialog.controller();
        area.commandTextEdited("notepad.exe");
        area.actionChosen(area.area()[C::ActionList].findEntry("Hidden"));
        area.checkToggled(C::FirstCheck, 1);
        area.checkToggled(C::SecondCheck, 1);
    });
    EXPECT_EQ(result, "notepad.exe");
}

TEST_F(EnterCommandDlgTest, CancelLeavesTheResultAlone) {
    // Proves that the callback was called, so the missing result comes from the cancel and not
    // from a dialog that did not open.
    bool ran = false;
    const std::optional<std::string> result =
        CEnterCommandDlg::ask(services(), [&](CEnterCommandDlg& dialog) {
            ran = true;
            dialog.controller().commandTextEdited("calc.exe");
            return false;
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, std::nullopt);
}

TEST_F(EnterCommandDlgTest, FeedsTheMoreCommandsBrowseOfAnArea) {
    // The hook below captures this variable by reference, so assigning a new function changes what
    // the next browse does. It must be set before each browse, because calling an empty
    // std::function throws.
    std::function<void(CEnterCommandDlg&)> user;
    enterCommand = [&]() {
        return CEnterCommandDlg::ask(services(), [&](CEnterCommandDlg& dialog) {
            user(dialog);
            return true;
        });
    };
    controller().open(command("*Wait ready"));

    user = [](CEnterCommandDlg&) {}; // OK at once: "(none)" is ignored
    controller().browseMoreCommands(false);
    EXPECT_EQ(control(C::MoreCommandsField).text, "");

    user = [](CEnterCommandDlg& dialog) {
        dialog.controller().commandTextEdited("C:\\My Tools\\t.exe");
        dialog.controller().textEdited(C::ParameterField, "/q");
    };
    controller().browseMoreCommands(false);
    // The browsed command is stored behind the separator with its quotes, so the path with a blank
    // stays one program part when that command is split later.
    EXPECT_EQ(storedText(), "*Wait ready<\"C:\\My Tools\\t.exe\"/q");
}

TEST(EnterCommandDlgSingleLineTest, QuotesTheProgramPartBeforeTheMark) {
    EXPECT_EQ(CEnterCommandDlg::singleLineCommand("notepad.exe a"), "notepad.exe a");
    EXPECT_EQ(CEnterCommandDlg::singleLineCommand("C:\\a b\\p.exe\xFE"), "\"C:\\a b\\p.exe\"");
    // The longest command text has 200 + 3 + 59 = 262 characters. Replacing the one mark by two
    // quotes makes it one longer, so the result needs room for 263.
    const std::string longest = std::string(200, 'a') + " b\xFE" + std::string(59, 'p');
    ASSERT_EQ(longest.size(), 262u);
    EXPECT_EQ(CEnterCommandDlg::singleLineCommand(longest).size(), 263u);
}

// Title and text are copied inside the callback, while the dialog is at hand, and checked
// afterwards.
TEST(EnterInfoDlgTest, AsksUnderTheTitleAndReturnsTheText) {
    std::string buffer = "start";
    std::string shownTitle;
    std::string shownText;
    EXPECT_TRUE(askText(
        [&](CEnterInfoDlg& dialog) {
            shownTitle = dialog.windowTitle();
            shownText = dialog.text();
            dialog.textEdited("Volume " + std::string(300, 'x'));
            return true;
        },
        buffer, "Enter name for tray icon info"));
    EXPECT_EQ(shownTitle, "Enter name for tray icon info");
    EXPECT_EQ(shownText, "start");
    // The text is cut to 263 characters on OK: the 7 of "Volume " and 256 x.
    EXPECT_EQ(buffer, ("Volume " + std::string(300, 'x')).substr(0, 263));
}

// An empty title selects the default one. The edit before the cancel shows that typed text stays
// in the dialog until OK.
TEST(EnterInfoDlgTest, DefaultTitleAndCancel) {
    std::string buffer = "keep";
    EXPECT_FALSE(askText(
        [](CEnterInfoDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Enter information");
            dialog.textEdited("changed");
            return false;
        },
        buffer, ""));
    EXPECT_EQ(buffer, "keep");
}

} // namespace
} // namespace tarn
