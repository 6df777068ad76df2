/*
 * Drives the scheduled command dialog, the Scheduler tab, its setup dialog and the whole
 * configuration sheet with simulated key and mouse input, then checks both what the widgets show
 * and what reaches the records. The dialog tests open a form model and its dialog without an event
 * loop, while the tab and sheet tests run dialogs modally, so their steps are handed to a
 * ModalDriver before the click that opens the dialog. Records are stored latest first but listed
 * earliest first, so list rows and indexes into the schedules run in opposite directions. The
 * special kinds are coded in the year: 2098 marks an idle entry and 2099 a start-up entry.
 */
#include "CommandWidgetFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "app/ConfigApp.h"
#include "app/ConfigSheet.h"
#include "config/ConfigFile.h"
#include "config/ConfigWriter.h"
#include "events/EditScheduledCommandDialog.h"
#include "events/EditScheduledCommandForm.h"
#include "events/ScheduleEditing.h"
#include "events/SchedulerSetupDialog.h"
#include "events/SchedulerTab.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"
#include "ui/NumberField.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

using test::ModalDriver;
using Kind = ScheduleEditing::Kind;
using DatePart = EditScheduledCommandForm::DatePart;

// The time must be one that toFileTime can convert, because its result is dereferenced unchecked.
// An interval of 0, the default, is shown by the dialog as "once only/erase".
ScheduleRecord entryAt(const CalendarTime& time, const char* command = "notepad.exe",
                       std::uint32_t interval = 0) {
    ScheduleRecord record;
    record.setNextTime(*calendar::toFileTime(time));
    record.fixed.setUnsigned(ScheduleRecord::interval, interval);
    record.command.commandText = command;
    return record;
}

// Formats with the same locale and format constant as the form, so the expected text does not
// depend on the language of the machine running the tests.
QString dateLineOf(int year, int month, int day) {
    return QLocale().toString(QDate(year, month, day),
                              QString::fromLatin1(EditScheduledCommandForm::kDateLineFormat));
}

// Replaces the text through key events instead of setText, so the edit reports it as typed by the
// user. The Backspace on the selection empties the field even when the new text is empty, which
// one test relies on to blank the month. The keys go straight to the edit and do not give it the
// focus.
void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void retype(NumberField* field, const QString& text) {
    retype(field->lineEdit(), text);
}

// "Edit scheduled command" on an entry of 29 February 2024, 18:45, shown without its own
// event loop; the local clock says 15 March 2024, 09:41.
class EditScheduledCommandDialogTest : public test::CommandWidgetTest {
public:
    // Destroying the members alone would drop the model without calling its close(), so the dialog
    // is shut explicitly here.
    ~EditScheduledCommandDialogTest() override { closeDialog(); }

