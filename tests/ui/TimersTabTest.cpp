/*
 * Tests timer editing at two levels: the dialog for one timer, and the tab that lists the timers
 * and opens that dialog. The dialog cases put an EditTimerForm and an EditTimerDialog over a live
 * record, act on the controls, and compare the record and its entry in timerChanges after OK or a
 * cancel. The tab cases go through a ConfigSession over the configuration of a ConfigApp and
 * answer the modal dialog from a ModalDriver callback. Records are prepared before the dialog or
 * the page opens, because what it shows is loaded then.
 */
#include "CommandWidgetFixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QTabBar>

#include "app/ConfigApp.h"
#include "events/EditTimerDialog.h"
#include "events/EditTimerForm.h"
#include "events/TimersTab.h"
#include "session/ConfigSession.h"
#include "ui/NumberField.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

using test::ModalDriver;

// "Edit timer" on timer b of a live configuration, shown without its own event loop.
class EditTimerDialogTest : public test::CommandWidgetTest {
public: // the cases of a table reach the fixture through a reference
    // 3725 seconds must show as 1 h 2 min 5 s, and the reset value of 9000 seconds as 2 h 30 min.
    // The flag bit 0x10000 belongs to no check box and has to be gone after an OK, while byte 12
    // belongs to no field and has to stay.
    EditTimerDialogTest() {
        TimerRecord& b = timer();
        b.fixed.set(TimerRecord::name, "Tea");
        b.fixed.set(TimerRecord::currentValue, 3725);
        b.fixed.set(TimerRecord::resetValue, 2 * 3600 + 30 * 60);
        b.fixed.setUnsigned(TimerRecord::flags, TimerRecord::kAutoSave | 0x10000);
        b.fixed.bytes[12] = 0x5A;
        b.commands[TimerRecord::Start].commandText = "start.exe";
        b.commands[TimerRecord::Stop].commandText = "stop.exe";
    }
    // The dialog works on *model, so it goes first, and the form is closed before it is destroyed.
    // The model is null when a test never opened one or has already torn it down, as the table
    // loops do.
    ~EditTimerDialogTest() override {
        dialog.reset();
        if (model) {
            model->close();
        }
    }

    // Index 1 is the timer with the letter b, which is why the form gets the title "b Tea".
    TimerRecord& timer() { return config.timers[1]; }
    // The change mark of the same timer: 0 while its running state and current value are as they
    // were, 1 once an OK has changed them.
    std::int32_t& flag() { return config.timerChanges[1]; }

