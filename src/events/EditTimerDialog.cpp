#include "events/EditTimerDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/CommandAreaDialog.h"
#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

// Dialog units: the number fields.
constexpr int kNumberWidth = 40;

// The place of the flag word in the record. The FlagWord row and the seven check box rows share
// it, so they all work on the same word.
constexpr std::uint16_t kFlags = TimerRecord::flags.offset;

// A row for one check box, whose checked state stands for `bit` in the flag word. `control` has to
// equal the object name the constructor gives the box.
constexpr BindingRow flagRow(const char* control, std::uint32_t bit) {
    return {.control = control,
            .kind = BindingKind::Bits,
            .record = BoundRecord::Edited,
            .offset = kFlags,
            .bits = {.checked = {{{kFlags, bit}}}}};
}

constexpr BindingRow kTimerRows[] = {
    {.control = "name",
     .kind = BindingKind::Name,
     .record = BoundRecord::Edited,
     .offset = TimerRecord::name.offset,
     .maxLength = EditTimerForm::kMaxNameLength},
    // Only the seven boxes' bits survive a store.
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Edited,
     .offset = kFlags,
     .keep = 0},
    flagRow("running", TimerRecord::kRunning),
    flagRow("down", TimerRecord::kCountsDown),
    flagRow("autoStart", TimerRecord::kAutoStart),
    flagRow("autoSave", TimerRecord::kAutoSave),
    flagRow("log", TimerRecord::kLog),
    flagRow("dialUp", TimerRecord::kDialUp),
    flagRow("foreground", TimerRecord::kForegroundProgram),
};

// The letter after & in the caption becomes the shortcut that moves the focus to `buddy`.
QLabel* buddyLabel(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(buddy);
    return label;
}

// A time field: the arrows step within 0..`maximum`; a typed value is checked against the same
// range, widened to take the value the timer had, so that a value the utility stored (a count
// below zero, a long reset) is kept when the field is left alone.
NumberField* timeField(const char* name, int maximum, std::int32_t shown, QWidget* parent) {
    auto* field = new NumberField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setSpinRange(0, maximum);
    // The range is fixed from the first value and does not follow later changes. With a maximum of
    // 59, a shown -5 gives -5 to 59, a shown 75 gives 0 to 75, and a shown 20 leaves 0 to 59.
    field->setRule(NumberRule::between(std::min<std::int64_t>(0, shown),
                                       std::max<std::int64_t>(maximum, shown)));
    field->setValue(shown);
    return field;
}

// Gives 0 when the field's text yields no number. Both ends of the rule set in timeField are
// 32-bit values, so the cast loses nothing of a number within it.
std::int32_t valueOf(const NumberField* field) {
    const NumberCheck number = field->check();
    return number.value ? static_cast<std::int32_t>(*number.value) : 0;
}

} // namespace