    // May be called repeatedly within a test; each call discards the previous dialog and starts
    // from a new model of the given record. The model is opened before the dialog is built on it,
    // and the dialog is made the active window so that the later hasFocus() checks can hold.
    void open(EditScheduledCommandForm::Settings settings, const ScheduleRecord& record) {
        closeDialog();
        model = std::make_unique<EditScheduledCommandForm>(record, settings, services, platform);
        model->open();
        dialog = std::make_unique<EditScheduledCommandDialog>(*model, &platform);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    // With datePicker 0 the date is shown as separate year, month and day fields, which is what
    // retype() needs.
    void openFields(int dateFormat = 0) {
        open({.dateFormat = dateFormat, .datePicker = 0}, entry);
    }
    // The dialog refers to the model, so it has to go first. Calling this with nothing open does
    // nothing.
    void closeDialog() {
        dialog.reset();
        if (model) {
            model->close();
            model.reset();
        }
    }
    // Returns whether the click closed the dialog. A disabled button also yields false, so tests
    // of a refusal check isEnabled() before calling this.
    bool ok() {
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        return !dialog->isVisible();
    }
    QString fieldText(DatePart part) { return dialog->dateField(part)->text(); }

    // The interval is 90 minutes on top of kTypedInterval, which the dialog shows as "0:0:1:30":
    // months, days, hours, minutes. Tests compare the model's copy with this record to show that
    // nothing was stored, so it must stay unchanged.
    ScheduleRecord entry =
        entryAt({2024, 2, 29, 18, 45, 0, 0}, "notepad.exe", ScheduleRecord::kTypedInterval + 90);
    CommandEntryServices services = qtServices();
    std::unique_ptr<EditScheduledCommandForm> model;
    std::unique_ptr<EditScheduledCommandDialog> dialog;
};

TEST_F(EditScheduledCommandDialogTest, DateFieldsFollowTheDateFormatAndOkStoresTheEntry) {
    // Date format 2 puts the day first. The labels are numbered by their position in the dialog,
    // whereas dateField() takes the part by meaning, hence the comparison of x positions below.
    openFields(2);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit scheduled command"));
    EXPECT_EQ(dialog->datePicker(), nullptr);
    EXPECT_FALSE(dialog->pickerLabel()->isVisible());
    EXPECT_FALSE(dialog->pmBox()->isVisible());
    EXPECT_EQ(dialog->dateFieldLabel(0)->text(), QStringLiteral("&dd"));
    EXPECT_EQ(dialog->dateFieldLabel(1)->text(), QStringLiteral("&mm"));
    EXPECT_EQ(dialog->dateFieldLabel(2)->text(), QStringLiteral("&yy"));
    EXPECT_LT(dialog->dateField(DatePart::Day)->x(), dialog->dateField(DatePart::Month)->x());
    EXPECT_LT(dialog->dateField(DatePart::Month)->x(), dialog->dateField(DatePart::Year)->x());
    EXPECT_EQ(fieldText(DatePart::Year), QStringLiteral("2024"));
    EXPECT_EQ(fieldText(DatePart::Month), QStringLiteral("2"));
    EXPECT_EQ(fieldText(DatePart::Day), QStringLiteral("29"));
    EXPECT_EQ(dialog->dateLine()->text(), dateLineOf(2024, 2, 29));
    EXPECT_EQ(dialog->hourField()->text(), QStringLiteral("18"));
    EXPECT_EQ(dialog->minuteField()->text(), QStringLiteral("45"));
    EXPECT_EQ(dialog->intervalField()->currentText(), QStringLiteral("0:0:1:30"));
    EXPECT_EQ(dialog->intervalField()->count(), 17);
    EXPECT_TRUE(dialog->kindButton(Kind::Dated)->isChecked());
    EXPECT_TRUE(dialog->okButton()->isEnabled());

    // The year and the minute are left alone, so the stored time has to combine typed and original
    // parts: 3 March and hour 7 with the old 2024 and 45.
    retype(dialog->dateField(DatePart::Day), QStringLiteral("3"));
    retype(dialog->dateField(DatePart::Month), QStringLiteral("3"));
    retype(dialog->hourField(), QStringLiteral("7"));
    // Months are kept apart from the minutes, from bit 24 upwards: "2:0:0:0" becomes
    // kTypedInterval + (2 << 24) with no minutes added.
    retype(dialog->intervalField()->lineEdit(), QStringLiteral("2:0:0:0"));
    QTest::mouseClick(dialog->disableBox(), Qt::LeftButton);
    // The command is changed through the model's controller, not by typing into a widget; OK must
    // store it together with the date fields.
    model->controller().commandTextEdited("calc.exe");
    ASSERT_TRUE(ok());
    EXPECT_EQ(ScheduleEditing::timeOf(model->copy()), (CalendarTime{2024, 3, 3, 7, 45, 0, 0}));
    EXPECT_EQ(model->copy().fixed.getUnsigned(ScheduleRecord::interval),
              ScheduleRecord::kTypedInterval + (2u << 24));
    EXPECT_EQ(model->copy().fixed.getUnsigned(ScheduleRecord::flags), ScheduleRecord::kDisabled);
    EXPECT_EQ(model->copy().command.commandText, "calc.exe");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditScheduledCommandDialogTest, AnImpossibleDateDisablesOkUntilItIsMended) {
    openFields();
    // 2024 is a leap year, so 29 February is valid and 30 February is not. The same day 30 becomes
    // valid again once the month is 3, without the day being retyped.
    retype(dialog->dateField(DatePart::Day), QStringLiteral("30"));
    EXPECT_EQ(dialog->dateLine()->text(), QStringLiteral("Invalid date"));
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    retype(dialog->dateField(DatePart::Month), QStringLiteral(""));
    EXPECT_EQ(dialog->dateLine()->text(), QStringLiteral("Invalid date"));
    retype(dialog->dateField(DatePart::Month), QStringLiteral("3"));
    EXPECT_EQ(dialog->dateLine()->text(), dateLineOf(2024, 3, 30));
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    // The day's arrow goes round from 31 to 1, the minute's from 59 to 0.
    retype(dialog->dateField(DatePart::Day), QStringLiteral("31"));
    // The wrap touches the day alone: from 31 March it leads to 1 March, not to 1 April.
    dialog->dateField(DatePart::Day)->stepBy(1);
    EXPECT_EQ(fieldText(DatePart::Day), QStringLiteral("1"));
    EXPECT_EQ(dialog->dateLine()->text(), dateLineOf(2024, 3, 1));
    retype(dialog->minuteField(), QStringLiteral("59"));
    QTest::keyClick(dialog->minuteField()->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(dialog->minuteField()->text(), QStringLiteral("0"));
    QTest::keyClick(dialog->minuteField()->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(dialog->minuteField()->text(), QStringLiteral("59"));
}

// Unlike an impossible date, which disables OK, these values leave OK enabled and are turned down
// only when it is clicked, with one message each.
TEST_F(EditScheduledCommandDialogTest, RefusalsAreExplainedAndKeepTheDialogOpen) {
    struct Case {
        const char* what;
        // A function rather than a pointer, because each case opens a new dialog and the field to
        // type into exists only from then on.
        std::function<QWidget*(EditScheduledCommandDialog*)> field;
        const char* text;
        std::string message;
    };
    // The year 1980 is below the range but a leap year, so 29 February exists in it and OK stays
    // enabled. In the interval cases, 11651 days make 16777440 minutes, which no longer fit in the
    // 24 bits below the months, while 11650 days make 16776000.
    const Case cases[] = {
        {"year",
         [](EditScheduledCommandDialog* d) { return d->dateField(DatePart::Year)->lineEdit(); },
         "1980", outOfRangeMessage(1990, 2030)},
        {"hour", [](EditScheduledCommandDialog* d) { return d->hourField()->lineEdit(); }, "24",
         outOfRangeMessage(0, 23)},
        {"minute", [](EditScheduledCommandDialog* d) { return d->minuteField()->lineEdit(); }, "x",
         kNotAnInteger},
        {"months", [](EditScheduledCommandDialog* d) { return d->intervalField()->lineEdit(); },
         "64:0:0:0", ScheduleEditing::kTooManyMonths},
        {"minutes", [](EditScheduledCommandDialog* d) { return d->intervalField()->lineEdit(); },
         "0:11651:0:0", ScheduleEditing::kTooManyMinutes},
        {"missing part",
         [](EditScheduledCommandDialog* d) { return d->intervalField()->lineEdit(); }, "1 : : 2",
         ScheduleEditing::kBadInterval},
    };
    for (const Case& c : cases) {
        // Messages pile up in the scripted interface, so they are cleared to make the count of one
        // below apply to this case alone.
        ui.messages.clear();
        openFields();
        // The cast holds because the field function of each case returns a lineEdit(); a new case
        // must do the same.
        auto* edit = static_cast<QLineEdit*>(c.field(dialog.get()));
        retype(edit, QString::fromLatin1(c.text));
        EXPECT_TRUE(dialog->okButton()->isEnabled()) << c.what;
        EXPECT_FALSE(ok()) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.what;
        // Since retype() does not focus the edit, this shows that the refusal leads the user to
        // the field at fault.
        EXPECT_TRUE(edit->hasFocus()) << c.what;
        // A refusal stores nothing at all, not even the other fields that were valid.
        EXPECT_EQ(model->copy(), entry) << c.what;
    }
}

TEST_F(EditScheduledCommandDialogTest, KindsTodayAndNow) {
    openFields();
    // An idle entry has no date, so the date fields are switched off and the date line is empty.
    // Hour and minute stay in use, as they hold the time to wait.
    QTest::mouseClick(dialog->kindButton(Kind::Idle), Qt::LeftButton);
    EXPECT_TRUE(dialog->dateLine()->text().isEmpty());
    EXPECT_FALSE(dialog->dateField(DatePart::Year)->isEnabled());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    // Back to a date: today's.
    QTest::mouseClick(dialog->kindButton(Kind::Dated), Qt::LeftButton);
    EXPECT_TRUE(dialog->dateField(DatePart::Year)->isEnabled());
    // The entry's own 29 February is not restored when the kind returns to a date; the date comes
    // from the local clock.
    EXPECT_EQ(fieldText(DatePart::Month), QStringLiteral("3"));
    EXPECT_EQ(fieldText(DatePart::Day), QStringLiteral("15"));
    EXPECT_EQ(dialog->dateLine()->text(), dateLineOf(2024, 3, 15));
    // Moves the day away from 15 so that the Today button has something to change.
    retype(dialog->dateField(DatePart::Day), QStringLiteral("1"));
    QTest::mouseClick(dialog->todayButton(), Qt::LeftButton);
    EXPECT_EQ(fieldText(DatePart::Day), QStringLiteral("15"));
    QTest::mouseClick(dialog->nowButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->hourField()->text(), QStringLiteral("9"));
    EXPECT_EQ(dialog->minuteField()->text(), QStringLiteral("41"));

    // An idle entry of no time waits one minute; it is kept for re-use.
    QTest::mouseClick(dialog->kindButton(Kind::Idle), Qt::LeftButton);
    retype(dialog->hourField(), QStringLiteral("0"));
    retype(dialog->minuteField(), QStringLiteral("0"));
    ASSERT_TRUE(ok());
    // The wait is stored as the time of day on 1 February 2098, so 0:00 turned into 0:01 is one
    // minute.
    EXPECT_EQ(ScheduleEditing::timeOf(model->copy()), (CalendarTime{2098, 2, 1, 0, 1, 0, 0}));
    // Switching to idle also replaces the interval: the 1:30 the entry was opened with is gone and
    // 11 is stored.
    EXPECT_EQ(model->copy().fixed.getUnsigned(ScheduleRecord::interval), 11u);

    // A start-up entry opens with its kind and OK usable.
    open({.datePicker = 0}, entryAt({2099, 2, 1, 0, 0, 0, 0}));
    // The kind is recognised from the stored year 2099, not from a separate field.
    EXPECT_TRUE(dialog->kindButton(Kind::Startup)->isChecked());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    EXPECT_FALSE(dialog->dateField(DatePart::Day)->isEnabled());
    EXPECT_TRUE(dialog->dateLine()->text().isEmpty());
}

TEST_F(EditScheduledCommandDialogTest, ThePickerTakesTheDateAndPmAddsTwelveHours) {
    // With the picker in use, the separate date fields and the date line are hidden and the PM box
    // appears.
    open({.datePicker = 1}, entry);
    QDateEdit* picker = dialog->datePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(dialog->pickerLabel()->isVisible());
    EXPECT_FALSE(dialog->dateField(DatePart::Year)->isVisible());
    EXPECT_FALSE(dialog->dateLine()->isVisible());
    EXPECT_TRUE(dialog->pmBox()->isVisible());
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("dddd MMMM dd yyyy"));
    EXPECT_EQ(picker->date(), QDate(2024, 2, 29));
    picker->setDate(QDate(2025, 1, 31));
    retype(dialog->hourField(), QStringLiteral("3"));
    // One click ticks the box, so it opens unticked even though the entry is at 18:45. The typed 3
    // then becomes 3 + 12 = 15, and the minute keeps its 45.
    QTest::mouseClick(dialog->pmBox(), Qt::LeftButton);
    ASSERT_TRUE(ok());
    EXPECT_EQ(ScheduleEditing::timeOf(model->copy()), (CalendarTime{2025, 1, 31, 15, 45, 0, 0}));

    // A date with longer names than the first and the last date (Monday January, Friday
    // December) fits too, with room for the drop-down button.
    const QFontMetrics metrics(picker->font());
    EXPECT_GT(picker->minimumWidth(),
              metrics.horizontalAdvance(QStringLiteral("Wednesday September 27 2000")));

    open({.datePicker = 2}, entry);
    // Setting 2 takes the long date format of the locale in place of the fixed one of setting 1.
    EXPECT_EQ(dialog->datePicker()->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
    QTest::mouseClick(dialog->kindButton(Kind::Startup), Qt::LeftButton);
    EXPECT_FALSE(dialog->datePicker()->isEnabled());
    QTest::mouseClick(dialog->kindButton(Kind::Dated), Qt::LeftButton);
    // As with the fields, leaving the date and coming back gives today's date instead of the one
    // the entry had.
    EXPECT_EQ(dialog->datePicker()->date(), QDate(2024, 3, 15));

    // Without a picker on the system the fields are used.
    open({.datePicker = 1, .pickerAvailable = false}, entry);
    // The missing picker outweighs the setting, which still asks for one.
    EXPECT_EQ(dialog->datePicker(), nullptr);
    EXPECT_TRUE(dialog->dateField(DatePart::Year)->isVisible());
}

TEST_F(EditScheduledCommandDialogTest, TheArrowKeysStepThePickerFromTheSectionItOpensIn) {
    // 3 January 2027 is a Sunday: the day of the week, where the focus lands, steps on into
    // the next week and back past the Monday.
    for (const int setting : {1, 2}) {
        // Both picker settings must step alike, although their formats differ.
        open({.datePicker = setting}, entryAt({2027, 1, 3, 8, 0, 0, 0}));
        QDateEdit* picker = dialog->datePicker();
        ASSERT_NE(picker, nullptr);
        picker->setFocus(Qt::ShortcutFocusReason);
        picker->setCurrentSectionIndex(0);
        // Just the format of setting 1 is known here. With setting 2 the locale decides which
        // section comes first, so its text is not checked.
        if (setting == 1) {
            ASSERT_EQ(picker->sectionText(picker->sectionAt(0)), QStringLiteral("Sunday"));
        }
        QTest::keyClick(picker, Qt::Key_Up);
        EXPECT_EQ(picker->date(), QDate(2027, 1, 4)) << setting;
        // The first Down returns to Sunday the 3rd and the second goes on to Saturday the 2nd, so
        // the steps cross the turn of the week in both directions.
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::keyClick(picker, Qt::Key_Down);
        EXPECT_EQ(picker->date(), QDate(2027, 1, 2)) << setting;
    }
    // The other sections step as before: the month keeps the day.
    open({.datePicker = 1}, entryAt({2027, 1, 3, 8, 0, 0, 0}));
    QDateEdit* picker = dialog->datePicker();
    picker->setFocus(Qt::ShortcutFocusReason);
    // Sections count from 0, so in "dddd MMMM dd yyyy" index 1 is the month: 3 January becomes 3
    // February.
    picker->setCurrentSectionIndex(1);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2027, 2, 3));
    ASSERT_TRUE(ok());
    EXPECT_EQ(ScheduleEditing::timeOf(model->copy()), (CalendarTime{2027, 2, 3, 8, 0, 0, 0}));
}

TEST_F(EditScheduledCommandDialogTest, APickedDateInTheYearsOfTheSpecialEntriesIsRefused) {
    // A date in 2098 or 2099 would be read back as an idle or a start-up entry.
    for (const int year : {2098, 2099}) {
        ui.messages.clear();
        open({.datePicker = 1}, entry);
        QDateEdit* picker = dialog->datePicker();
        // The picker itself accepts these years, so the check has to come when OK is clicked.
        picker->setDate(QDate(year, 6, 1));
        EXPECT_FALSE(ok()) << year;
        ASSERT_EQ(ui.messages.size(), 1u) << year;
        EXPECT_EQ(ui.messages[0].text, EditScheduledCommandForm::kSpecialYear) << year;
        // The picker gets the focus back, as a refused text field does.
        EXPECT_TRUE(picker->hasFocus()) << year;
        EXPECT_EQ(model->copy(), entry) << year;
    }
    open({.datePicker = 1}, entry);
    // 2100 is just past the special years, and the picker accepts it although a typed year has to
    // lie between 1990 and 2030.
    dialog->datePicker()->setDate(QDate(2100, 6, 1));
    ASSERT_TRUE(ok());
    EXPECT_EQ(ScheduleEditing::kindOf(model->copy()), Kind::Dated);
    EXPECT_EQ(ScheduleEditing::timeOf(model->copy()).year, 2100);
}

TEST_F(EditScheduledCommandDialogTest, CancelLeavesTheCopyAloneAndHelpOpensTheTopic) {
    openFields();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("help")), Qt::LeftButton);
    // F1 is pressed inside a field, so the key has to find its way from the field to the dialog
    // and open the same topic as the button.
    QTest::keyClick(dialog->hourField()->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(ui.helpTopics, (std::vector<int>{125, 125}));
    retype(dialog->hourField(), QStringLiteral("3"));
    // The hour typed above stays in the dialog: it is not written to the copy unless OK is
    // accepted.
    dialog->reject();
    EXPECT_EQ(model->copy(), entry);

    Configuration config = Configuration::defaults();
    SchedulerSetupDialog setup(config, ui);
    QTest::mouseClick(setup.findChild<QPushButton*>(QStringLiteral("help")), Qt::LeftButton);
    // The list still holds the two topics opened before, so just the last one belongs to the setup
    // dialog.
    EXPECT_EQ(ui.helpTopics.back(), 121);
}

