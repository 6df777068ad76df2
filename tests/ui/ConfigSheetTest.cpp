/*
 * Drives the configuration sheet through its real widgets, on a fake platform and a scripted user
 * interface, and checks what reaches the file, the window messages and the screen. The fixture
 * saves a default configuration in a temporary directory, so that saves, restores and outside
 * changes work on an actual file. Tests edit app.config() directly; the session works on that same
 * object, and a sheet on the session. A session that has been through an Apply and a Cancel is
 * replaced by a fresh one before the next round. Waits run the event loop, since closes, late page
 * building and file notices arrive through it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "config/ConfigFile.h"
#include "events/KeyMouseTab.h"
#include "lists/CommandListsTab.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "session/SheetPage.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/QtReplyWait.h"

namespace tarn {
namespace {

class ConfigSheetTest : public ::testing::Test {
protected:
    // The session is handed the names and the configuration before the body below fills them in.
    // That works because it sees later changes to both, which the tests also rely on when they
    // edit app.config() and then press OK.
    ConfigSheetTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        app.config() = Configuration::defaults();
        // The file has to be there before a sheet opens, as tests read it back and compare it
        // after a Cancel. EXPECT is used because the ASSERT macros return from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(saveConfigurationFile(app.values().configPath, app.config()));
    }

    // Sheets made here share the fixture's session. The owning pointer lets a test end a sheet
    // with a block, while the session lives on.
    std::unique_ptr<ConfigSheet> sheet(int initialPage = 0, bool wizard = false) {
        return std::make_unique<ConfigSheet>(session, QStringLiteral("caption"), initialPage,
                                             wizard);
    }

    // The order of these fields matters: they are built from top to bottom and destroyed in
    // reverse. The app needs platform and ui, and the session needs the app.
    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
};

TEST_F(ConfigSheetTest, AWindowCloseWhileASendWaitsComesAfterTheSend) {
    QtReplyWait wait(platform);
    auto s = sheet();
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    // Posted and not sent, so the close stays in the queue until something handles events. That
    // happens inside the wait on the next line, which is the moment under test.
    QCoreApplication::postEvent(s.get(), new QCloseEvent);
    EXPECT_TRUE(platform.replyWait(msg::kReload, 100)); // handles the close while waiting
    EXPECT_TRUE(s->isVisible()) << "not cancelled in the middle of the send";
    // After this call the send is over and the close that was held back may go through. It comes
    // by way of the event loop, hence the wait of up to two seconds instead of a direct check.
    platform.replyWait(msg::kReload, -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isVisible(); }, 2000));
    EXPECT_EQ(s->result(), QDialog::Rejected);
}

TEST_F(ConfigSheetTest, NormalModeHasTheEightTabsInOrder) {
    // A page other than the default 0, so that a sheet that ignored the argument would fail the
    // index checks at the end.
    auto s = sheet(5);
    const QStringList expected = {"Setup",     "GUI Control", "Command Lists", "Key/Mouse",
                                  "Scheduler", "Timers",      "Media",         "Desktops"};
    ASSERT_EQ(s->pageCount(), expected.size());
    auto* tabs = s->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Listed in tab order, not by number: index 4, Scheduler, has 20043 and index 5, Timers, has
    // 20042.
    const int templates[] = {107, 108, 109, 20041, 20043, 20042, 20047, 20059};
    for (int i = 0; i < s->pageCount(); ++i) {
        EXPECT_EQ(tabs->tabText(i), expected[i]);
        EXPECT_EQ(s->page(i)->templateId(), templates[i]);
        EXPECT_TRUE(s->page(i)->helpButtonAllowed());
    }
    EXPECT_EQ(s->activeIndex(), 5);
    EXPECT_EQ(tabs->currentIndex(), 5);
    EXPECT_FALSE(s->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ConfigSheetTest, CtrlFFindsTheFilterOfTheTabShownFromTheSheetsButtons) {
    auto s = sheet(3);
    s->show();
    s->activateWindow();
    // A widget has the focus just when its window is the active one, so without this wait the
    // hasFocus() checks could fail for a reason that has nothing to do with the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    auto* keys = dynamic_cast<KeyMouseTab*>(s->page(3));
    auto* lists = dynamic_cast<CommandListsTab*>(s->page(2));
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(lists, nullptr);
    // The focus where a tab leaves it when it is opened: outside the page.
    s->okButton()->setFocus();
    QTest::keyClick(s->okButton(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(keys->filterField()->hasFocus());

    ASSERT_TRUE(s->setActivePage(2));
    // The first Ctrl+F moved the focus into the other page's filter. Back on OK, the second one
    // starts outside the pages as the first did.
    s->okButton()->setFocus();
    QTest::keyClick(s->okButton(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(lists->filterField()->hasFocus());
    // OK received the key twice and must not have taken it for a press.
    EXPECT_TRUE(s->isVisible());
}

TEST_F(ConfigSheetTest, WideSettingPicksTheLargeLayoutsAndOnTopIsHonoured) {
    app.config().global.set(GlobalSettings::wideConfigurationDialog, 1);
    app.config().global.set(GlobalSettings::alwaysOnTop, 1);
    auto s = sheet();
    EXPECT_TRUE(s->largeLayout());
    const int templates[] = {20056, 20058, 20055, 20052, 197, 20057, 20054, 20060};
    // Turns dialog units into pixels by the page's own font, so the expected minimum of 464 by 207
    // units holds whatever font the machine has.
    const DialogUnits du(s->page(0)->font());
    for (int i = 0; i < s->pageCount(); ++i) {
        EXPECT_EQ(s->page(i)->templateId(), templates[i]);
        EXPECT_EQ(s->page(i)->minimumWidth(), du.x(464));
        EXPECT_EQ(s->page(i)->minimumHeight(), du.y(207));
    }
    EXPECT_TRUE(s->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Switched off while the sheet is open: that sheet keeps its layouts.
    app.config().global.set(GlobalSettings::wideConfigurationDialog, 0);
    // The small layout of this page has 107, so that number here would mean the page had followed
    // the setting after all.
    EXPECT_EQ(s->page(0)->templateId(), 20056);
}

// The pages held back until the first paint: built right after it, in a sheet of the size it
// would have had with all of them, and reached in the focus order before OK and Cancel.
TEST_F(ConfigSheetTest, TabsBehindAreBuiltAfterTheFirstPaintWithoutChangingTheSheet) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "small");
        app.config().global.set(GlobalSettings::wideConfigurationDialog, wide ? 1 : 0);
        // This sheet is not shown, so its first paint does not come and the pages behind stay
        // unbuilt until they are asked for.
        auto held = sheet(ConfigSheet::Timers);
        auto* tabs = held->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        // Takes the pointer variable by reference: once tabs is set to the second sheet below, the
        // same lambda counts there. It looks inside the tab widgets because page() would build the
        // very page it is asked about.
        const auto builtPages = [&tabs] {
            int n = 0;
            for (int i = 0; i < tabs->count(); ++i) {
                n += tabs->widget(i)->findChild<SheetPage*>() != nullptr ? 1 : 0;
            }
            return n;
        };
        EXPECT_EQ(builtPages(), 1) << "only the tab in front";
        const QSize before = held->sizeHint();
        // Asking for a page builds it, so after this loop the sheet has them all, and its size
        // hint must be what it was with one.
        for (int i = 0; i < held->pageCount(); ++i) {
            held->page(i);
        }
        EXPECT_EQ(held->sizeHint(), before) << "the empty tabs stood for their pages' size";

        auto s = sheet(ConfigSheet::Timers);
        tabs = s->findChild<QTabWidget*>();
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return builtPages() == s->pageCount(); }, 2000));
        // The size was measured on the other sheet, the one not shown; building the pages late
        // must not make this one grow or shrink.
        EXPECT_EQ(s->size(), before);
        for (int i = 0; i < s->pageCount(); ++i) {
            // Compares the objects themselves: page i has to sit behind tab i, and page(i) must
            // return the one already built there instead of a second.
            EXPECT_EQ(tabs->widget(i)->findChild<SheetPage*>(), s->page(i)) << i;
        }
        // Backwards from OK, the first control that can take the focus is the page's.
        QWidget* w = s->okButton()->previousInFocusChain();
        // The focus chain is a ring through the window's widgets, hidden ones and labels included,
        // so those that Tab would pass over are skipped. Coming round to the sheet itself ends the
        // walk; the check below then fails, where the loop would otherwise go on for ever.
        while (w != s.get() && !(w->isVisible() && w->focusPolicy() & Qt::TabFocus)) {
            w = w->previousInFocusChain();
        }
        EXPECT_TRUE(s->page(ConfigSheet::Timers)->isAncestorOf(w)) << w->metaObject()->className();
        EXPECT_EQ(s->okButton()->nextInFocusChain(), s->cancelButton());
        s->pressCancel();
    }
}

TEST_F(ConfigSheetTest, WizardModeHasFivePagesWithBackNextFinish) {
    // Page 3 is asked for on purpose, so that the check for index 0 below can tell a wizard that
    // obeyed the argument.
    auto s = sheet(3, true);
    const QStringList expected = {"Introduction to Windows Tarnwick", "Set Bar and Tray Icons",
                                  "Windows Tarnwick hot keys and mouse actions.",
                                  "Windows Tarnwick special features",
                                  "Finish Windows Tarnwick configuration"};
    ASSERT_EQ(s->pageCount(), expected.size());
    for (int i = 0; i < s->pageCount(); ++i) {
        EXPECT_EQ(s->page(i)->caption(), expected[i]);
        EXPECT_FALSE(s->page(i)->helpButtonAllowed());
    }
    EXPECT_EQ(s->activeIndex(), 0); // the wizard always starts at its first page
    EXPECT_FALSE(s->backButton()->isEnabled());
    // isHidden() and not isVisible(): the sheet is not shown, so isVisible() would be false for
    // every button, while isHidden() is true just for those hidden by a call.
    EXPECT_FALSE(s->nextButton()->isHidden());
    EXPECT_TRUE(s->okButton()->isHidden());
    // Four presses, for i from 1 to 4, lead from page 0 to page 4, the last of the five. There the
    // OK button, reading Finish, takes the place of Next.
    for (int i = 1; i < s->pageCount(); ++i) {
        s->pressNext();
    }
    EXPECT_EQ(s->activeIndex(), 4);
    EXPECT_TRUE(s->backButton()->isEnabled());
    EXPECT_TRUE(s->nextButton()->isHidden());
    EXPECT_FALSE(s->okButton()->isHidden());
    EXPECT_EQ(s->okButton()->text(), "Finish");
    s->pressBack();
    EXPECT_EQ(s->activeIndex(), 3);
}

TEST_F(ConfigSheetTest, OkSavesAndNotifiesCancelAfterApplyRestores) {
    // The main window has to exist before the save, under the class and title the program uses, so
    // that the message has somewhere to go. Its handle is compared at the end.
    const WindowHandle main = platform.addWindow(kMainWindowClass, app.values().mainWindowTitle);
    const std::string original = *readWholeFile(app.values().configPath);
    {
        auto s = sheet();
        app.config().strings[ConfigStrings::lastListName] = "applied";
        // Puts "applied" into the file. Without this step Cancel would have nothing to take back,
        // and the comparison with the original would prove nothing.
        session.applyChanges();
        s->pressCancel();
        EXPECT_EQ(s->result(), QDialog::Rejected);
    }
    EXPECT_EQ(readWholeFile(app.values().configPath), original);
    {
        // The second round gets a session without the Apply and Cancel of the first, working on
        // the same names and configuration.
        ConfigSession fresh(app.platform(), app.ui(), app.values(), app.config());
        ConfigSheet s(fresh, QStringLiteral("caption"), 0, false);
        app.config().strings[ConfigStrings::lastListName] = "kept";
        s.pressOk();
        EXPECT_EQ(s.result(), QDialog::Accepted);
    }
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.strings[ConfigStrings::lastListName], "kept");
    // Must stop the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(platform.sent.empty());
    EXPECT_EQ(platform.sent.back(), (FakePlatform::Message{main, 1420, 0, 0}));
}

TEST_F(ConfigSheetTest, APressAfterTheSheetBeganClosingIsIgnored) {
    const WindowHandle main = platform.addWindow(kMainWindowClass, app.values().mainWindowTitle);
    const std::string original = *readWholeFile(app.values().configPath);
    // Counts over the whole log, so the numbers below are running totals: 1 after the Apply, 2
    // after the restore and 3 after the one OK that saves.
    const auto reloads = [&] {
        return std::count_if(
            platform.sent.begin(), platform.sent.end(),
            [&](const FakePlatform::Message& m) { return m.window == main && m.message == 1420; });
    };

    // Cancel after an Apply restores the file; an OK right behind it must not save over that.
    {
        auto s = sheet();
        app.config().strings[ConfigStrings::lastListName] = "applied";
        session.applyChanges();
        ASSERT_EQ(reloads(), 1);
        s->pressCancel();
        s->pressOk();
        EXPECT_EQ(s->result(), QDialog::Rejected);
        EXPECT_TRUE(s->closing());
    }
    // Compared as a bool, so that a failure prints the short text and not two whole files.
    EXPECT_TRUE(readWholeFile(app.values().configPath) == original) << "the restored file";
    EXPECT_EQ(reloads(), 2) << "one for the Apply, one for the restore";
    EXPECT_FALSE(std::filesystem::exists(app.values().backupPath));

    // Two OKs save once; a Cancel behind them changes nothing either.
    {
        ConfigSession fresh(app.platform(), app.ui(), app.values(), app.config());
        ConfigSheet s(fresh, QStringLiteral("caption"), 0, false);
        app.config().strings[ConfigStrings::lastListName] = "kept";
        s.pressOk();
        // Changed between the two presses to expose a second save: it would put "after" into the
        // file and bring the count to 4.
        app.config().strings[ConfigStrings::lastListName] = "after";
        s.pressOk();
        s.pressCancel();
        EXPECT_EQ(s.result(), QDialog::Accepted);
    }
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.strings[ConfigStrings::lastListName], "kept");
    EXPECT_EQ(reloads(), 3);
}

TEST_F(ConfigSheetTest, AnOkThatFailedLeavesTheButtonsWorking) {
    auto s = sheet();
    s->show();
    const std::size_t hotKeys = app.config().hotKeys.size();
    // One hot key more than kSlots makes the save fail without any change to the file or its
    // directory. The old size is kept so that the next OK can succeed.
    app.config().hotKeys.resize(Configuration::kSlots + 1);
    s->pressOk();
    ASSERT_TRUE(s->isVisible());
    // A failed OK has to take the closing state back. Left set, it would make the sheet ignore the
    // second press, as it does in the test above.
    EXPECT_FALSE(s->closing());
    app.config().hotKeys.resize(hotKeys);
    s->pressOk();
    EXPECT_EQ(s->result(), QDialog::Accepted);
}

TEST_F(ConfigSheetTest, OkThatCannotSaveKeepsTheSheetOpen) {
    auto s = sheet();
    s->show();
    app.config().hotKeys.resize(Configuration::kSlots + 1);
    s->pressOk();
    EXPECT_TRUE(s->isVisible());
    EXPECT_NE(s->result(), QDialog::Accepted);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Checks the first part of the message; showMessage() takes a second one, which is left open
    // here.
    EXPECT_EQ(ui.messages[0].text, "Cannot write configuration file:\r");
}

// A page that refuses to be left is in sight while its message is read, not the tab clicked.
TEST(ConfigSheetSwitch, ARefusedTabSwitchShowsItsMessageOverThePageLeft) {
    // Notes which tab is in front at the moment a message is shown, then hands it to the base
    // class, which logs it in messages. Looking afterwards would not do, since the tabs might have
    // moved away and back in between. It notes -1 as long as tabs is not set.
    struct Watching : test::ScriptedUserInterface {
        QTabWidget* tabs = nullptr;
        std::vector<int> shownOver;
        void showMessage(const std::string& text, const std::string& second = {}) override {
            shownOver.push_back(tabs != nullptr ? tabs->currentIndex() : -1);
            ScriptedUserInterface::showMessage(text, second);
        }
    };
    // The parts are built by hand because the app takes its user interface when it is constructed,
    // and the fixture's one is of another type.
    test::TempDir dir;
    FakePlatform platform;
    Watching ui;
    ConfigApp app(platform, ui, PathStyle::Posix);
    app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
    app.config() = Configuration::defaults();
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    ConfigSheet sheet(session, QStringLiteral("caption"), 1, false);
    // Can be set no earlier: the sheet that owns the tabs needs the session, and through it this
    // user interface.
    ui.tabs = sheet.findChild<QTabWidget*>();
    ASSERT_NE(ui.tabs, nullptr);
    auto* clickDelay = sheet.page(1)->findChild<NumberField*>(QStringLiteral("clickDelay"));
    ASSERT_NE(clickDelay, nullptr);
    // One below the lowest value accepted; the 250 further down is that lowest value, so the two
    // together test the edge.
    clickDelay->setText(QStringLiteral("249"));

    ui.tabs->setCurrentIndex(0); // as a click on the Setup tab does

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer between 250 and 5000.");
    EXPECT_EQ(ui.shownOver, std::vector<int>{1});
    EXPECT_EQ(ui.tabs->currentIndex(), 1);
    EXPECT_EQ(sheet.activeIndex(), 1);

    // Corrected, the same click goes through.
    clickDelay->setText(QStringLiteral("250"));
    ui.tabs->setCurrentIndex(0);
    // The log still holds the one message from before, so the second switch raised none.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.tabs->currentIndex(), 0);
    EXPECT_EQ(sheet.activeIndex(), 0);
}

// The sheet watches its file: another program's save (a new file renamed over it) is seen
// without a save of the editor's own, and shown as the user's state asks.
class OutsideChangeSheetTest : public ConfigSheetTest {
protected:
    // Loads the file the base fixture has just saved to get its stamp for the session. The
    // configuration read with it is dropped, as memory already holds the same defaults.
    OutsideChangeSheetTest() {
        Configuration read;
        session.setDiskStamp(
            loadConfigurationFile(app.values().configPath, read, true, true).stamp);
    }
    // Saves a separate configuration straight to the path, past the session and app.config(), so
    // that the sheet can learn of it from the file alone. The defaults hold no lists, which makes
    // the new one the sole list in the file. A failed ASSERT leaves this helper, not the test that
    // called it.
    void importElsewhere(const std::string& name) {
        Configuration c = Configuration::defaults();
        CommandList& l = c.lists.emplace_back();
        l.applySlotDefaults();
        l.fixed.set(CommandList::name, name);
        ASSERT_TRUE(saveConfigurationFile(app.values().configPath, c));
    }
    // An edit made here: a new list "Mine", taken as an undo step.
    void addMyList() {
        CommandList& mine = app.config().lists.emplace_back();
        mine.applySlotDefaults();
        mine.fixed.set(CommandList::name, "Mine");
        session.history().record(app.config(), "New list", 2);
    }
    // Gives the names in order, so that one comparison also shows that no further list is there.
    std::vector<std::string> listsInMemory() {
        std::vector<std::string> n;
        for (const CommandList& l : app.config().lists) {
            n.push_back(l.listName());
        }
        return n;
    }
};

TEST_F(OutsideChangeSheetTest, NothingEditedTheReloadIsOfferedAtOnce) {
    auto s = sheet(0);
    s->show();
    // Has to be ready before the file changes, since the question is asked from inside the wait
    // below.
    ui.yesNoAnswers = {true};
    importElsewhere("Imported");
    // The condition is looked at between rounds of events, so once it holds, the handler that
    // asked has also acted on the answer and the lists can be checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.questions.empty(); }, 5000));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              std::string(ConfigSession::kChangedOutsideText) + "\rReload it?\r");
    EXPECT_EQ(listsInMemory(), std::vector<std::string>{"Imported"});
    EXPECT_FALSE(s->changeBar()->isVisible());
    // OK then writes what was reloaded, asking nothing more.
    s->pressOk();
    EXPECT_TRUE(ui.choiceQuestions.empty());
    EXPECT_EQ(s->result(), QDialog::Accepted);
}

TEST_F(OutsideChangeSheetTest, EditedTheChangeIsShownAboveTheTabsWithReloadAndKeepMine) {
    auto s = sheet(0);
    s->show();
    addMyList();

    importElsewhere("Imported");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->changeBar()->isVisible(); }, 5000));
    EXPECT_TRUE(ui.questions.empty()); // nothing asked: the edits are not dropped unasked
    EXPECT_EQ(listsInMemory(), std::vector<std::string>{"Mine"});
    s->keepMineButton()->click();
    EXPECT_FALSE(s->changeBar()->isVisible());

    // Once more, and this time Reload: the file's lists, the edits gone, nothing to undo.
    importElsewhere("Again");
    // Keep Mine settled the first change and no more: a later save by another program brings the
    // bar back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->changeBar()->isVisible(); }, 5000));
    s->reloadButton()->click();
    EXPECT_FALSE(s->changeBar()->isVisible());
    EXPECT_EQ(listsInMemory(), std::vector<std::string>{"Again"});
    EXPECT_FALSE(session.history().canUndo());
    s->pressOk();
    EXPECT_TRUE(ui.choiceQuestions.empty());
}

TEST_F(OutsideChangeSheetTest, KeepMineLetsOkOverwriteWithoutAskingAgain) {
    auto s = sheet(0);
    s->show();
    addMyList();
    importElsewhere("Imported");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->changeBar()->isVisible(); }, 5000));
    s->keepMineButton()->click();
    s->pressOk();
    EXPECT_TRUE(ui.choiceQuestions.empty());
    EXPECT_EQ(s->result(), QDialog::Accepted);
    Configuration onDisk;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, onDisk).status,
              ReadResult::Status::Ok);
    // The file is read back from disk: one list named "Mine" means that the imported one was
    // overwritten and not merged.
    ASSERT_EQ(onDisk.lists.size(), 1u);
    EXPECT_EQ(onDisk.lists[0].listName(), "Mine");
}

} // namespace
} // namespace tarn
