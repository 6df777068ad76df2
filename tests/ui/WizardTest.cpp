// The first-run wizard run through its pages in the sheet, with Finish and with Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "config/ConfigFile.h"
#include "lists/CommandListsTab.h"
#include "pages/WizardFinishPage.h"
#include "pages/WizardHotKeysPage.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using Pair = std::pair<std::uint32_t, std::string>;

// A click on the box itself: a short caption leaves the middle of a wide box empty.
void click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

class WizardTest : public ::testing::Test {
protected:
    WizardTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        // This replaces the whole set of values, so wizardMode has to be set after it.
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        app.values().wizardMode = true;
        Configuration c = Configuration::defaults();
        // "Other" is there to be left out: walk() expects the wizard to offer just "Bar" and
        // "Tray".
        for (const char* name : {"Bar", "Other", "Tray"}) {
            CommandList list;
            list.applySlotDefaults();
            list.fixed.set(CommandList::name, name);
            ListItem item;
            item.label = std::string("in ") + name;
            list.items.push_back(item);
            c.lists.push_back(list);
        }
        // This command is what makes example 3 start checked, which walk() and the test for a full
        // list rely on.
        HotKeyRecord own;
        own.fixed.setUnsigned(HotKeyRecord::keyWord, 0x99);
        own.command.commandText = "*window CLOSE under";
        c.hotKeys.push_back(own);
        // Gray on both three-state settings the wizard shows.
        c.task.set(TaskInfo::shiftClearsCapsLock, 2);
        c.task.set(TaskInfo::cursorToButton, 2);
        c.global.set(GlobalSettings::panAtScreenEdge, 0);
        c.global.set(GlobalSettings::disableSaverIfDialUp, 1);
        EXPECT_TRUE(saveConfigurationFile(app.values().configPath, c));
        EXPECT_EQ(loadConfigurationFile(app.values().configPath, app.config()).status,
                  ReadResult::Status::Ok);
        main = platform.addWindow(kMainWindowClass, app.values().mainWindowTitle);
    }

    // Goes through every page as a user would: looks at the lists offered, checks two
    // examples and unchecks the one that was on, switches panning on and presses the gray
    // "Move cursor" box once. Ends on the last page.
    void walk(ConfigSheet& sheet) {
        // Expects a sheet that is shown and still on its first page. A failed ASSERT leaves only
        // walk(), not the test that called it, so the caller's own checks still run.
        ASSERT_EQ(sheet.activeIndex(), 0);
        sheet.pressNext();

        auto* lists = static_cast<CommandListsTab*>(sheet.page(1));
        ASSERT_EQ(sheet.activeIndex(), 1);
        QApplication::processEvents(); // the page's hint comes once it has appeared
        std::vector<std::string> offered;
        for (int e = 0; e < static_cast<int>(lists->model().selector().size()); ++e) {
            offered.push_back(lists->model().entryName(e));
        }
        EXPECT_EQ(offered, (std::vector<std::string>{"Bar", "Tray"}));
        sheet.pressNext();

        auto* hotKeys = static_cast<WizardHotKeysPage*>(sheet.page(2));
        ASSERT_EQ(sheet.activeIndex(), 2);
        for (std::size_t i = 0; i < WizardExamples::kCount; ++i) {
            EXPECT_EQ(hotKeys->exampleBox(i)->isChecked(), i == 3) << i;
        }
        // Example 3 goes off, 0 and 9 go on. The hot key from the fixture must then be gone from
        // the saved file, and two new ones be there.
        click(hotKeys->exampleBox(3));
        click(hotKeys->exampleBox(0));
        click(hotKeys->exampleBox(9));
        sheet.pressNext();

        ASSERT_EQ(sheet.activeIndex(), 3);
        // The lambda returns a value, so it cannot use ASSERT, which needs a void function; a
        // missing box is reported here by name.
        auto box = [&](const char* name) {
            auto* b = sheet.page(3)->findChild<QCheckBox*>(QString::fromLatin1(name));
            EXPECT_NE(b, nullptr) << name;
            return b;
        };
        EXPECT_EQ(box("shiftClearsCapsLock")->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(box("cursorToButton")->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(box("panAtEdge")->checkState(), Qt::Unchecked);
        EXPECT_EQ(box("saverDialUp")->checkState(), Qt::Checked);
        click(box("panAtEdge"));
        // One press takes the box from gray to checked, which is saved as 1. The
        // shiftClearsCapsLock box is left alone, to show that an untouched gray stays 2.
        click(box("cursorToButton"));
        EXPECT_EQ(box("cursorToButton")->checkState(), Qt::Checked);
        sheet.pressNext();

        ASSERT_EQ(sheet.activeIndex(), 4);
        EXPECT_TRUE(static_cast<WizardFinishPage*>(sheet.page(4))->showHelpBox()->isChecked());
        EXPECT_TRUE(sheet.okButton()->isVisibleTo(&sheet));
        EXPECT_TRUE(sheet.backButton()->isEnabled());
    }

    // Counts just the messages with this number that went to the main window, so other traffic
    // does not disturb the tests: Finish must bring exactly one, Cancel none.
    int reloads() const {
        return static_cast<int>(std::count_if(
            platform.sent.begin(), platform.sent.end(),
            [&](const FakePlatform::Message& m) { return m.window == main && m.message == 1420; }));
    }

    // The order of these members matters: they are built from top to bottom, app takes platform
    // and ui, and session takes what app hands out.
    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    WindowHandle main = kNoWindow;
};

TEST_F(WizardTest, FinishSavesTheChosenHotKeysAndFeaturesAndOffersTheHelp) {
    {
        ConfigSheet sheet(session, QStringLiteral("caption"), 0, true);
        sheet.show();
        walk(sheet);
        sheet.pressOk();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ui.helpTopics, std::vector<int>{WizardFinishPage::kIntroductoryHelpTopic});
    EXPECT_EQ(reloads(), 1);
    ASSERT_EQ(ui.titledMessages.size(), 1u) << "the bar-and-tray hint, once";

    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    std::vector<Pair> hotKeys;
    for (const HotKeyRecord& r : saved.hotKeys) {
        hotKeys.emplace_back(r.fixed.getUnsigned(HotKeyRecord::keyWord),
                             std::string(r.command.commandText.view()));
    }
    EXPECT_EQ(hotKeys,
              (std::vector<Pair>{{0xF7, "*Menu Show active win"}, {0x653, "*Menu Show snippets"}}));
    EXPECT_EQ(saved.task.get(TaskInfo::shiftClearsCapsLock), 2) << "gray, as it was";
    EXPECT_EQ(saved.task.get(TaskInfo::cursorToButton), 1) << "pressed by the user";
    EXPECT_EQ(saved.global.get(GlobalSettings::panAtScreenEdge), 1);
    EXPECT_EQ(saved.global.get(GlobalSettings::disableSaverIfDialUp), 1);
    // The list that the wizard did not offer must survive the save too.
    ASSERT_EQ(saved.lists.size(), 3u);
}

TEST_F(WizardTest, FinishWithoutTheHelpBoxOpensNoHelp) {
    ConfigSheet sheet(session, QStringLiteral("caption"), 0, true);
    sheet.show();
    for (int i = 0; i < 4; ++i) {
        sheet.pressNext();
    }
    // The box starts checked, as walk() verifies, so one click switches the help off.
    click(static_cast<WizardFinishPage*>(sheet.page(4))->showHelpBox());
    sheet.pressOk();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.helpTopics.empty());
}