// The Scheduler tab on a configuration with three entries.
class SchedulerTabTest : public ::testing::Test {
protected:
    SchedulerTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.config() = Configuration::defaults();
        // The edit dialogs opened from the tab then show separate date fields, which the tests
        // type into.
        app.config().alarm.set(AlarmInfo::useDatePicker, 0);
        for (const ScheduleRecord& r : {entryAt({2099, 2, 1, 0, 0, 0, 0}, "startup.exe", 11),
                                        entryAt({2098, 2, 1, 1, 30, 0, 0}, "idle.exe", 11),
                                        entryAt({2024, 5, 1, 8, 0, 0, 0}, "may.exe")}) {
            // Keeps the vector latest first: startup.exe at 0, idle.exe at 1, may.exe at 2. The
            // list shows it reversed, so with n entries, row r is the record at n - 1 - r.
            ScheduleEditing::insertOrdered(app.config().schedules, r);
        }
    }

    // Builds a new tab and activates it by hand, since no sheet is there to do it. The reference
    // is valid until the next call. Tests that fill the configuration themselves do so before
    // calling this.
    SchedulerTab& page() {
        page_ = std::make_unique<SchedulerTab>(session, false);
        page_->show();
        page_->onSetActive();
        // Mouse events and row positions need a window that is laid out and on screen. EXPECT is
        // used because the ASSERT macros cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }
    // Reads what the list displays, not the records. It needs page() to have been called, as page_
    // is null until then, and so do commands() and rowCentre().
    QString cell(int row, int column) const {
        return page_->scheduleList()->model()->index(row, column).data().toString();
    }
    QStringList commands() const {
        QStringList out;
        for (int row = 0; row < page_->scheduleList()->model()->rowCount(); ++row) {
            out << cell(row, ScheduleEditing::CommandColumn);
        }
        return out;
    }
    // Gives the commands in stored order, which is the reverse of what commands() returns.
    std::vector<std::string> storedCommands() {
        std::vector<std::string> out;
        for (const ScheduleRecord& r : app.config().schedules) {
            out.push_back(r.command.commandText.str());
        }
        return out;
    }
    // The point is in viewport coordinates, so mouse events using it must be sent to the viewport
    // and not to the list.
    QPoint rowCentre(int row) const {
        ReportListView* list = page_->scheduleList();
        return list->visualRect(list->model()->index(row, 1)).center();
    }

    // The order of these members matters: the app is built from the platform and the interface,
    // the session from the app and the page from the session. They are destroyed in reverse, so
    // the page goes first.
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    std::unique_ptr<SchedulerTab> page_;
};

