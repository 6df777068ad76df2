#include "lists/CommandListPropertiesForm.h"
#include "lists/EditListItemForm.h"

#include <gtest/gtest.h>

#include "commands/CommandAreaFixture.h"
#include "config/Colour.h"
#include "platform/FakePlatform.h"

namespace tarn {
namespace {

TEST(CommandListPropertiesForm, EnablingFollowsThePosition) {
    for (int position = 0; position < static_cast<int>(kBarPositions.size()); ++position) {
        SCOPED_TRACE(kBarPositions[static_cast<std::size_t>(position)]);
        const bool captionOrScreenBar = position >= 2 && position <= 8;
        const bool taskbar = position == 9 || position == 10;
        EXPECT_EQ(offsetsEnabled(position), captionOrScreenBar);
        EXPECT_EQ(hideAfterEnabled(position), !captionOrScreenBar && !taskbar);
        EXPECT_EQ(barSizeEnabled(position), !taskbar);
    }
}

TEST(CommandListPropertiesForm, ADelayWithoutAnEdgeGetsTheLeftScreenEdge) {
    EXPECT_EQ(bumpAfterHideChosen(2, kBumpNone), kBumpLeftScreen); // 1000 ms
    EXPECT_EQ(bumpAfterHideChosen(2, 3), 3);                       // an edge chosen stays
    EXPECT_EQ(bumpAfterHideChosen(0, kBumpNone), kBumpNone);       // "no" hides nothing
}

TEST(CommandListPropertiesForm, NameMessages) {
    EXPECT_EQ(listNameMessage(ListNameProblem::Empty), "Script name cannot be blank");
    EXPECT_EQ(listNameMessage(ListNameProblem::StartsWithStar),
              "Script name cannot start with an asterisk (*)");
    EXPECT_EQ(listNameMessage(ListNameProblem::InUse), "Script name is already in use");
    EXPECT_EQ(listNameMessage(ListNameProblem::None), "");
}

TEST(CommandListPropertiesForm, SplitCharacterAsShownAndAsStored) {
    EXPECT_EQ(shownSplitCharacter(0), "");
    EXPECT_EQ(shownSplitCharacter(1), "");
    EXPECT_EQ(shownSplitCharacter('|'), "|");
    // A character above 0x7F is a character like any other, not "none".
    EXPECT_EQ(shownSplitCharacter(0xA6), "\xA6");

    struct Case {
        const char* typed;
        std::uint8_t stored;
    };
    for (const Case& c :
         {Case{"", 1}, Case{"a", 1}, Case{"Z", 1}, Case{"7", 1}, Case{" ", 1}, Case{"\t", 1},
          Case{"|", '|'}, Case{"~x", '~'}, Case{"\xA6", 0xA6}, Case{"\xE9", 0xE9}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(storedSplitCharacter(c.typed), c.stored);
    }
}

TEST(StoredIconSpec, IndexCommaSourceUnlessOnlyTheCaseDiffers) {
    EXPECT_EQ(storedIconSpec("2,C:\\Tools\\App.exe", "c:\\tools\\app.EXE", 3),
              "2,C:\\Tools\\App.exe");
    EXPECT_EQ(storedIconSpec("2,C:\\Tools\\App.exe", "C:\\Tools\\App.exe", 4),
              "3,C:\\Tools\\App.exe");
    EXPECT_EQ(storedIconSpec("2,left", "", 3), "");
    EXPECT_EQ(storedIconSpec("", "right", 0), "0,right"); // a number below 1 is index 0
    EXPECT_EQ(storedIconSpec("", "right", -7), "0,right");
}

// The item dialog's model on a live configuration and a scripted disk.
class ListItemModelTest : public test::CommandAreaTest {
protected:
    ListItemModelTest() {
        item.label = "Edit";
        item.iconSpec = "2,/opt/app/app.png";
        item.commands[ListItem::Left] = command("/usr/bin/left-tool");
        item.commands[ListItem::Middle] = command("*Window Max active");
        item.commands[ListItem::Right] = command("/usr/bin/right-tool");
        item.fixed.setUnsigned(ListItem::backgroundColour, kNoColour);
        platform.fileContents["/usr/bin/left-tool"] = "";
        platform.fileContents["/usr/bin/typed-tool"] = "";
    }

    std::unique_ptr<EditListItemForm> open(int tab) {
        auto dialog =
            std::make_unique<EditListItemForm>(item, services(), config, platform, startText);
        dialog->open(tab);
        return dialog;
    }
    static std::string shownCommand(const EditListItemForm& dialog) {
        return dialog.area()[ControlId::CommandField].text;
    }

    ListItem item;
    FakePlatform platform;
    std::string startText;
};

// The stored icon path is in the configuration's code page; the chooser starts from it in the
// file system's spelling, and what it gives comes back in the code page.
TEST_F(ListItemModelTest, TheIconChooserStartsAtTheStoredPathAsTheFileSystemSpellsIt) {
    auto dialog = open(0);
    ui.openFileAnswers = {std::string("/opt/caf\xC3\xA9/b.png")};
    EXPECT_EQ(dialog->browseIcon("/opt/caf\xE9/a.png"),
              std::optional<std::string>("/opt/caf\xE9/b.png"));
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    EXPECT_EQ(ui.openFileRequests[0].startPath, "/opt/caf\xC3\xA9/a.png");
}

TEST_F(ListItemModelTest, OpensOnTheRequestedTabAndTabsStoreBeforeTheyLoad) {
    auto dialog = open(7); // anything but 1 and 2 is the left tab
    EXPECT_EQ(dialog->currentTab(), 0);
    EXPECT_EQ(shownCommand(*dialog), "/usr/bin/left-tool");
    EXPECT_EQ(dialog->shownIconSource(), "/opt/app/app.png");
    EXPECT_EQ(dialog->shownIconNumber(), 3);

    dialog->controller().commandTextEdited("/usr/bin/typed-tool");
    dialog->selectTab(2);
    EXPECT_EQ(shownCommand(*dialog), "/usr/bin/right-tool");
    dialog->selectTab(0);
    EXPECT_EQ(shownCommand(*dialog), "/usr/bin/typed-tool");
    // Only the copy changed until the commit.
    EXPECT_EQ(item.commands[ListItem::Left].commandText, "/usr/bin/left-tool");
    dialog->storeCommand();
    dialog->commit();
    dialog->close();
    EXPECT_EQ(item.commands[ListItem::Left].commandText, "/usr/bin/typed-tool");
    EXPECT_EQ(item.commands[ListItem::Right].commandText, "/usr/bin/right-tool");
}

TEST_F(ListItemModelTest, TheStartUpCommandGoesIntoTheFirstCommandShownOnce) {
    startText = "/usr/bin/typed-tool -x";
    auto first = open(2);
    EXPECT_EQ(first->currentTab(), 2);
    EXPECT_EQ(shownCommand(*first), "/usr/bin/typed-tool -x");
    EXPECT_EQ(startText, "");
    first->close();

    auto second = open(2);
    EXPECT_EQ(shownCommand(*second), "/usr/bin/right-tool");
    second->close();
}

TEST_F(ListItemModelTest, ThePreviewFollowsTheCommandBeingTyped) {
    auto dialog = open(0);
    // "left" names the left button's command, as typed so far.
    const std::optional<IconSource> before = dialog->previewIcon("Left ", 1);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->path, "/usr/bin/left-tool");
    dialog->controller().commandTextEdited("/usr/bin/typed-tool");
    const std::optional<IconSource> after = dialog->previewIcon("left", 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->path, "/usr/bin/typed-tool");
    // A built-in command and an empty field have no icon.
    EXPECT_FALSE(dialog->previewIcon("middle", 1));
    EXPECT_FALSE(dialog->previewIcon("", 1));
    dialog->close();
}

// Typing a built-in's name letter by letter passes through other builders ("*S" is a plain
// program); the previews on the way must not store what they would write.
TEST_F(ListItemModelTest, TypingANameLetterByLetterKeepsTheHiddenFields) {
    CommandRecord message = command("*Message Tea");
    message.workFolder = "Tea is ready";
    message.topMost = 1;
    item.commands[ListItem::Middle] = message;
    auto dialog = open(1);
    const std::string typed = "*Shutdown";
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        dialog->controller().commandTextEdited(typed.substr(0, n));
        dialog->previewIcon("middle", 1);
        EXPECT_EQ(dialog->copy().commands[ListItem::Middle], message) << typed.substr(0, n);
    }
    dialog->storeCommand();
    dialog->commit();
    dialog->close();
    const CommandRecord& stored = item.commands[ListItem::Middle];
    EXPECT_EQ(stored.commandText.view().substr(0, typed.size()), typed);
    EXPECT_EQ(stored.workFolder, "Tea is ready");
}

TEST_F(ListItemModelTest, SetColourStartsFromBlackAndKeepsTheCustomColours) {
    auto dialog = open(0);
    std::array<std::uint32_t, 16> custom{};
    custom[3] = 0x123456;
    ui.colourAnswers.push_back({0x00FF00, custom});
    ui.colourAnswers.push_back({std::nullopt, std::nullopt});
    EXPECT_TRUE(dialog->chooseBackgroundColour());
    EXPECT_FALSE(dialog->chooseTextColour());
    EXPECT_EQ(ui.colourRequests, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(dialog->copy().fixed.getUnsigned(ListItem::backgroundColour), 0x00FF00u);
    EXPECT_EQ(config.customColors.getUnsigned(CustomColors::colour(3)), 0x123456u);
    EXPECT_EQ(item.fixed.getUnsigned(ListItem::backgroundColour), kNoColour);
    dialog->close();
}

} // namespace
} // namespace tarn
