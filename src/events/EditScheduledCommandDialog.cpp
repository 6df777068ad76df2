#include "events/EditScheduledCommandDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/CommandAreaDialog.h"
#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "ui/AnsiText.h"
#include "ui/DatePicker.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"

namespace tarn {

namespace {

// Qt sizes a date edit for its first and last dates only; a long format with a longer day or
// month name ("Saturday December 19 2026") would be cut, so the picker takes the width of the
// widest date of a year: every month with each day of the week.
void fitPickerToLongestDate(QDateEdit* picker) {
    const QFontMetrics metrics(picker->font());
    const QString format = picker->displayFormat();
    const QLocale locale = picker->locale();
    const auto widthOf = [&](const QDate& date) {
        return metrics.horizontalAdvance(locale.toString(date, format) + u' ');
    };
    const int sizedFor = std::max(widthOf(picker->minimumDate()), widthOf(picker->maximumDate()));
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) {
            widest = std::max(widest, widthOf(QDate(2000, month, day)));
        }
    }
    if (widest > sizedFor) {
        picker->setMinimumWidth(picker->sizeHint().width() + widest - sizedFor);
    }
}

} // namespace

namespace {

// Dialog units.
constexpr int kNumberWidth = 34;
constexpr int kYearWidth = 40;

std::size_t slot(EditScheduledCommandForm::DatePart part) {
    return static_cast<std::size_t>(part);
}

std::size_t slot(EditScheduledCommandForm::Kind kind) {
    return static_cast<std::size_t>(kind);
}

QLabel* buddyLabel(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(buddy);
    return label;
}

NumberField* wrappingField(const char* name, int minimum, int maximum, int shown,
                           QWidget* parent) {
    auto* field = new NumberField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setSpinRange(minimum, maximum);
    field->setWrapping(true);
    field->setRule(NumberRule::between(minimum, maximum));
    field->setValue(shown);
    return field;
}

// The number a field holds, whether or not its range takes it.
std::optional<int> valueOf(const NumberField* field) {
    const NumberCheck number =
        checkNumber(field->text().toStdString(), NumberRule::anyInteger());
    return number.value ? std::optional<int>(static_cast<int>(*number.value)) : std::nullopt;
}

} // namespace