TEST_F(SchedulerTabTest, ListsTheEntriesEarliestFirstWithTheSpecialOnesBelow) {
    SchedulerTab& p = page();
    QAbstractItemModel* rows = p.scheduleList()->model();
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Next"));
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Command"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("24/05/01 08:00"));
    // The time of day of the 2098 record is shown as the idle time, and its day and month are not
    // shown.
    EXPECT_EQ(cell(1, 0), QStringLiteral("Idle 01:30"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("Startup"));
    EXPECT_EQ(commands(), (QStringList{"may.exe", "idle.exe", "startup.exe"}));
    const int room = p.scheduleList()->columnWidth(0) + p.scheduleList()->columnWidth(1);
    // The first column takes 36 percent of the width; the tolerance of one pixel allows for
    // rounding.
    EXPECT_NEAR(p.scheduleList()->columnWidth(0), room * 0.36, 1);
    EXPECT_TRUE(p.newButton()->isEnabled());
    // Nothing is selected at first. Edit and Delete need a row, New does not.
    EXPECT_FALSE(p.editButton()->isEnabled());
    EXPECT_FALSE(p.deleteButton()->isEnabled());
    p.scheduleList()->selectRow(1);
    EXPECT_TRUE(p.editButton()->isEnabled());
    EXPECT_TRUE(p.deleteButton()->isEnabled());
}

TEST_F(SchedulerTabTest, NewConfirmedGoesInItsPlaceAndCancelledLeavesNothing) {
    SchedulerTab& p = page();
    ModalDriver driver;
    // Has to be registered before the button is clicked, because the click does not return until
    // the dialog is closed. The checks inside it therefore see the tab while the dialog is still
    // open.
    driver.onDialog<EditScheduledCommandDialog>([&](EditScheduledCommandDialog* d) {
        // Now, as the local clock says, once only, the empty command.
        EXPECT_EQ(d->dateField(DatePart::Year)->text(), QStringLiteral("2024"));
        EXPECT_EQ(d->dateField(DatePart::Day)->text(), QStringLiteral("15"));
        EXPECT_EQ(d->hourField()->text(), QStringLiteral("9"));
        EXPECT_EQ(d->intervalField()->currentText(), QStringLiteral("once only/erase"));
        // The new record is already in the list while its dialog is open, with "(none)" for the
        // empty command. Its time of 15 March puts it above the entry of 1 May.
        EXPECT_EQ(commands(), (QStringList{"(none)", "may.exe", "idle.exe", "startup.exe"}));
        EXPECT_EQ(p.selectedRow(), 0);
        d->model().controller().commandTextEdited("new.exe");
        // 15 June is later than 1 May, so on OK the entry has to move from row 0 to row 1 and the
        // selection has to follow it.
        retype(d->dateField(DatePart::Month), QStringLiteral("6"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(p.newButton(), Qt::LeftButton);
    EXPECT_EQ(commands(), (QStringList{"may.exe", "new.exe", "idle.exe", "startup.exe"}));
    EXPECT_EQ(p.selectedRow(), 1);
    // Four records are stored latest first, so row 1 of the list is index 4 - 1 - 1 = 2.
    const ScheduleRecord& added = app.config().schedules[2];
    EXPECT_EQ(ScheduleEditing::timeOf(added), (CalendarTime{2024, 6, 15, 9, 41, 0, 0}));
    EXPECT_EQ(added.fixed.getUnsigned(ScheduleRecord::interval), 0u);

    const Configuration before = app.config();
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) { d->reject(); });
    QTest::mouseClick(p.newButton(), Qt::LeftButton);
    // Comparing the whole configuration shows that the provisional record is gone and that nothing
    // else changed with it.
    EXPECT_EQ(app.config(), before);
    EXPECT_EQ(commands(), (QStringList{"may.exe", "new.exe", "idle.exe", "startup.exe"}));
}

TEST_F(SchedulerTabTest, EditPutsTheEntryInItsNewPlaceAndCancelKeepsIt) {
    SchedulerTab& p = page();
    ModalDriver driver;
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) {
        EXPECT_EQ(d->model().copy().command.commandText, "may.exe");
        retype(d->dateField(DatePart::Year), QStringLiteral("2030"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    // A double click opens the same dialog as the Edit button, here on may.exe in row 0.
    QTest::mouseDClick(p.scheduleList()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    // Six years later, still before the idle and start-up entries.
    EXPECT_EQ(commands(), (QStringList{"may.exe", "idle.exe", "startup.exe"}));
    EXPECT_EQ(ScheduleEditing::timeOf(app.config().schedules[2]).year, 2030);
    EXPECT_EQ(p.selectedRow(), 0);

    // Made a start-up entry, it goes below the other start-up entry (inserted later).
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) {
        QTest::mouseClick(d->kindButton(Kind::Startup), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    // No row is picked first: the button works on the selection that the previous edit left on the
    // moved entry.
    QTest::mouseClick(p.editButton(), Qt::LeftButton);
    EXPECT_EQ(commands(), (QStringList{"idle.exe", "startup.exe", "may.exe"}));
    EXPECT_EQ(p.selectedRow(), 2);
    EXPECT_EQ(cell(2, 0), QStringLiteral("Startup"));

    const Configuration before = app.config();
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) {
        QTest::mouseClick(d->kindButton(Kind::Idle), Qt::LeftButton);
        d->reject();
    });
    // Return in the list edits the selected row, which is now row 2. The kind changed before the
    // cancel must not reach the configuration.
    QTest::keyClick(p.scheduleList(), Qt::Key_Return);
    EXPECT_EQ(app.config(), before);
}

TEST_F(SchedulerTabTest, DeleteSelectsTheRowThatTookItsPlace) {
    SchedulerTab& p = page();
    p.scheduleList()->selectRow(1);
    QTest::mouseClick(p.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(commands(), (QStringList{"may.exe", "startup.exe"}));
    // startup.exe has moved up from row 2 to row 1, so the selected row number stays the same
    // while the entry differs.
    EXPECT_EQ(p.selectedRow(), 1);
    EXPECT_EQ(storedCommands(), (std::vector<std::string>{"startup.exe", "may.exe"}));
    // The last row: the new last row.
    QTest::keyClick(p.scheduleList(), Qt::Key_Delete);
    EXPECT_EQ(commands(), (QStringList{"may.exe"}));
    EXPECT_EQ(p.selectedRow(), 0);
    QTest::keyClick(p.scheduleList(), Qt::Key_Delete);
    // With no rows left there is no selection, which selectedRow() reports as -1.
    EXPECT_EQ(p.selectedRow(), -1);
    EXPECT_TRUE(app.config().schedules.empty());
    EXPECT_FALSE(p.deleteButton()->isEnabled());
    QTest::keyClick(p.scheduleList(), Qt::Key_Delete); // nothing left: nothing happens
}

TEST_F(SchedulerTabTest, TheContextMenuOffersAddEditAndDelete) {
    SchedulerTab& p = page();
    ModalDriver driver;
    QStringList entries;
    // The driver recognises the menu by its "Add new" entry. The texts are collected before one is
    // chosen, with separators noted as "-".
    driver.onMenuWith(QStringLiteral("Add new"), [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        ModalDriver::choose(menu, QStringLiteral("Delete"));
    });
    // No row was selected beforehand, so the menu has to act on the row under the pointer: Delete
    // removes startup.exe in row 2.
    QContextMenuEvent event(QContextMenuEvent::Mouse, rowCentre(2),
                            p.scheduleList()->viewport()->mapToGlobal(rowCentre(2)));
    QApplication::sendEvent(p.scheduleList()->viewport(), &event);
    EXPECT_EQ(entries, (QStringList{"Add new", "Edit", "-", "Delete"}));
    EXPECT_EQ(commands(), (QStringList{"may.exe", "idle.exe"}));
}

TEST_F(SchedulerTabTest, NewIsRefusedAtTheMostEntries) {
    while (app.config().schedules.size() < Configuration::kMaxEditableRecords) {
        // Appending without insertOrdered keeps the stored order, because 1 January 2024 is
        // earlier than the other entries and the earliest belong at the end.
        app.config().schedules.push_back(entryAt({2024, 1, 1, 0, 0, 0, 0}));
    }
    SchedulerTab& p = page();
    EXPECT_FALSE(p.newButton()->isEnabled());
    // Called directly, as a click on the disabled button would not get this far. The limit is thus
    // checked in the method as well as on the button.
    EXPECT_FALSE(p.newEntry()); // no dialog, no record
    EXPECT_EQ(app.config().schedules.size(), Configuration::kMaxEditableRecords);
}

TEST_F(SchedulerTabTest, SetupChangesTheDateFormatOfTheList) {
    SchedulerTab& p = page();
    p.scheduleList()->selectRow(0);
    ModalDriver driver;
    driver.onDialog<SchedulerSetupDialog>([](SchedulerSetupDialog* d) {
        // Format 2 is day, month, year, so 1 May 2024 changes from "24/05/01" to "01/05/24". The
        // selection has to survive the refresh of the list.
        d->findChild<QComboBox*>(QStringLiteral("dateFormat"))->setCurrentIndex(2);
        d->accept();
    });
    QTest::mouseClick(p.setupButton(), Qt::LeftButton);
    EXPECT_EQ(app.config().global.get(GlobalSettings::alarmDateFormat), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("01/05/24 08:00"));
    EXPECT_EQ(p.selectedRow(), 0);
}

TEST(SchedulerSetupDialogTest, LoadsAndStoresEverySettingAndCancelStoresNothing) {
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    Configuration config = Configuration::defaults();
    // The three-state boxes map 0 to unchecked, 1 to checked and 2 to partially checked.
    config.alarm.set(AlarmInfo::captionIsMessage, 2);
    config.alarm.set(AlarmInfo::useDatePicker, 2);
    config.alarm.set(AlarmInfo::keepAlarmLog, 1);
    config.alarm.set(AlarmInfo::messagePosition, 9); // beyond the list: its last entry
    // Below the list, so the first entry is shown, "yy/mm/dd".
    config.global.set(GlobalSettings::alarmDateFormat, -3);
    config.alarm.set(AlarmInfo::chimeInterval, 15);
    config.alarm.set(AlarmInfo::resourceWarning, 7); // not offered: "0 (none)"
    {
        // The block ends the first dialog before a second one is opened on the same configuration.
        const Configuration before = config;
        SchedulerSetupDialog dialog(config, ui);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scheduler setup"));
        auto* caption = dialog.findChild<QCheckBox*>(QStringLiteral("captionIsMessage"));
        EXPECT_EQ(caption->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("datePicker"))->checkState(),
                  Qt::PartiallyChecked);
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("keepLog"))->isChecked());
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("onTop"))->isTristate());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("ringMissed"))->isTristate());
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("position"))->currentText(),
                  QStringLiteral("Lower left"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("dateFormat"))->currentText(),
                  QStringLiteral("yy/mm/dd"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("chimeInterval"))->currentText(),
                  QStringLiteral("15"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("resourceWarning"))->currentText(),
                  QStringLiteral("0 (none)"));
        QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("ringMissed")),
                          Qt::LeftButton);
        dialog.reject();
        EXPECT_EQ(config, before);
    }
    SchedulerSetupDialog dialog(config, ui);
    // The box starts unticked again because the click in the cancelled dialog was not kept, so a
    // single click leads to 1.
    QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("ringMissed")), Qt::LeftButton);
    dialog.findChild<QCheckBox*>(QStringLiteral("captionIsMessage"))->setCheckState(Qt::Checked);
    dialog.findChild<QComboBox*>(QStringLiteral("chimeInterval"))->setCurrentIndex(0);
    dialog.findChild<QComboBox*>(QStringLiteral("resourceWarning"))->setCurrentIndex(8);
    dialog.accept();
    EXPECT_EQ(config.alarm.get(AlarmInfo::ringMissedAlarms), 1);
    EXPECT_EQ(config.alarm.get(AlarmInfo::captionIsMessage), 1);
    // This box was not touched, so its third state must come back as 2 and not be flattened to 1.
    EXPECT_EQ(config.alarm.get(AlarmInfo::useDatePicker), 2);
    // Values outside the lists are replaced on OK even if the user leaves them alone: position 9
    // becomes 4, the last index, and date format -3 becomes 0.
    EXPECT_EQ(config.alarm.get(AlarmInfo::messagePosition), 4);
    EXPECT_EQ(config.global.get(GlobalSettings::alarmDateFormat), 0);
    EXPECT_EQ(config.alarm.get(AlarmInfo::chimeInterval), 0);
    // The number behind the choice is stored, not its index: index 8 stands for 50.
    EXPECT_EQ(config.alarm.get(AlarmInfo::resourceWarning), 50);
    EXPECT_TRUE(ui.messages.empty());
}

