// F1: on the sheet the help of the page in front; in a dialog a press of its Help button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "pages/AdvancedSetupDialog.h"
#include "pages/GuiControlTab.h"
#include "pages/SetupTab.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "ui/DialogHelp.h"

namespace tarn {
namespace {

// The temporary directory comes first among the members because the file names are derived from a
// path in it.
class HelpKeyTest : public ::testing::Test {
protected:
    HelpKeyTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        app.config() = Configuration::defaults();
    }

    // Sends F1 where a real key press would go: to the widget with the focus, or to the window
    // itself when none has it.
    static void pressF1(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_F1);
    }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
};

TEST_F(HelpKeyTest, OnTheSheetF1OpensTheTopicOfTheTabInFront) {
    ConfigSheet sheet(session, QStringLiteral("caption"), ConfigSheet::Setup, false);
    pressF1(sheet);
    ASSERT_TRUE(sheet.setActivePage(ConfigSheet::GuiControl));
    pressF1(sheet);
    // Both presses are recorded in one list, so this checks their order as well as their topics.
    EXPECT_EQ(ui.helpTopics, (std::vector<int>{SetupTab::kHelpTopic, GuiControlTab::kHelpTopic}));
    // A tab that has no topic yet opens nothing rather than a wrong one.
    for (int i = 0; i < sheet.pageCount(); ++i) {
        // Cleared for each tab, so that only the topic of this press is compared; topic 0 means
        // that nothing may be opened.
        ui.helpTopics.clear();
        ASSERT_TRUE(sheet.setActivePage(i));
        pressF1(sheet);
        const int topic = sheet.page(i)->helpTopic();
        EXPECT_EQ(ui.helpTopics, topic != 0 ? std::vector<int>{topic} : std::vector<int>{}) << i;
    }
}

TEST_F(HelpKeyTest, TheWizardsPagesOfferNoHelp) {
    ConfigSheet sheet(session, QStringLiteral("caption"), 0, true);
    for (int i = 0; i < sheet.pageCount(); ++i) {
        ASSERT_TRUE(sheet.setActivePage(i));
        pressF1(sheet);
    }
    // Nothing is cleared in the loop, so one check at the end covers all the pages.
    EXPECT_TRUE(ui.helpTopics.empty());
}

TEST_F(HelpKeyTest, InADialogF1PressesItsHelpButtonWhileThatCanBePressed) {
    AdvancedSetupDialog dialog(app.config(), ui);
    pressF1(dialog);
    EXPECT_EQ(ui.helpTopics, std::vector<int>{AdvancedSetupDialog::kHelpTopic});
    // A visible modal dialog blocks input to other windows, and the plain dialog below needs its
    // key presses.
    dialog.hide(); // it is modal

    QDialog plain;
    auto* help = new QPushButton(QStringLiteral("Help"), &plain);
    int pressed = 0;
    connectHelp(&plain, help, [&] { ++pressed; });
    pressF1(plain);
    EXPECT_EQ(pressed, 1);
    // First the button is disabled but visible, then enabled but hidden. Neither press may reach
    // the callback, so the count stays at 1 from the earlier press.
    help->setEnabled(false);
    pressF1(plain);
    help->setEnabled(true);
    help->hide();
    pressF1(plain);
    EXPECT_EQ(pressed, 1) << "no help while the button cannot be pressed";
}

} // namespace
} // namespace tarn