EditScheduledCommandDialog::EditScheduledCommandDialog(EditScheduledCommandForm& model, Platform* platform,
                                       QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, QString::fromLatin1(EditScheduledCommandForm::kTitle));
    const DialogUnits units(font());
    const CalendarTime shown = model.shownTime();
    const bool picker = model.usesPicker();

    // Created in the order of the Tab key.
    kinds_[slot(Kind::Startup)] = new QRadioButton(QStringLiteral("&Startup"), this);
    kinds_[slot(Kind::Startup)]->setObjectName(QStringLiteral("startup"));
    kinds_[slot(Kind::Idle)] = new QRadioButton(QStringLiteral("&Idle"), this);
    kinds_[slot(Kind::Idle)]->setObjectName(QStringLiteral("idle"));
    kinds_[slot(Kind::Dated)] = new QRadioButton(QStringLiteral("&Time/date"), this);
    kinds_[slot(Kind::Dated)]->setObjectName(QStringLiteral("dated"));

    const std::array<DatePart, 3> order = model.fieldOrder();
    const std::array<int, 3> shownParts = {shown.year, shown.month, shown.day};
    const std::array<const char*, 3> names = {"year", "month", "day"};
    for (std::size_t i = 0; i < 3; ++i) {
        const DatePart part = static_cast<DatePart>(i);
        fields_[i] = wrappingField(names[i], EditScheduledCommandForm::minimumOf(part),
                                   EditScheduledCommandForm::maximumOf(part), shownParts[i], this);
        fields_[i]->setFixedWidth(units.x(part == DatePart::Year ? kYearWidth : kNumberWidth));
    }
    if (picker) {
        picker_ = new DatePicker(this);
        picker_->setObjectName(QStringLiteral("datePicker"));
        picker_->setCalendarPopup(true);
        picker_->setMinimumDate(QDate(1601, 1, 1));
        picker_->setDisplayFormat(model.pickerInLongDate()
                                      ? QLocale().dateFormat(QLocale::LongFormat)
                                      : QString::fromLatin1(EditScheduledCommandForm::kPickerFormat));
        picker_->setDate(QDate(shown.year, shown.month, shown.day));
        fitPickerToLongestDate(picker_);
    }
    today_ = new QPushButton(QStringLiteral("T&oday"), this);
    today_->setObjectName(QStringLiteral("today"));
    dateLine_ = new QLabel(this);
    dateLine_->setObjectName(QStringLiteral("dateLine"));
    dateLine_->setMinimumWidth(units.x(70));
    hour_ = wrappingField("hour", 0, EditScheduledCommandForm::kMaxHour, shown.hour, this);
    minute_ = wrappingField("minute", 0, EditScheduledCommandForm::kMaxMinute, shown.minute, this);
    for (NumberField* field : {hour_, minute_}) {
        field->setFixedWidth(units.x(kNumberWidth));
    }
    now_ = new QPushButton(QStringLiteral("No&w"), this);
    now_->setObjectName(QStringLiteral("now"));
    pm_ = new QCheckBox(QStringLiteral("&PM"), this);
    pm_->setObjectName(QStringLiteral("pm"));
    interval_ = new QComboBox(this);
    interval_->setObjectName(QStringLiteral("interval"));
    makeTypedTextCombo(interval_);
    interval_->lineEdit()->setMaxLength(static_cast<int>(EditScheduledCommandForm::kMaxIntervalLength));
    for (const ScheduleEditing::NamedInterval& named : ScheduleEditing::kNamedIntervals) {
        interval_->addItem(QString::fromLatin1(named.text));
    }
    if (model.shownIntervalIndex() >= 0) {
        interval_->setCurrentIndex(model.shownIntervalIndex());
    } else {
        interval_->setCurrentIndex(-1);
        interval_->setEditText(fromAnsi(model.shownIntervalText()));
    }
    disable_ = new QCheckBox(QStringLiteral("&Disable"), this);
    disable_->setObjectName(QStringLiteral("disable"));
    disable_->setChecked(model.shownDisabled());
    area_ = new CommandEntryWidget(model.controller(), this);
    ok_ = new QPushButton(tr("OK"), this);
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("help"));
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);
    for (QPushButton* button : {today_, now_}) {
        button->setAutoDefault(false);
    }

    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(units.x(dlu::kGap * 2));
    for (QRadioButton* kind : kinds_) {
        kindRow->addWidget(kind);
    }
    kindRow->addStretch(1);

    // The date: the three fields under their labels, or the picker over the same place.
    auto* date = new QGridLayout;
    date->setHorizontalSpacing(units.x(dlu::kGap));
    date->setVerticalSpacing(units.y(1));
    pickerLabel_ = new QLabel(QStringLiteral("E&nter date with arrow keys or dropdown:"), this);
    pickerLabel_->setObjectName(QStringLiteral("pickerLabel"));
    date->addWidget(pickerLabel_, 0, 0, 1, 5);
    for (std::size_t i = 0; i < 3; ++i) {
        NumberField* field = fields_[slot(order[i])];
        fieldLabels_[i] = buddyLabel(EditScheduledCommandForm::labelOf(order[i]), field->lineEdit(), this);
        date->addWidget(fieldLabels_[i], 1, static_cast<int>(i));
        date->addWidget(field, 2, static_cast<int>(i));
    }
    if (picker_) {
        date->addWidget(picker_, 2, 0, 1, 3);
        pickerLabel_->setBuddy(picker_);
    }
    date->addWidget(today_, 2, 3);
    date->addWidget(dateLine_, 2, 4);
    date->setColumnStretch(5, 1);

    auto* time = new QHBoxLayout;
    time->setSpacing(units.x(dlu::kGap));
    time->addWidget(buddyLabel("Hou&r", hour_->lineEdit(), this));
    time->addWidget(hour_);
    time->addSpacing(units.x(dlu::kGap));
    time->addWidget(buddyLabel("Min&ute", minute_->lineEdit(), this));
    time->addWidget(minute_);
    time->addSpacing(units.x(dlu::kGap));
    time->addWidget(now_);
    time->addSpacing(units.x(dlu::kGap));
    time->addWidget(pm_);
    time->addStretch(1);

    auto* interval = new QGridLayout;
    interval->setHorizontalSpacing(units.x(dlu::kGap));
    interval->setVerticalSpacing(units.y(1));
    interval->addWidget(buddyLabel("Interv&al", interval_, this), 0, 0, 2, 1);
    interval->addWidget(new QLabel(QStringLiteral("Select time between alarms from list"), this),
                        0, 1);
    interval->addWidget(
        new QLabel(QStringLiteral("or type it as months:days:hours:minutes"), this), 1, 1);
    interval->addWidget(interval_, 2, 1);
    interval->addWidget(disable_, 2, 2);
    interval->setColumnStretch(3, 1);
    interval_->setMinimumWidth(units.x(110));

    QHBoxLayout* buttons = dialogButtons(units, {ok_, help_, cancel_});

    QVBoxLayout* layout = dialogLayout(this, units, dlu::kGap);
    layout->addLayout(kindRow);
    layout->addLayout(date);
    layout->addLayout(time);
    layout->addLayout(interval);
    layout->addWidget(area_);
    layout->addSpacing(units.y(dlu::kGap));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (picker_) {
        for (std::size_t i = 0; i < 3; ++i) {
            fields_[i]->hide();
            fields_[i]->setEnabled(false);
            fieldLabels_[i]->hide();
        }
        dateLine_->hide();
    } else {
        pickerLabel_->hide();
        // "PM" only adds to the picker's time.
        pm_->hide();
    }
    area_->render();

    const Kind kind = model.shownKind();
    kinds_[slot(kind)]->setChecked(true);
    if (!picker_ && kind == Kind::Dated) {
        checkDateFields();
    }
    model_.finishInitialising(kind);
    applyEnabling();

    for (const Kind k : {Kind::Startup, Kind::Idle, Kind::Dated}) {
        connect(kinds_[slot(k)], &QRadioButton::clicked, this, [this, k] { kindClicked(k); });
    }
    for (NumberField* field : fields_) {
        connect(field->lineEdit(), &QLineEdit::textChanged, this,
                &EditScheduledCommandDialog::dateFieldEdited);
    }
    connect(today_, &QPushButton::clicked, this, &EditScheduledCommandDialog::setToday);
    connect(now_, &QPushButton::clicked, this, [this] {
        const CalendarTime now = model_.now();
        hour_->setValue(now.hour);
        minute_->setValue(now.minute);
    });
    connect(ok_, &QPushButton::clicked, this, &EditScheduledCommandDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, help_, [this] { model_.help(); });

    link_ = linkCommandArea(platform, this, area_);
    kinds_[slot(kind)]->setFocus();
}