// Each change of the tab is one step that undo takes back and redo brings again.
TEST_F(SchedulerTabTest, EachChangeIsAStepOfTheSheetsUndo) {
    // Compares configurations in their serialized form, so a step that restores everything but one
    // saved setting is noticed.
    auto bytes = [this] {
        std::string out;
        EXPECT_TRUE(serializeConfiguration(app.config(), out));
        return out;
    };
    ConfigSheet sheet(session, QStringLiteral("caption"), ConfigSheet::Scheduler, false);
    // This tab belongs to the sheet, and the fixture's page_ stays null here. The helpers that
    // read page_ cannot be used, so the test goes through p.
    auto& p = *static_cast<SchedulerTab*>(sheet.page(ConfigSheet::Scheduler));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // Holds one element more than actions: states[0] is the start and states[i] the result of the
    // i-th change.
    std::vector<std::string> states{bytes()};
    std::vector<QString> actions;
    // To be called right after each change. It checks that the undo text names the change and
    // records the new state.
    auto took = [&](const char* action) {
        EXPECT_EQ(sheet.undoAction()->text(), QStringLiteral("Undo %1").arg(QLatin1String(action)));
        states.push_back(bytes());
        actions.push_back(QString::fromLatin1(action));
    };
    ModalDriver driver;
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) {
        d->model().controller().commandTextEdited("new.exe");
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(p.newButton(), Qt::LeftButton);
    took("New scheduled command");
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) {
        QTest::mouseClick(d->kindButton(Kind::Idle), Qt::LeftButton);
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(p.editButton(), Qt::LeftButton);
    took("Edit scheduled command");
    // A cancelled New leaves nothing to undo.
    driver.onDialog<EditScheduledCommandDialog>([](EditScheduledCommandDialog* d) { d->reject(); });
    QTest::mouseClick(p.newButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.undoAction()->text(), QStringLiteral("Undo Edit scheduled command"));
    // Row 0 is the May entry again, since the new one has become an idle entry and moved below it.
    p.scheduleList()->selectRow(0);
    QTest::mouseClick(p.deleteButton(), Qt::LeftButton);
    took("Delete scheduled command");
    driver.onDialog<SchedulerSetupDialog>([](SchedulerSetupDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("dateFormat"))->setCurrentIndex(3);
        d->accept();
    });
    QTest::mouseClick(p.setupButton(), Qt::LeftButton);
    took("Scheduler setup");

    // Undo runs backwards: with four changes the first one must give states[3] and the last one
    // states[0].
    for (std::size_t i = actions.size(); i > 0; --i) {
        sheet.undoAction()->trigger();
        EXPECT_EQ(bytes(), states[i - 1]) << "undo of " << actions[i - 1].toStdString();
        // The tab shows the records as they are again.
        EXPECT_EQ(p.scheduleList()->model()->rowCount(),
                  static_cast<int>(app.config().schedules.size()));
    }
    auto firstNext = [&p] { return p.scheduleList()->model()->index(0, 0).data().toString(); };
    // The text proves two undone changes at once: the deleted entry is back, and so is the
    // year-first date format.
    EXPECT_EQ(firstNext(), QStringLiteral("24/05/01 08:00"));
    for (std::size_t i = 1; i <= actions.size(); ++i) {
        sheet.redoAction()->trigger();
        EXPECT_EQ(bytes(), states[i]) << "redo of " << actions[i - 1].toStdString();
    }
    // The May entry was deleted again.
    EXPECT_EQ(firstNext(), QStringLiteral("Idle 01:30"));
}