    // The form is opened on its tab before the dialog is built over it. A caller that opens a
    // second time must first destroy the old dialog, because assigning model frees the form that
    // dialog refers to.
    void open(int tab = 0) {
        model = std::make_unique<EditTimerForm>(timer(), flag(), "b Tea", services);
        model->open(tab);
        dialog = std::make_unique<EditTimerDialog>(*model, config, &platform);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    template <typename T> T* control(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Backspace removes the selected text before any typing, so an empty text really leaves the
    // field empty; selecting alone would keep the old number there.
    void type(NumberField* field, const QString& text) {
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }
    void ok() { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }

    // Declared before model and dialog, so it is destroyed after both.
    CommandEntryServices services = qtServices();
    std::unique_ptr<EditTimerForm> model;
    std::unique_ptr<EditTimerDialog> dialog;
};

TEST_F(EditTimerDialogTest, OpensWithTheTimersFieldsAndOkStoresThemAndMarksTheTimer) {
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit timer b Tea"));
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Tea"));
    EXPECT_EQ(dialog->hourField()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->minuteField()->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->secondField()->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog->resetHourField()->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->resetMinuteField()->text(), QStringLiteral("30"));
    EXPECT_TRUE(control<QCheckBox>("autoSave")->isChecked());
    EXPECT_FALSE(dialog->runningBox()->isChecked());
    EXPECT_EQ(dialog->tabs()->tabText(2), QStringLiteral("Reset"));
    // 31000 hours are 111600000 seconds, which still fits a 32-bit value. The refusal test types
    // 31001, one above this limit.
    EXPECT_EQ(dialog->hourField()->spinMaximum(), 31000);

    // Moves the cursor to the end without selecting, so the keys append and give "Tea break"; with
    // the name still selected they would replace it.
    dialog->nameField()->end(false);
    QTest::keyClicks(dialog->nameField(), QStringLiteral(" break"));
    QTest::mouseClick(dialog->runningBox(), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>("down"), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>("foreground"), Qt::LeftButton);
    type(dialog->minuteField(), QStringLiteral("10"));
    type(dialog->resetMinuteField(), QStringLiteral("45"));
    ok();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(timer().fixed.get(TimerRecord::name), "Tea break");
    // The hour and the second were not touched, so 1:02:05 becomes 1:10:05, which is 4205 seconds.
    EXPECT_EQ(timer().fixed.get(TimerRecord::currentValue), 3600 + 600 + 5);
    EXPECT_EQ(timer().fixed.get(TimerRecord::resetValue), 2 * 3600 + 45 * 60);
    // The seven boxes' bits, every other bit cleared; the unused bytes kept.
    EXPECT_EQ(timer().fixed.getUnsigned(TimerRecord::flags),
              TimerRecord::kRunning | TimerRecord::kCountsDown | TimerRecord::kAutoSave |
                  TimerRecord::kForegroundProgram);
    EXPECT_EQ(timer().fixed.bytes[12], 0x5A);
    EXPECT_EQ(flag(), 1);
    EXPECT_TRUE(ui.messages.empty());
}

// The mark follows the current value and the running state. Changes to the name, a command, the
// reset value or the auto start box are left at 0.
TEST_F(EditTimerDialogTest, WhichChangesMarkTheTimer) {
    struct Case {
        const char* what;
        std::function<void(EditTimerDialogTest&)> edit;
        std::int32_t flag;
    };
    const Case cases[] = {
        {"nothing", [](EditTimerDialogTest&) {}, 0},
        {"name", [](EditTimerDialogTest& t) { QTest::keyClicks(t.dialog->nameField(), "x"); }, 0},
        {"command",
         [](EditTimerDialogTest& t) { t.model->controller().commandTextEdited("other.exe"); }, 0},
        {"reset value", [](EditTimerDialogTest& t) { t.type(t.dialog->resetHourField(), "7"); }, 0},
        {"auto start",
         [](EditTimerDialogTest& t) {
             QTest::mouseClick(t.control<QCheckBox>("autoStart"), Qt::LeftButton);
         },
         0},
        {"minute", [](EditTimerDialogTest& t) { t.type(t.dialog->minuteField(), "3"); }, 1},
        {"hour", [](EditTimerDialogTest& t) { t.type(t.dialog->hourField(), "4"); }, 1},
        {"second", [](EditTimerDialogTest& t) { t.type(t.dialog->secondField(), "9"); }, 1},
        {"running",
         [](EditTimerDialogTest& t) { QTest::mouseClick(t.dialog->runningBox(), Qt::LeftButton); },
         1},
        {"clear",
         [](EditTimerDialogTest& t) { QTest::mouseClick(t.dialog->clearButton(), Qt::LeftButton); },
         1},
    };
    // The timer is not put back between cases, so each dialog opens on what the previous OK
    // stored: 1:02:05 becomes 1:03:05, then 4:03:05, then 4:03:09. A new case must therefore
    // differ from the values left by those before it, and "clear" needs a time other than zero to
    // change anything. Only the mark is reset.
    for (const Case& c : cases) {
        flag() = 0;
        open();
        c.edit(*this);
        ok();
        EXPECT_EQ(flag(), c.flag) << c.what;
        dialog.reset();
        model->close();
        model.reset();
    }
}

// Clear works on the dialog's fields alone; the record changes with OK, so a cancel needs nothing
// put back.
TEST_F(EditTimerDialogTest, ClearThenCancelChangesNothing) {
    // Copied before open(), so a write made while merely opening the dialog would show up as well.
    const TimerRecord before = timer();
    open();
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->hourField()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->minuteField()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->secondField()->text(), QStringLiteral("0"));
    dialog->reject();
    EXPECT_EQ(timer(), before);
    EXPECT_EQ(flag(), 0);
}

// Clear covers the current value, which goes from 3725 to 0 and marks the timer. The reset value
// of 9000 seconds is not part of it.
TEST_F(EditTimerDialogTest, ClearOkStoresZeroKeepingTheResetValue) {
    open();
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    ok();
    EXPECT_EQ(timer().fixed.get(TimerRecord::currentValue), 0);
    EXPECT_EQ(timer().fixed.get(TimerRecord::resetValue), 2 * 3600 + 30 * 60);
    EXPECT_EQ(flag(), 1);
}

// Covers numbers above the range (60 minutes, 31001 hours), below it (-1), text that is no number,
// and an empty field. One bad field must hold back the whole OK, so nothing is stored in part.
TEST_F(EditTimerDialogTest, ARefusedNumberIsExplainedAndKeepsTheDialogAndTheTimer) {
    struct Case {
        NumberField* (EditTimerDialog::*field)() const;
        const char* text;
    };
    const Case cases[] = {
        {&EditTimerDialog::minuteField, "60"},      {&EditTimerDialog::secondField, "-1"},
        {&EditTimerDialog::hourField, "31001"},     {&EditTimerDialog::hourField, "abc"},
        {&EditTimerDialog::resetMinuteField, "99"}, {&EditTimerDialog::resetHourField, ""},
    };
    const TimerRecord before = timer();
    for (const Case& c : cases) {
        // Each pass expects exactly one message, so those of the pass before must go.
        ui.messages.clear();
        open();
        // The outer parentheses are needed because a call binds tighter than ->*, and get()
        // because unique_ptr has no ->* operator.
        NumberField* field = (dialog.get()->*c.field)();
        type(field, QString::fromLatin1(c.text));
        ok();
        EXPECT_TRUE(dialog->isVisible()) << c.text;
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_NE(ui.messages[0].text.find("Please enter"), std::string::npos) << c.text;
        // The focus goes to the field that was refused, so the user can correct it at once.
        EXPECT_TRUE(field->lineEdit()->hasFocus()) << c.text;
        EXPECT_EQ(timer(), before) << c.text;
        EXPECT_EQ(flag(), 0) << c.text;
        dialog.reset();
        model->close();
        model.reset();
    }
}

// A negative number typed into a field is refused, yet one already in the record must pass an OK
// that touched no time field. It has to come back as exactly -3725, without a message and without
// marking the timer.
TEST_F(EditTimerDialogTest, AValueTheUtilityStoredBelowZeroSurvivesAnUntouchedOk) {
    timer().fixed.set(TimerRecord::currentValue, -3725);
    open();
    ok();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(timer().fixed.get(TimerRecord::currentValue), -3725);
    EXPECT_EQ(flag(), 0);
}

// The form has one controller for the command shown, and the edit goes to the command of the tab
// that is current at that moment. Leaving Start and returning must neither lose its text nor carry
// it over into Stop.
TEST_F(EditTimerDialogTest, SwitchingTabsKeepsTheEditsOfEachCommand) {
    open(TimerEditing::StopTab);
    EXPECT_EQ(dialog->tabs()->currentIndex(), TimerEditing::StopTab);
    dialog->tabs()->setCurrentIndex(TimerEditing::StartTab);
    model->controller().commandTextEdited("edited.exe");
    dialog->tabs()->setCurrentIndex(TimerEditing::StopTab);
    dialog->tabs()->setCurrentIndex(TimerEditing::StartTab);
    ok();
    EXPECT_EQ(timer().commands[TimerRecord::Start].commandText, "edited.exe");
    EXPECT_EQ(timer().commands[TimerRecord::Stop].commandText, "stop.exe");
}

// Timer d, index 3, is the one with data: a name and a Reset command. The members are declared in
// the order they depend on each other, so the page is destroyed before the session and the session
// before the app.
class TimersTabTest : public ::testing::Test {
protected:
    TimersTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        // The session was built before this assignment but works on the same configuration object,
        // so a page created later shows these values.
        app.config() = Configuration::defaults();
        app.config().timers[3].fixed.set(TimerRecord::name, "Eggs");
        app.config().timers[3].commands[TimerRecord::Reset].commandText = "reset.exe";
    }

