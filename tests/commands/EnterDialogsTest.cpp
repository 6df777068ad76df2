#include "CommandAreaFixture.h"

#include "commands/EnterCommandForm.h"
#include "commands/EnterInfoForm.h"

namespace tarn {
namespace {

using C = ControlId;

class EnterCommandFormTest : public test::CommandAreaTest {
protected:
    // Opens the dialog, lets `edit` act as the user, and presses OK.
    std::string compose(const std::function<void(EnterCommandForm&)>& edit) {
        const std::optional<std::string> result =
            EnterCommandForm::ask(services(), [&](EnterCommandForm& dialog) {
                edit(dialog);
                return true;
            });
        EXPECT_TRUE(result.has_value());
        return result.value_or("");
    }
};

TEST_F(EnterCommandFormTest, OpensOnTheEmptyCommandWithoutMessage) {
    std::string result = "untouched";
    EnterCommandForm dialog(result, services());
    dialog.open();
    const CommandEntryArea& area = dialog.area();
    EXPECT_EQ(area[C::CommandField].text, "(none)");
    EXPECT_EQ(area[C::CommandField].entries.size(), 19u);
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
    EXPECT_EQ(result, "untouched");
    dialog.help();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{110});
}

TEST_F(EnterCommandFormTest, OkRightAwayGivesNone) {
    EXPECT_EQ(compose([](EnterCommandForm&) {}), "(none)");
}

TEST_F(EnterCommandFormTest, PathWithBlankComesBackQuotedWithTheParametersAfterIt) {
    const std::string result = compose([](EnterCommandForm& dialog) {
        dialog.controller().commandTextEdited("C:\\Program Files\\x\\p.exe");
        dialog.controller().textEdited(C::ParameterField, "-a b");
    });
    EXPECT_EQ(result, "\"C:\\Program Files\\x\\p.exe\"-a b");
}

TEST_F(EnterCommandFormTest, BuiltinsComeBackAsTheirCommandText) {
    EXPECT_EQ(compose([](EnterCommandForm& dialog) {
                  dialog.controller().commandTextEdited("*Bar");
                  dialog.controller().textEdited(C::ParameterList, "Main");
              }),
              "*Bar Show Main");
    EXPECT_EQ(compose([](EnterCommandForm& dialog) {
                  CommandEntryController& area = dialog.controller();
                  area.commandTextEdited("*Window");
                  area.actionChosen(area.area()[C::ActionList].findEntry("Min"));
                  area.parameterListEntryChosen(3);
              }),
              "*Window Min! under");
    // Typing *Message works, though its text cannot be entered here.
    EXPECT_EQ(compose([](EnterCommandForm& dialog) {
                  dialog.controller().commandTextEdited("*Message");
              }),
              "*Message");
}

TEST_F(EnterCommandFormTest, ShowStateAndFlagsDoNotReachTheResult) {
    const std::string result = compose([](EnterCommandForm& dialog) {
        CommandEntryController& area = dialog.controller();
        area.commandTextEdited("notepad.exe");
        area.actionChosen(area.area()[C::ActionList].findEntry("Hidden"));
        area.checkToggled(C::FirstCheck, 1);
        area.checkToggled(C::SecondCheck, 1);
    });
    EXPECT_EQ(result, "notepad.exe");
}

TEST_F(EnterCommandFormTest, CancelLeavesTheResultAlone) {
    bool ran = false;
    const std::optional<std::string> result =
        EnterCommandForm::ask(services(), [&](EnterCommandForm& dialog) {
            ran = true;
            dialog.controller().commandTextEdited("calc.exe");
            return false;
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, std::nullopt);
}

TEST_F(EnterCommandFormTest, FeedsTheMoreCommandsBrowseOfAnArea) {
    std::function<void(EnterCommandForm&)> user;
    enterCommand = [&]() {
        return EnterCommandForm::ask(services(), [&](EnterCommandForm& dialog) {
            user(dialog);
            return true;
        });
    };
    controller().open(command("*Wait ready"));

    user = [](EnterCommandForm&) {}; // OK at once: "(none)" is ignored
    controller().browseMoreCommands(false);
    EXPECT_EQ(control(C::MoreCommandsField).text, "");

    user = [](EnterCommandForm& dialog) {
        dialog.controller().commandTextEdited("C:\\My Tools\\t.exe");
        dialog.controller().textEdited(C::ParameterField, "/q");
    };
    controller().browseMoreCommands(false);
    EXPECT_EQ(storedText(), "*Wait ready<\"C:\\My Tools\\t.exe\"/q");
}

TEST(EnterCommandFormSingleLineTest, QuotesTheProgramPartBeforeTheMark) {
    EXPECT_EQ(EnterCommandForm::singleLineCommand("notepad.exe a"), "notepad.exe a");
    EXPECT_EQ(EnterCommandForm::singleLineCommand("C:\\a b\\p.exe\xFE"), "\"C:\\a b\\p.exe\"");
    const std::string longest = std::string(200, 'a') + " b\xFE" + std::string(59, 'p');
    ASSERT_EQ(longest.size(), 262u);
    EXPECT_EQ(EnterCommandForm::singleLineCommand(longest).size(), 263u);
}

TEST(EnterInfoFormTest, AsksUnderTheTitleAndReturnsTheText) {
    std::string buffer = "start";
    std::string shownTitle;
    std::string shownText;
    EXPECT_TRUE(askText(
        [&](EnterInfoForm& dialog) {
            shownTitle = dialog.windowTitle();
            shownText = dialog.text();
            dialog.textEdited("Volume " + std::string(300, 'x'));
            return true;
        },
        buffer, "Enter name for tray icon info"));
    EXPECT_EQ(shownTitle, "Enter name for tray icon info");
    EXPECT_EQ(shownText, "start");
    EXPECT_EQ(buffer, ("Volume " + std::string(300, 'x')).substr(0, 263));
}

TEST(EnterInfoFormTest, DefaultTitleAndCancel) {
    std::string buffer = "keep";
    EXPECT_FALSE(askText(
        [](EnterInfoForm& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Enter information");
            dialog.textEdited("changed");
            return false;
        },
        buffer, ""));
    EXPECT_EQ(buffer, "keep");
}

} // namespace
} // namespace tarn