// Opened for a reminder: the sheet starts a "*Message" entry at once and closes after it.
class ReminderTest : public ::testing::Test {
protected:
    // The file names are assigned as a whole first, because that would overwrite the page and the
    // reminder flag set after it. The saved file is read back as bytes for the cancel test, and a
    // main window is registered so that there is one to notify.
    ReminderTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.values() = deriveFileNames(dir.file("home.tcf"), "tarnconf", PathStyle::Posix);
        app.values().initialPage = ConfigSheet::Scheduler;
        app.values().reminderMode = true;
        app.config() = Configuration::defaults();
        app.config().alarm.set(AlarmInfo::useDatePicker, 0);
        EXPECT_TRUE(saveConfigurationFile(app.values().configPath, app.config()));
        original = *readWholeFile(app.values().configPath);
        mainWindow = platform.addWindow(kMainWindowClass, app.values().mainWindowTitle);
    }

    // The step is registered before exec(), as the sheet opens the dialog by itself from within
    // that call. exec() then returns without further input, because the sheet closes once the
    // dialog has ended.
    int runSheet(std::function<void(EditScheduledCommandDialog*)> step) {
        ConfigSheet sheet(session, QStringLiteral("caption"), app.values().initialPage, false);
        ModalDriver driver;
        driver.onDialog<EditScheduledCommandDialog>(std::move(step));
        return sheet.exec();
    }
    // Looks for message 1420 among all that were sent, whichever window they went to.
    bool reloadSent() const {
        return std::any_of(platform.sent.begin(), platform.sent.end(),
                           [](const FakePlatform::Message& m) { return m.message == 1420; });
    }

    // Declared first so that the directory with the configuration file is removed after everything
    // that uses it.
    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    ConfigSession session;
    std::string original;
    WindowHandle mainWindow = kNoWindow;
};