    // Builds a new page on every call and activates it, which loads the controls from the
    // configuration. Waiting until the window is exposed gives the list its layout, which
    // inColumn() and the simulated mouse clicks rely on.
    TimersTab& page() {
        page_ = std::make_unique<TimersTab>(session, false);
        page_->show();
        page_->onSetActive();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }
    // The centre of a cell in viewport coordinates, the form both mouseDClick on the viewport and
    // editSelected() take.
    QPoint inColumn(int row, int column) const {
        ReportListView* list = page_->timerList();
        return list->visualRect(list->model()->index(row, column)).center();
    }

    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    std::unique_ptr<TimersTab> page_;
};

TEST_F(TimersTabTest, ListsTheTwentySixTimersAndEditsOnlyWithASelection) {
    TimersTab& p = page();
    QAbstractItemModel* rows = p.timerList()->model();
    ASSERT_EQ(rows->rowCount(), 26);
    ASSERT_EQ(rows->columnCount(), 5);
    // The first column is the letter, a space and the name, so a timer without a name ends in the
    // space.
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("a "));
    EXPECT_EQ(rows->index(3, 0).data().toString(), QStringLiteral("d Eggs"));
    EXPECT_EQ(rows->index(25, 0).data().toString(), QStringLiteral("z "));
    EXPECT_EQ(rows->index(3, 1).data().toString(), QStringLiteral("000:00:00 "));
    EXPECT_EQ(rows->index(3, 4).data().toString(), QStringLiteral("reset.exe"));
    EXPECT_EQ(rows->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Reset"));
    EXPECT_FALSE(p.editButton()->isEnabled());
    EXPECT_FALSE(p.editSelected()); // nothing selected: no dialog
    p.timerList()->selectRow(3);
    EXPECT_EQ(p.selectedTimer(), 3);
    EXPECT_TRUE(p.editButton()->isEnabled());
    // Coming back to the tab clears the selection.
    p.onSetActive();
    EXPECT_EQ(p.selectedTimer(), -1);
    EXPECT_FALSE(p.editButton()->isEnabled());
}