EditScheduledCommandDialog::~EditScheduledCommandDialog() = default;

QRadioButton* EditScheduledCommandDialog::kindButton(Kind kind) const {
    return kinds_[slot(kind)];
}

NumberField* EditScheduledCommandDialog::dateField(DatePart part) const {
    return fields_[slot(part)];
}

std::optional<int> EditScheduledCommandDialog::fieldValue(DatePart part) const {
    return valueOf(fields_[slot(part)]);
}

EditScheduledCommandDialog::Kind EditScheduledCommandDialog::checkedKind() const {
    for (const Kind k : {Kind::Startup, Kind::Idle}) {
        if (kinds_[slot(k)]->isChecked()) {
            return k;
        }
    }
    return Kind::Dated;
}

void EditScheduledCommandDialog::kindClicked(Kind kind) {
    if (model_.kindChosen(kind)) {
        setToday();
    } else if (kind != Kind::Dated) {
        dateLine_->clear();
    }
    applyEnabling();
}

void EditScheduledCommandDialog::dateFieldEdited() {
    // While the dialog fills its fields, the check that ends the filling decides.
    if (!model_.initialising() && !picker_) {
        checkDateFields();
        applyEnabling();
    }
}

void EditScheduledCommandDialog::checkDateFields() {
    const std::optional<int> year = fieldValue(DatePart::Year);
    const std::optional<int> month = fieldValue(DatePart::Month);
    const std::optional<int> day = fieldValue(DatePart::Day);
    model_.checkDate(year, month, day);
    dateLine_->setText(model_.dateValid()
                           ? QLocale().toString(QDate(*year, *month, *day),
                                                QString::fromLatin1(
                                                    EditScheduledCommandForm::kDateLineFormat))
                           : QString::fromLatin1(EditScheduledCommandForm::kInvalidDate));
}