EditTimerDialog::EditTimerDialog(EditTimerForm& model, Configuration& config, Platform* platform,
                                 QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, fromAnsi(model.title()));
    const DialogUnits units(font());
    const TimerEditing::Clock current = model.shownCurrent();
    const TimerEditing::Clock reset = model.shownReset();

    // Created in the order of the Tab key.
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(static_cast<int>(EditTimerForm::kMaxNameLength));
    running_ = new QCheckBox(QStringLiteral("R&unning"), this);
    running_->setObjectName(QStringLiteral("running"));
    auto* down = new QCheckBox(QStringLiteral("&Down"), this);
    down->setObjectName(QStringLiteral("down"));
    auto* autoStart = new QCheckBox(QStringLiteral("Auto start"), this);
    autoStart->setObjectName(QStringLiteral("autoStart"));
    auto* autoSave = new QCheckBox(QStringLiteral("Auto save"), this);
    autoSave->setObjectName(QStringLiteral("autoSave"));
    auto* log = new QCheckBox(QStringLiteral("Log"), this);
    log->setObjectName(QStringLiteral("log"));
    auto* dialUp = new QCheckBox(QStringLiteral("Run when dial-up of same name is active"), this);
    dialUp->setObjectName(QStringLiteral("dialUp"));
    auto* foreground =
        new QCheckBox(QStringLiteral("Run when program of same exe name is foreground"), this);
    foreground->setObjectName(QStringLiteral("foreground"));
    hour_ = timeField("hour", EditTimerForm::kMaxHours, current.hours, this);
    minute_ = timeField("minute", EditTimerForm::kMaxMinutes, current.minutes, this);
    second_ = timeField("second", EditTimerForm::kMaxSeconds, current.seconds, this);
    resetHour_ = timeField("resetHour", EditTimerForm::kMaxHours, reset.hours, this);
    resetMinute_ = timeField("resetMinute", EditTimerForm::kMaxMinutes, reset.minutes, this);
    tabs_ = commandTabs(QStringLiteral("commands"), EditTimerForm::kTabs, model.currentTab(), this);
    area_ = new CommandEntryWidget(model.controller(), this);
    ok_ = new QPushButton(tr("OK"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("help"));
    clear_ = new QPushButton(QStringLiteral("Clear"), this);
    clear_->setObjectName(QStringLiteral("clear"));
    ok_->setDefault(true);
    clear_->setAutoDefault(false);
    for (NumberField* field : {hour_, minute_, second_, resetHour_, resetMinute_}) {
        field->setFixedWidth(units.x(kNumberWidth));
    }

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(units.x(dlu::kGap));
    fields->setVerticalSpacing(units.y(dlu::kGap));
    fields->addWidget(buddyLabel("&Name:", name_, this), 0, 0);
    fields->addWidget(name_, 0, 1, 1, 5);
    fields->addWidget(running_, 1, 0);
    fields->addWidget(down, 1, 1);
    fields->addWidget(autoStart, 1, 2);
    fields->addWidget(autoSave, 1, 3);
    fields->addWidget(log, 1, 4);
    fields->addWidget(dialUp, 2, 0, 1, 6);
    fields->addWidget(foreground, 3, 0, 1, 6);
    fields->addWidget(buddyLabel("&Hour:", hour_->lineEdit(), this), 4, 0);
    fields->addWidget(hour_, 4, 1);
    fields->addWidget(buddyLabel("&Minute:", minute_->lineEdit(), this), 4, 2);
    fields->addWidget(minute_, 4, 3);
    fields->addWidget(buddyLabel("&Second:", second_->lineEdit(), this), 4, 4);
    fields->addWidget(second_, 4, 5);
    fields->addWidget(buddyLabel("&Reset Hour:", resetHour_->lineEdit(), this), 5, 0);
    fields->addWidget(resetHour_, 5, 1);
    fields->addWidget(buddyLabel("Rese&t Minute:", resetMinute_->lineEdit(), this), 5, 2);
    fields->addWidget(resetMinute_, 5, 3);
    fields->setColumnStretch(6, 1);

    QHBoxLayout* buttons = dialogButtons(units, {ok_, cancel_, help_, clear_});

    auto* layout = dialogLayout(this, units, dlu::kGap);
    layout->addLayout(fields);
    layout->addWidget(buddyLabel("&Commands", tabs_, this));
    layout->addWidget(tabs_);
    layout->addWidget(area_);
    layout->addSpacing(units.y(dlu::kGap));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    binding_ = std::make_unique<RecordBinding>(this, config, kTimerRows,
                                               std::span<std::uint8_t>(model.copy().fixed.bytes));
    binding_->load();
    area_->render();

    // A change of the current value or of the running state is reported to the utility.
    for (NumberField* field : {hour_, minute_, second_}) {
        connect(field->lineEdit(), &QLineEdit::textChanged, this,
                [this] { model_.currentValueEdited(); });
    }
    connect(running_, &QCheckBox::clicked, this, [this] { model_.currentValueEdited(); });
    connect(clear_, &QPushButton::clicked, this, [this] {
        for (NumberField* field : {second_, minute_, hour_}) {
            field->setValue(0);
        }
        model_.currentValueEdited();
    });
    switchCommandOnTab(tabs_, area_, [this](int tab) { model_.selectTab(tab); });
    connect(ok_, &QPushButton::clicked, this, &EditTimerDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, help_, [this] { model_.help(); });

    link_ = linkCommandArea(platform, this, area_);

    model_.finishInitialising();
    name_->setFocus();
}

// Defined here because the header only declares RecordBinding, and unique_ptr needs the whole type
// to delete it.
EditTimerDialog::~EditTimerDialog() = default;

bool EditTimerDialog::store() {
    UserInterface& ui = model_.area().ui();
    // Goes through the fields in Tab order and stops at the first refusal, so the user deals with
    // one field at a time.
    for (NumberField* field : {hour_, minute_, second_, resetHour_, resetMinute_}) {
        if (!field->validate(ui)) {
            return false;
        }
    }
    // Still before the first write: a refusal up to here leaves the record's name, flags, command
    // and times as they were.
    if (!binding_->validate(ui)) {
        return false;
    }
    binding_->write();
    model_.storeCommand();
    // The reset value has no seconds field, so only its hours and minutes are handed over.
    model_.storeTimes({valueOf(hour_), valueOf(minute_), valueOf(second_)}, valueOf(resetHour_),
                      valueOf(resetMinute_));
    // Has to stay last, when name, flags, command and times have all been stored.
    model_.commit();
    return true;
}

// Overrides the dialog's own accept, so a press of OK, by mouse or by Enter, cannot close the
// dialog without a successful store().
void EditTimerDialog::accept() {
    if (store()) {
        QDialog::accept();
    }
}

} // namespace tarn
