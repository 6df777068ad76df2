/*
 * Tests undo and redo across the tabs of the configuration sheet and the pages of the wizard. The
 * tests act on the real controls, with scripted answers standing in for dialogs and message boxes,
 * and compare the configuration as bytes, so a field that is not restored shows up wherever it is.
 * The configuration in memory and the file on disk are checked separately, because an undo changes
 * memory alone until the next save. The fixture saves a known configuration first; open() then
 * builds and shows the sheet, and the helpers that look up controls need that sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "config/ConfigFile.h"
#include "config/ConfigWriter.h"
#include "events/EditTimerDialog.h"
#include "events/TimersTab.h"
#include "lists/CommandListsTab.h"
#include "lists/ListModel.h"
#include "pages/DeskSettingsDialog.h"
#include "pages/DesktopsTab.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "support/ConfigBytes.h"
#include "support/ScriptedListEditDialogs.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "ui/CommandWidgetFixture.h"
#include "ui/NumberField.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

using test::bytesOf;

// The bytes of everything the user edits. Which list the Command Lists tab showed last is
// stored when the tab is left: it tells where the user was, no undo takes it back.
std::string editedBytesOf(const Configuration& c) {
    // The argument is usually the live configuration, so the name is blanked in a copy.
    Configuration copy = c;
    copy.strings[ConfigStrings::lastListName] = "";
    return bytesOf(copy);
}

// Where two configurations' bytes first differ, for a readable failure; -1 when they agree.
long long firstDifference(const std::string& a, const std::string& b) {
    // With both ends given, mismatch stops at the end of the shorter string. "ab" and "abc"
    // therefore differ at 2, and -1 needs both strings to end together.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? -1 : static_cast<long long>(ia - a.begin());
}

// Starts each test from two lists of six items, Main0 to Main5 and Tools0 to Tools5, already saved
// to a file in a temporary directory. Main is list 0 and Tools is list 1, and the tests address
// them by these indexes.
class UndoTest : public ::testing::Test {
protected:
    UndoTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        // The file names come first, since the save further down writes to configPath.
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        app.config() = Configuration::defaults();
        for (const char* name : {"Main", "Tools"}) {
            const int index = createList(app.config(), name, ListDefaults::Tab);
            for (int i = 0; i < 6; ++i) {
                ListItem item = newListItem();
                item.label = std::string(name) + std::to_string(i);
                app.config().lists[static_cast<std::size_t>(index)].items.push_back(item);
            }
        }
        // The Command Lists tab opens on the list named here, so the tests can count on Main being
        // shown.
        app.config().strings[ConfigStrings::lastListName] = "Main";
        EXPECT_TRUE(saveConfigurationFile(app.values().configPath, app.config()));
        // The file's bytes as first saved. Tests compare them with the file, to show an undo did
        // not write it, and with the configuration in memory, to show everything was taken back.
        original = *readWholeFile(app.values().configPath);
    }

    // The scripted dialogs are installed before the sheet is shown, so no command can open a real
    // one. The wait for exposure runs the event loop and gives the lists the layout that mouse
    // positions need.
    ConfigSheet& open(int page) {
        sheet_ = std::make_unique<ConfigSheet>(session, QStringLiteral("caption"), page, false);
        lists().setDialogs(&dialogs);
        sheet_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet_.get()));
        return *sheet_;
    }

    // The cast is unchecked and relies on the page at this index being a CommandListsTab; sheet_
    // must already exist.
    CommandListsTab& lists() {
        return *static_cast<CommandListsTab*>(sheet_->page(ConfigSheet::CommandLists));
    }
    // A missing control is recorded as a failure but null is still returned, because ASSERT cannot
    // be used in a function that returns a value. Callers that use the result directly rely on the
    // name being right.
    template <class W> W* control(int page, const char* name) {
        auto* w = sheet_->page(page)->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* button(int page, const char* name) { return control<QPushButton>(page, name); }
    // Uses at(), so a list or an item that is not there ends the test with an exception and not
    // with a read out of bounds.
    std::string labelOf(int list, int item) {
        return app.config()
            .lists.at(static_cast<std::size_t>(list))
            .items.at(static_cast<std::size_t>(item))
            .label.str();
    }
    QPoint rowCentre(ReportListView* list, int row) const {
        return list->visualRect(list->model()->index(row, 1)).center();
    }

    // The order matters for destruction: sheet_ is last and goes first, while the session, the app
    // and the scripted dialogs it uses still exist, and the directory goes last.
    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    test::ScriptedListEditDialogs dialogs;
    ConfigApp app;
    ConfigSession session;
    std::string original;
    std::unique_ptr<ConfigSheet> sheet_;
};

// Right after the start, before the tabs behind are built: a tab built on its way into sight
// takes its edits as a step, undo gives the records back, and OK saves what is left.
TEST_F(UndoTest, AnEditOnATabBuiltWhenFirstShownUndoesAndOkSavesTheRest) {
    // Built here and not by open(), which fetches the Command Lists page and runs the event loop
    // while waiting; this test needs the other tabs still unbuilt.
    sheet_ = std::make_unique<ConfigSheet>(session, QStringLiteral("caption"),
                                           ConfigSheet::CommandLists, false);
    ConfigSheet& s = *sheet_;
    // Taken before the tab is shown, so building it must not change the records either.
    const std::string before = editedBytesOf(app.config());
    ASSERT_TRUE(s.setActivePage(ConfigSheet::GuiControl));
    auto* delay = control<NumberField>(ConfigSheet::GuiControl, "clickDelay");
    ASSERT_NE(delay, nullptr);
    // Typing replaces the selected number. The three keys of 300 make one step, so the single undo
    // below has to lead back to the start.
    delay->lineEdit()->selectAll();
    QTest::keyClicks(delay->lineEdit(), QStringLiteral("300"));
    EXPECT_TRUE(s.undoAction()->isEnabled());
    s.undo();
    EXPECT_EQ(firstDifference(editedBytesOf(app.config()), before), -1);
    EXPECT_FALSE(s.undoAction()->isEnabled());

    // Another edit there, kept: OK saves it.
    delay->lineEdit()->selectAll();
    // The field is used again after the undo, which shows that the undone edit did not cut its
    // connection to the records.
    QTest::keyClicks(delay->lineEdit(), QStringLiteral("400"));
    s.pressOk();
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.global.get(GlobalSettings::autoClickDelay), 400);
}

// A user's session over every tab; after each action the configuration's bytes are kept, and
// undo then redo must give each of them back in turn, on the tab where it was made.
TEST_F(UndoTest, EveryStepOnEveryTabUndoesAndRedoesToTheSameBytes) {
    ConfigSheet& s = open(ConfigSheet::CommandLists);
    // What the configuration was after an action, the name the undo entry gives that action, and
    // the tab it was made on.
    struct State {
        std::string bytes;
        QString action;
        int page;
    };
    // The first entry is the start, before any action. It has no name and no page, and entry i is
    // the state after step i.
    std::vector<State> states{{editedBytesOf(app.config()), QString(), -1}};
    // To be called straight after each action: it checks that the newest step carries the expected
    // name, then keeps the bytes. An action that made no step, or two with different names, fails
    // here and not later in the undo loop.
    auto took = [&](const char* action, int page) {
        EXPECT_EQ(s.undoAction()->text(), QStringLiteral("Undo %1").arg(QLatin1String(action)));
        states.push_back({editedBytesOf(app.config()), QString::fromLatin1(action), page});
    };
    ReportListView* itemList = lists().itemList();

    // Command Lists: the Delete key, the item dialog, a new item, a drag, a list's check box,
    // properties, a new list and a deleted one, the defaults for all bars.
    itemList->selectRow(2);
    QTest::keyClick(itemList, Qt::Key_Delete);
    took("Delete item", ConfigSheet::CommandLists);
    itemList->selectRow(0);
    // Stands in for what the user would type into the item dialog. It stays installed, so it
    // applies to the item added next as well.
    dialogs.onEdit = [&](int list, int item) {
        app.config()
            .lists[static_cast<std::size_t>(list)]
            .items[static_cast<std::size_t>(item)]
            .label = "edited";
    };
    // Two confirmations, one for the edit button and one for the item that addAfter creates.
    dialogs.editAnswers = {true, true};
    button(ConfigSheet::CommandLists, "edit")->click();
    took("Edit item", ConfigSheet::CommandLists);
    button(ConfigSheet::CommandLists, "addAfter")->click();
    took("Add item", ConfigSheet::CommandLists);
    {
        QWidget* viewport = itemList->viewport();
        // Both points are taken before the drag starts, while the rows are still where they were.
        const QPoint from = rowCentre(itemList, 0);
        const QPoint to = rowCentre(itemList, 4);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        // Moves in quarters of the way, so the list sees a drag under way and not a jump.
        // Multiplying before dividing makes step 4 land exactly on the target.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(viewport, from + (to - from) * step / 4);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    }
    took("Drag item", ConfigSheet::CommandLists);
    control<QCheckBox>(ConfigSheet::CommandLists, "showAsBar")->click();
    took("Show as bar", ConfigSheet::CommandLists);
    dialogs.onProperties = [&](int list) {
        // Changes a number in the fixed part and a separate string, so the step has to restore
        // both kinds of field.
        app.config().lists[static_cast<std::size_t>(list)].fixed.set(CommandList::hideDelay,
                                                                     std::uint16_t{250});
        app.config().lists[static_cast<std::size_t>(list)].backgroundBitmap = "sky.bmp";
    };
    dialogs.propertiesAnswers = {true};
    button(ConfigSheet::CommandLists, "properties")->click();
    took("List properties", ConfigSheet::CommandLists);
    dialogs.newListAnswers = {std::string("Fresh")};
    button(ConfigSheet::CommandLists, "newList")->click();
    took("New list", ConfigSheet::CommandLists);
    ui.yesNoAnswers = {true};
    button(ConfigSheet::CommandLists, "deleteList")->click();
    took("Delete list", ConfigSheet::CommandLists);
    dialogs.onBarDefaults = [&] {
        // Touches every list, so this one step must bring back more than the list on show.
        for (CommandList& l : app.config().lists) {
            l.fixed.set(CommandList::maxLabelLength, 12);
        }
    };
    dialogs.barDefaultsAnswers = {true};
    button(ConfigSheet::CommandLists, "setup")->click();
    took("Defaults for all bars and menus", ConfigSheet::CommandLists);

    // Setup: a check box, and typing into a field, which is one step however many keys.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::Setup));
    control<QCheckBox>(ConfigSheet::Setup, "trackExplorer")->click();
    took("Track explorer windows", ConfigSheet::Setup);
    QTest::keyClicks(control<QLineEdit>(ConfigSheet::Setup, "autoHide"), "Notepad");
    took("Auto hide", ConfigSheet::Setup);

    // GUI Control: a check box and a number typed in.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::GuiControl));
    control<QCheckBox>(ConfigSheet::GuiControl, "disableCapsLock")->click();
    took("Disable caps lock", ConfigSheet::GuiControl);
    // The edits go to the line edit inside the number field, which is what a user types into.
    QLineEdit* pan = control<NumberField>(ConfigSheet::GuiControl, "panStep")->lineEdit();
    pan->selectAll();
    QTest::keyClicks(pan, "33");
    took("Pan window when mouse at screen edge. Step size", ConfigSheet::GuiControl);

    // Timers: the page's own check box, and a timer's dialog confirmed.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::Timers));
    control<QCheckBox>(ConfigSheet::Timers, "logFile")->click();
    took("Log file", ConfigSheet::Timers);
    {
        auto* timers = static_cast<TimersTab*>(s.page(ConfigSheet::Timers));
        timers->timerList()->selectRow(2);
        // The driver must exist before the click, because the click does not return until the
        // dialog has been closed.
        test::ModalDriver driver;
        driver.onDialog<EditTimerDialog>([](EditTimerDialog* d) {
            d->minuteField()->lineEdit()->selectAll();
            QTest::keyClicks(d->minuteField()->lineEdit(), "7");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(timers->editButton(), Qt::LeftButton);
    }
    // 7 minutes are 420 seconds. Without this check, a dialog that stored nothing could leave a
    // step with nothing to undo.
    ASSERT_EQ(app.config().timers[2].fixed.get(TimerRecord::currentValue), 420);
    took("Edit timer", ConfigSheet::Timers);

    // Desktops: a desktop's dialog, confirmed.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::Desktops));
    auto* desk = static_cast<DesktopsTab*>(s.page(ConfigSheet::Desktops));
    desk->list()->selectRow(1);
    // Queued before editSelected(), which blocks in the dialog's own event loop. The timer fires
    // inside that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DeskSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Mail"));
        dialog->accept();
    });
    desk->editSelected();
    took("Desk 2 Settings", ConfigSheet::Desktops);

    // The first state is the start and not a step, so 17 states mean 16 steps.
    const std::size_t steps = states.size() - 1;
    // Undoing step i must give the bytes of state i - 1 but show the page of step i. The first
    // pass undoes "Desk 2 Settings", step 16, and must give state 15 on the Desktops tab.
    for (std::size_t i = steps; i > 0; --i) {
        s.undoAction()->trigger();
        EXPECT_EQ(firstDifference(editedBytesOf(app.config()), states[i - 1].bytes), -1)
            << "undo of " << states[i].action.toStdString();
        EXPECT_EQ(s.activeIndex(), states[i].page) << states[i].action.toStdString();
        EXPECT_EQ(s.redoAction()->text(), QStringLiteral("Redo ") + states[i].action);
    }
    // All steps are taken back, so the entry is disabled and loses the name of a step.
    EXPECT_FALSE(s.undoAction()->isEnabled());
    EXPECT_EQ(s.undoAction()->text(), QStringLiteral("Undo"));
    // Goes forward over the same states. Redoing step i must give state i, which also shows that
    // the undos did not spoil what was kept for the redo.
    for (std::size_t i = 1; i <= steps; ++i) {
        s.redoAction()->trigger();
        EXPECT_EQ(firstDifference(editedBytesOf(app.config()), states[i].bytes), -1)
            << "redo of " << states[i].action.toStdString();
    }
    EXPECT_FALSE(s.redoAction()->isEnabled());

    // Undo never touched the file; the editor's controls show the records, so leaving the
    // tab and pressing OK saves what the last redo gave back.
    EXPECT_EQ(readWholeFile(app.values().configPath), original);
    s.pressOk();
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    // OK also stores which list was shown last, so the comparison leaves that name out.
    EXPECT_EQ(firstDifference(editedBytesOf(saved), states.back().bytes), -1);
}

// Covers the ways to undo and redo other than the sheet's own actions: the keys in a list, the
// item menu, and the keys in a text field, which may have typing of its own to undo.
TEST_F(UndoTest, TheKeysUndoAndRedoAndTheItemMenuNamesTheSteps) {
    ConfigSheet& s = open(ConfigSheet::CommandLists);
    // Shortcuts are delivered to the active window, so the key presses below would do nothing
    // without this.
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    ReportListView* itemList = lists().itemList();
    itemList->setFocus();
    itemList->selectRow(3);
    QTest::keyClick(itemList, Qt::Key_Delete);
    ASSERT_EQ(app.config().lists[0].items.size(), 5u);

    QTest::keyClick(itemList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app.config().lists[0].items.size(), 6u);
    EXPECT_EQ(labelOf(0, 3), "Main3");
    // The item that came back is selected.
    EXPECT_EQ(itemList->selectedRow(), 3);
    // Ctrl+Shift+Z and Ctrl+Y both redo. Each is tried after its own undo, and the item count
    // going from 6 to 5 shows that it worked.
    QTest::keyClick(itemList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(app.config().lists[0].items.size(), 5u);
    QTest::keyClick(itemList, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(itemList, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(app.config().lists[0].items.size(), 5u);
    // With Main3 deleted again, Main4 has moved up to index 3.
    EXPECT_EQ(labelOf(0, 3), "Main4");

    // The right-click menu carries both entries, named; choosing one carries it out.
    QTimer::singleShot(0, [] {
        // Runs inside the menu's event loop, since the timer was set before the menu opened.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        QAction* undo = nullptr;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            if (a->text() == QStringLiteral("Undo Delete item")) {
                undo = a;
            }
        }
        // Everything was redone before the menu opened, so the redo entry is there without a
        // step's name.
        EXPECT_TRUE(texts.contains(QStringLiteral("Redo"))) << texts.join('|').toStdString();
        ASSERT_NE(undo, nullptr) << texts.join('|').toStdString();
        EXPECT_TRUE(undo->isEnabled());
        // Return carries out the active entry, so the undo entry is made active first.
        menu->setActiveAction(undo);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = rowCentre(itemList, 1);
    // Raises the signal a right click on row 1 would cause. It returns after the menu has closed,
    // so the undo chosen there is already done.
    emit itemList->contextMenuAt(1, at, itemList->viewport()->mapToGlobal(at));
    EXPECT_EQ(app.config().lists[0].items.size(), 6u);
    EXPECT_EQ(s.redoAction()->text(), QStringLiteral("Redo Delete item"));

    // In a text field with nothing of its own to redo (or undo) the keys are the sheet's; once
    // it has typing of its own, they undo that.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::Setup));
    QApplication::setActiveWindow(&s); // the offscreen platform does not hand it back after a menu
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    auto* autoHide = control<QLineEdit>(ConfigSheet::Setup, "autoHide");
    autoHide->setFocus();
    // The field is empty and untouched, so the key reaches the sheet and redoes the deletion,
    // which also switches to the tab of that step.
    QTest::keyClick(autoHide, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(app.config().lists[0].items.size(), 5u);
    EXPECT_EQ(s.activeIndex(), ConfigSheet::CommandLists);
    ASSERT_TRUE(s.setActivePage(ConfigSheet::Setup));
    autoHide->setFocus();
    QTest::keyClicks(autoHide, "ab");
    // Now the key belongs to the field: its typing goes, while the list keeps 5 items and the tab
    // does not change.
    QTest::keyClick(autoHide, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(autoHide->text(), "");
    EXPECT_EQ(app.config().lists[0].items.size(), 5u);
    EXPECT_EQ(s.activeIndex(), ConfigSheet::Setup);
}

TEST_F(UndoTest, UndoAfterApplyChangesOnlyMemoryUntilTheNextSave) {
    ConfigSheet& s = open(ConfigSheet::CommandLists);
    ReportListView* itemList = lists().itemList();
    itemList->selectRow(0);
    QTest::keyClick(itemList, Qt::Key_Delete);
    button(ConfigSheet::CommandLists, "apply")->click();
    // The file as Apply wrote it, now with five items in Main. The undo below must leave exactly
    // these bytes in place.
    const std::string applied = *readWholeFile(app.values().configPath);
    ASSERT_NE(applied, original);
    // Counts what has gone out through the platform so far, to show that an undo sends nothing by
    // itself.
    const std::size_t sentBefore = platform.sent.size();
    s.undo();
    EXPECT_EQ(app.config().lists[0].items.size(), 6u);
    EXPECT_EQ(readWholeFile(app.values().configPath), applied);
    EXPECT_EQ(platform.sent.size(), sentBefore);
    EXPECT_TRUE(std::filesystem::exists(app.values().backupPath));
    // The second Apply is what brings the undone state, with six items again, into the file.
    button(ConfigSheet::CommandLists, "apply")->click();
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    EXPECT_EQ(saved.lists[0].items.size(), 6u);
}

TEST_F(UndoTest, WhatATabShowsButHasNotStoredIsAStepBeforeTheUndo) {
    ConfigSheet& s = open(ConfigSheet::Setup);
    control<QCheckBox>(ConfigSheet::Setup, "trackExplorer")->click();
    // Taken before the view is changed. The first undo has to stop here and must not take the
    // check box back as well.
    const std::string afterClick = bytesOf(app.config());
    // The explorer options are stored with the tab; an undo first keeps them as a step.
    control<QComboBox>(ConfigSheet::Setup, "view")->setCurrentIndex(2);
    s.undo();
    EXPECT_EQ(bytesOf(app.config()), afterClick);
    // The pending change was made into a step of its own, named after the tab, and then undone, so
    // it can be redone.
    EXPECT_EQ(s.redoAction()->text(), QStringLiteral("Redo Change Setup"));
    EXPECT_EQ(control<QComboBox>(ConfigSheet::Setup, "view")->currentIndex(), 0);
    s.undo();
    EXPECT_FALSE(control<QCheckBox>(ConfigSheet::Setup, "trackExplorer")->isChecked());
    // Both steps are gone, so the configuration gives the same bytes as the file saved at the
    // start.
    EXPECT_EQ(bytesOf(app.config()), original);
    // A refused number is no step and is not stored by the undo.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::GuiControl));
    QLineEdit* pan = control<NumberField>(ConfigSheet::GuiControl, "panStep")->lineEdit();
    pan->selectAll();
    QTest::keyClicks(pan, "x");
    // The redo entry is still there with its name; had the refused text become a step, the steps
    // waiting to be redone would have been dropped.
    EXPECT_EQ(s.redoAction()->text().toStdString(), "Redo Track explorer windows");
    // The first redo brings back the check box, the second the view. Neither may complain about
    // the refused text on the tab being left.
    s.redo();
    s.redo();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(control<QComboBox>(ConfigSheet::Setup, "view")->currentIndex(), 2);
    EXPECT_EQ(s.activeIndex(), ConfigSheet::Setup);
}

TEST_F(UndoTest, AnImportFromTextIsOneStepOverTheListsItReplaced) {
    ConfigSheet& s = open(ConfigSheet::Setup);
    const std::string text = dir.file("lists.txt");
    ui.saveFileAnswers = {text};
    button(ConfigSheet::Setup, "exportText")->click();
    std::string exported = *readWholeFile(text);
    // One label from each list is changed, so the import has to replace both lists and the single
    // undo has to restore both.
    for (const char* from : {"Main1", "Tools4"}) {
        const std::size_t at = exported.find(from);
        ASSERT_NE(at, std::string::npos);
        exported.replace(at, std::strlen(from), "Changed");
    }
    ASSERT_TRUE(writeFileAtomically(text, exported));
    const std::string before = bytesOf(app.config());
    ui.openFileAnswers = {text};
    button(ConfigSheet::Setup, "importText")->click();
    ASSERT_EQ(labelOf(0, 1), "Changed");
    ASSERT_EQ(labelOf(1, 4), "Changed");
    const std::string imported = bytesOf(app.config());
    EXPECT_EQ(s.undoAction()->text(), QStringLiteral("Undo Import from text"));
    s.undo();
    EXPECT_EQ(bytesOf(app.config()), before);
    s.redo();
    EXPECT_EQ(bytesOf(app.config()), imported);
    // The history must have taken the import as a step and not started over.
    EXPECT_EQ(session.history().restarts(), 0);
}

// The list shown on the Command Lists tab goes by an undo of a step of another tab: the tab
// falls back to the list it showed before, not to whichever list took the index.
TEST_F(UndoTest, AListThatAnUndoTakesAwayLeavesTheTabOnTheListShownBefore) {
    ConfigSheet& s = open(ConfigSheet::Setup);
    const std::string text = dir.file("lists.txt");
    ui.saveFileAnswers = {text};
    button(ConfigSheet::Setup, "exportText")->click();
    // Adds a third list to the exported text, so the import itself creates it and undoing the
    // import removes it again.
    ASSERT_TRUE(writeFileAtomically(text, *readWholeFile(text) + "\n[NewList]\n\"New\"\n"));
    ui.openFileAnswers = {text};
    button(ConfigSheet::Setup, "importText")->click();
    ASSERT_EQ(app.config().lists.size(), 3u);

    ASSERT_TRUE(s.setActivePage(ConfigSheet::CommandLists));
    CommandListsForm& tab = lists().model();
    // Entries of the selector are looked up by name, because their order may differ from that of
    // the lists. An unknown name gives -1, and the check after selecting catches that.
    const auto entryOf = [&tab](const std::string& name) {
        for (int e = 0; e < static_cast<int>(tab.selector().size()); ++e) {
            if (tab.entryName(e) == name) {
                return e;
            }
        }
        return -1;
    };
    ASSERT_EQ(tab.entryName(tab.selectedEntry()), "Main");
    tab.selectEntry(entryOf("NewList"));
    ASSERT_EQ(tab.entryName(tab.selectedEntry()), "NewList");

    // The key is pressed on the Command Lists tab, but the newest step is the import made on
    // Setup, so the undo leaves the tab and removes the list it is showing.
    QTest::keyClick(lists().itemList(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(app.config().lists.size(), 2u);
    EXPECT_EQ(s.activeIndex(), ConfigSheet::Setup) << "the step's tab is shown";
    EXPECT_EQ(app.config().strings[ConfigStrings::lastListName].str(), "Main");
    ASSERT_TRUE(s.setActivePage(ConfigSheet::CommandLists));
    EXPECT_EQ(tab.entryName(tab.selectedEntry()), "Main");

    // Redo brings the list back; once the tab was left showing it, an undo takes away the list
    // shown before too, and the first list is shown.
    s.redo();
    ASSERT_TRUE(s.setActivePage(ConfigSheet::CommandLists));
    tab.selectEntry(entryOf("NewList"));
    // Leaving the tab is what stores NewList as the list shown last. After the undo there is no
    // earlier name to fall back to, so entry 0 is expected.
    ASSERT_TRUE(s.setActivePage(ConfigSheet::Timers));
    ASSERT_TRUE(s.setActivePage(ConfigSheet::CommandLists));
    ASSERT_EQ(tab.entryName(tab.selectedEntry()), "NewList");
    s.undo();
    ASSERT_TRUE(s.setActivePage(ConfigSheet::CommandLists));
    EXPECT_EQ(tab.entryName(tab.selectedEntry()), tab.entryName(0));
}

TEST_F(UndoTest, TheWizardsPagesUndoToo) {
    // Set before the sheet is built. The sheet is local here, so sheet_ stays null and control()
    // cannot be used; the boxes are found through s.page().
    app.values().wizardMode = true;
    ConfigSheet s(session, QStringLiteral("caption"), 0, true);
    s.show();
    const std::string start = editedBytesOf(app.config());
    s.pressNext();
    s.pressNext();
    auto* example = s.page(2)->findChild<QCheckBox*>(QStringLiteral("example2"));
    ASSERT_NE(example, nullptr);
    example->click();
    ASSERT_EQ(app.config().hotKeys.size(), 1u);
    // The state between the two steps: the first undo and the final redo must both lead to it.
    const std::string withHotKey = editedBytesOf(app.config());
    EXPECT_EQ(s.undoAction()->text(),
              QStringLiteral("Undo Ctrl+shift+right click to show snippets menu"));
    s.pressNext();
    s.page(3)->findChild<QCheckBox*>(QStringLiteral("panAtEdge"))->click();
    EXPECT_EQ(s.undoAction()->text(),
              QStringLiteral("Undo Pan windows fully onto screen when mouse held at screen edge"));
    // Takes back the step of page 3 and leaves the hot key from page 2; the next undo removes that
    // one too.
    s.undo();
    EXPECT_EQ(editedBytesOf(app.config()), withHotKey);
    s.undo();
    EXPECT_EQ(editedBytesOf(app.config()), start);
    // Back on the page of the step, its box shows the records again.
    EXPECT_EQ(s.activeIndex(), 2);
    EXPECT_FALSE(example->isChecked());
    // The same check box object is used throughout, so the redo has to update the existing page.
    s.redo();
    EXPECT_TRUE(example->isChecked());
    EXPECT_EQ(editedBytesOf(app.config()), withHotKey);
}

} // namespace
} // namespace tarn