void EditScheduledCommandDialog::setToday() {
    const CalendarTime now = model_.now();
    if (picker_) {
        picker_->setDate(QDate(now.year, now.month, now.day));
        return;
    }
    // One check once all three are set, not one per field on the way.
    for (NumberField* field : fields_) {
        field->lineEdit()->blockSignals(true);
    }
    fields_[slot(DatePart::Year)]->setValue(now.year);
    fields_[slot(DatePart::Month)]->setValue(now.month);
    fields_[slot(DatePart::Day)]->setValue(now.day);
    for (NumberField* field : fields_) {
        field->lineEdit()->blockSignals(false);
    }
    if (!model_.initialising()) {
        checkDateFields();
        applyEnabling();
    }
}

void EditScheduledCommandDialog::applyEnabling() {
    const EditScheduledCommandForm::Enabling enabling = model_.enabling();
    if (picker_) {
        picker_->setEnabled(enabling.dateControls);
    } else {
        for (NumberField* field : fields_) {
            field->setEnabled(enabling.dateControls);
        }
    }
    ok_->setEnabled(enabling.ok);
}

bool EditScheduledCommandDialog::store() {
    UserInterface& ui = model_.area().ui();
    const Kind kind = checkedKind();
    if (!hour_->validate(ui) || !minute_->validate(ui)) {
        return false;
    }
    EditScheduledCommandForm::Entered entered;
    entered.kind = kind;
    if (kind == Kind::Dated && !picker_) {
        for (const DatePart part : model_.fieldOrder()) {
            if (!fields_[slot(part)]->validate(ui)) {
                return false;
            }
        }
    }
    if (picker_) {
        const QDate date = picker_->date();
        entered.year = date.year();
        entered.month = date.month();
        entered.day = date.day();
    } else {
        entered.year = fieldValue(DatePart::Year).value_or(0);
        entered.month = fieldValue(DatePart::Month).value_or(0);
        entered.day = fieldValue(DatePart::Day).value_or(0);
    }
    entered.hour = valueOf(hour_).value_or(0);
    entered.minute = valueOf(minute_).value_or(0);
    entered.pm = pm_->isChecked();
    entered.interval = toAnsi(interval_->currentText());
    entered.disabled = disable_->isChecked();
    if (!model_.store(entered, ui)) {
        if (kind == Kind::Dated && picker_ && ScheduleEditing::kindOfYear(entered.year) != Kind::Dated) {
            picker_->setFocus(Qt::OtherFocusReason);
        } else {
            interval_->setFocus(Qt::OtherFocusReason);
            interval_->lineEdit()->selectAll();
        }
        return false;
    }
    return true;
}

void EditScheduledCommandDialog::accept() {
    if (store()) {
        QDialog::accept();
    }
}

} // namespace tarn