TEST_F(TimersTabTest, HomeAndEndGoToTheFirstAndTheLastTimer) {
    TimersTab& p = page();
    ReportListView* list = p.timerList();
    // The keys are sent to the list itself, which needs the focus to act on them as it would for a
    // user.
    list->setFocus();
    list->selectRow(3);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(p.selectedTimer(), 25);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(p.selectedTimer(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(p.selectedTimer(), 1);
}

TEST_F(TimersTabTest, LogFileIsLoadedOnActivationAndStoredOnLeaving) {
    // Set before page(), because the box is loaded when the page is activated.
    app.config().alarm.set(AlarmInfo::timerLogFile, 1);
    TimersTab& p = page();
    EXPECT_TRUE(p.logFileBox()->isChecked());
    QTest::mouseClick(p.logFileBox(), Qt::LeftButton);
    // The click has changed the box but not yet the record; onKillActive() is what stores it.
    EXPECT_EQ(app.config().alarm.get(AlarmInfo::timerLogFile), 1);
    EXPECT_TRUE(p.onKillActive());
    EXPECT_EQ(app.config().alarm.get(AlarmInfo::timerLogFile), 0);
}

// Columns 2, 3 and 4 open the tab of their own command, and the name column falls back to Start.
TEST_F(TimersTabTest, ADoubleClickOpensTheTabOfItsColumnAndOkMarksTheTimer) {
    TimersTab& p = page();
    QWidget* viewport = p.timerList()->viewport();
    struct Case {
        int column;
        int tab;
    };
    for (const Case c : {Case{4, TimerEditing::ResetTab}, Case{3, TimerEditing::StopTab},
                         Case{2, TimerEditing::StartTab}, Case{0, TimerEditing::StartTab}}) {
        ModalDriver driver;
        // Stays at -1 if no dialog appeared, which matches none of the tabs and fails the check.
        int opened = -1;
        driver.onDialog<EditTimerDialog>([&](EditTimerDialog* d) {
            opened = d->tabs()->currentIndex();
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Edit timer d Eggs"));
            d->reject();
        });
        p.timerList()->selectRow(3);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, inColumn(3, c.column));
        EXPECT_EQ(opened, c.tab) << c.column;
    }
    EXPECT_EQ(app.config().timerChanges[3], 0); // cancelled

    // The click on the button returns once the dialog is closed, so the checks after it see the
    // result: 5 minutes are stored as 300 seconds, the row is refreshed and the selection is kept.
    ModalDriver driver;
    driver.onDialog<EditTimerDialog>([](EditTimerDialog* d) {
        d->minuteField()->lineEdit()->selectAll();
        QTest::keyClicks(d->minuteField()->lineEdit(), "5");
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(p.editButton(), Qt::LeftButton);
    EXPECT_EQ(app.config().timers[3].fixed.get(TimerRecord::currentValue), 300);
    EXPECT_EQ(app.config().timerChanges[3], 1);
    EXPECT_EQ(p.selectedTimer(), 3);
    EXPECT_EQ(p.timerList()->model()->index(3, 1).data().toString(), QStringLiteral("000:05:00 "));
}

// The point given to editSelected() picks a tab only if it lies in the selected row. Here row 3 is
// selected and the point is in row 5, so its Reset column must not count.
TEST_F(TimersTabTest, TheEditButtonWithThePointerOutsideTheRowOpensStart) {
    TimersTab& p = page();
    p.timerList()->selectRow(3);
    ModalDriver driver;
    int opened = -1;
    driver.onDialog<EditTimerDialog>([&](EditTimerDialog* d) {
        opened = d->tabs()->currentIndex();
        d->reject();
    });
    // The pointer over the Reset column of another row.
    p.editSelected(inColumn(5, 4));
    EXPECT_EQ(opened, TimerEditing::StartTab);
}

TEST_F(TimersTabTest, EnterOpensStartWhereverThePointerRests) {
    TimersTab& p = page();
    ReportListView* list = p.timerList();
    list->setFocus();
    list->selectRow(3);
    // The pointer happens to rest over the Reset column of the selected row.
    QCursor::setPos(list->viewport()->mapToGlobal(inColumn(3, 4)));
    // Makes sure the platform really moved the pointer; otherwise the test would pass without
    // having tried the case.
    ASSERT_EQ(list->viewport()->mapFromGlobal(QCursor::pos()), inColumn(3, 4));
    ModalDriver driver;
    int opened = -1;
    driver.onDialog<EditTimerDialog>([&](EditTimerDialog* d) {
        opened = d->tabs()->currentIndex();
        d->reject();
    });
    // A double click at this very spot would open the Reset tab, but Enter is a keyboard action
    // and must ignore the pointer.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, TimerEditing::StartTab);
}

} // namespace
} // namespace tarn