TEST_F(WizardTest, CancelAfterEveryPageWritesAndSendsNothing) {
    const std::optional<std::string> before = readWholeFile(app.values().configPath);
    ASSERT_TRUE(before);
    {
        ConfigSheet sheet(session, QStringLiteral("caption"), 0, true);
        sheet.show();
        walk(sheet);
        // Stepping back first makes the sheet leave its last page as well, so Cancel comes after
        // each page has been left at least once.
        sheet.pressBack();
        sheet.pressCancel();
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
    }
    // Compares the raw content, so even a rewrite with equal settings but other bytes would fail,
    // as would a file that is gone.
    EXPECT_TRUE(readWholeFile(app.values().configPath) == before);
    EXPECT_EQ(reloads(), 0);
    EXPECT_TRUE(ui.helpTopics.empty());
    EXPECT_FALSE(std::filesystem::exists(app.values().backupPath));
}

TEST_F(WizardTest, PassingThroughUnchangedKeepsEveryRecord) {
    // Has to be a copy, since the pages work on the configuration that app.config() refers to. The
    // second round catches changes that appear only when a page is entered again.
    const Configuration before = app.config();
    ConfigSheet sheet(session, QStringLiteral("caption"), 0, true);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            sheet.pressNext();
        }
        for (int i = 0; i < 4; ++i) {
            sheet.pressBack();
        }
    }
    Configuration after = app.config();
    // The Bar and Tray page keeps the list it showed last, as the tab does.
    after.strings[ConfigStrings::lastListName] = before.strings[ConfigStrings::lastListName];
    EXPECT_TRUE(after == before);
}

// With 149 hot keys a checked example finds no room: its box unchecks at once and says why.
TEST_F(WizardTest, AnExampleWithoutRoomUnchecksAndSaysWhy) {
    HotKeyRecord filler = app.config().hotKeys.front();
    while (app.config().hotKeys.size() < Configuration::kMaxEditableRecords) {
        // Gives each copy a key of its own: the list starts with one record, so the first copy
        // gets 0x200 + 1 = 0x201, the next 0x202, and so on.
        filler.fixed.setUnsigned(HotKeyRecord::keyWord,
                                 0x200 + static_cast<std::uint32_t>(app.config().hotKeys.size()));
        app.config().hotKeys.push_back(filler);
    }
    ConfigSheet sheet(session, QStringLiteral("caption"), 0, true);
    sheet.show();
    sheet.pressNext();
    sheet.pressNext();
    auto* hotKeys = static_cast<WizardHotKeysPage*>(sheet.page(2));
    ASSERT_EQ(sheet.activeIndex(), 2);
    EXPECT_FALSE(hotKeys->limitNote()->isVisibleTo(hotKeys));
    QCheckBox* box = hotKeys->exampleBox(0);
    ASSERT_FALSE(box->isChecked());
    click(box);
    // The click must not stick: the box is off again, the tool tip and the note give the reason,
    // and the number of records is unchanged.
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->toolTip(), QString::fromLatin1(WizardHotKeysPage::kLimitNote));
    EXPECT_TRUE(hotKeys->limitNote()->isVisibleTo(hotKeys));
    EXPECT_EQ(app.config().hotKeys.size(), Configuration::kMaxEditableRecords);

    // Unchecking the example that is on makes room; then the box takes.
    click(hotKeys->exampleBox(3));
    click(box);
    EXPECT_TRUE(box->isChecked());
    // Once the box takes, both explanations have to disappear again, or the page would still
    // report a limit that no longer applies.
    EXPECT_TRUE(box->toolTip().isEmpty());
    EXPECT_FALSE(hotKeys->limitNote()->isVisibleTo(hotKeys));
}

} // namespace
} // namespace tarn