TEST_F(ReminderTest, OkSavesTheReminderAndClosesTheSheet) {
    const int result = runSheet([](EditScheduledCommandDialog* d) {
        EXPECT_EQ(d->model().copy().command.commandText, "*Message");
        // The message has its own field in the command area, found by its control id; the typed
        // text is joined to "*Message" with a space when the command is stored.
        QWidget* message = d->area()->widget(ControlId::MessageTextField);
        ASSERT_TRUE(message->isVisible());
        message->setFocus();
        QTest::keyClicks(message, QStringLiteral("Call Anna"));
        retype(d->hourField(), QStringLiteral("16"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The mode is cleared after one reminder, whether it was confirmed or cancelled.
    EXPECT_FALSE(app.values().reminderMode);
    EXPECT_TRUE(reloadSent());
    // Read from disk instead of from app.config(), to show that the sheet really saved. The
    // defaults hold no entries, so the reminder is the only one.
    Configuration saved;
    ASSERT_EQ(loadConfigurationFile(app.values().configPath, saved).status, ReadResult::Status::Ok);
    ASSERT_EQ(saved.schedules.size(), 1u);
    EXPECT_EQ(ScheduleEditing::commandText(saved.schedules[0]), "*Message Call Anna");
    // Just the hour was typed; the date and the 41 minutes come from the local clock.
    EXPECT_EQ(ScheduleEditing::timeOf(saved.schedules[0]),
              (CalendarTime{2024, 3, 15, 16, 41, 0, 0}));
}

TEST_F(ReminderTest, CancelClosesTheSheetWithoutSavingOrNotifying) {
    const int result = runSheet([](EditScheduledCommandDialog* d) {
        QTest::keyClicks(d->area()->widget(ControlId::MessageTextField), QStringLiteral("x"));
        d->reject();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(app.values().reminderMode);
    EXPECT_FALSE(reloadSent());
    // The file must be the same byte for byte, so even rewriting it with equivalent contents but
    // different bytes would fail.
    EXPECT_EQ(readWholeFile(app.values().configPath), original);
    // The provisional entry has to leave the configuration in memory too, not merely stay out of
    // the file.
    EXPECT_TRUE(app.config().schedules.empty());
}

} // namespace
} // namespace tarn
