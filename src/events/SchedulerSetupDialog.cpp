#include "events/SchedulerSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "shared/UserInterface.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr BindingRow alarmBox(const char* control, WordField field, bool threeState = false) {
    return {.control = control,
            .kind = threeState ? BindingKind::ThreeState : BindingKind::Check,
            .record = BoundRecord::Alarm,
            .offset = field.offset};
}

constexpr BindingRow kSetupRows[] = {
    alarmBox("ringMissed", AlarmInfo::ringMissedAlarms),
    alarmBox("captionIsMessage", AlarmInfo::captionIsMessage, true),
    alarmBox("stopSaver", AlarmInfo::stopSaverOnAlarm),
    alarmBox("chimeDuringSaver", AlarmInfo::chimeDuringSaver),
    alarmBox("onTop", AlarmInfo::messagesOnTop, true),
    alarmBox("soundForMessage", AlarmInfo::soundForMessage),
    alarmBox("soundForCommand", AlarmInfo::soundForCommand),
    alarmBox("keepLog", AlarmInfo::keepAlarmLog),
    alarmBox("ignoreEsc", AlarmInfo::ignoreEscOnMessages),
    alarmBox("datePicker", AlarmInfo::useDatePicker, true),
    {.control = "dateFormat",
     .kind = BindingKind::Choice,
     .record = BoundRecord::Global,
     .offset = GlobalSettings::alarmDateFormat.offset,
     .clamp = true},
    {.control = "position",
     .kind = BindingKind::Choice,
     .record = BoundRecord::Alarm,
     .offset = AlarmInfo::messagePosition.offset,
     .clamp = true},
    {.control = "chimeInterval",
     .kind = BindingKind::ChoiceText,
     .record = BoundRecord::Alarm,
     .offset = AlarmInfo::chimeInterval.offset},
    {.control = "resourceWarning",
     .kind = BindingKind::ChoiceText,
     .record = BoundRecord::Alarm,
     .offset = AlarmInfo::resourceWarning.offset},
};

template <std::size_t N>
QComboBox* choiceList(const char* name, const std::array<const char*, N>& entries,
                      QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const char* entry : entries) {
        list->addItem(QString::fromLatin1(entry));
    }
    return list;
}

} // namespace

SchedulerSetupDialog::SchedulerSetupDialog(Configuration& config, UserInterface& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(units.y(2));
    auto box = [&](const char* name, const char* caption, bool threeState = false) {
        auto* check = new QCheckBox(QString::fromLatin1(caption), this);
        check->setObjectName(QString::fromLatin1(name));
        check->setTristate(threeState);
        boxes->addWidget(check);
    };
    box("ringMissed", "Ring missed alarms");
    box("captionIsMessage", "Set caption of alarm message windows to the message", true);
    box("stopSaver", "Stop screen saver when alarm rings");
    box("chimeDuringSaver", "Ring chimes even  if screen saver running");
    box("onTop", "Show alarm message windows on top ", true);
    box("soundForMessage", "Play sound for alarm message");
    box("soundForCommand", "Play sound for alarm command");
    box("keepLog", "Keep alarm log file");
    box("ignoreEsc", "Ignore Esc when showing alarm messages");
    box("datePicker", "Use date picker to set alarm (grey to use long date format)", true);

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(units.x(7));
    lists->setVerticalSpacing(units.y(3));
    auto list = [&](int row, const char* caption, QComboBox* choice) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(choice);
        lists->addWidget(label, row, 0);
        lists->addWidget(choice, row, 1);
    };
    list(0, "Choose format for date in alarm contents list windows",
         choiceList("dateFormat", kDateFormats, this));
    list(1, "Screen position for alarm message windows",
         choiceList("position", kPositions, this));
    list(2, "Chiming interval (minutes in the hour)",
         choiceList("chimeInterval", kChimeIntervals, this));
    list(3, "Warn if user/GDI resources fall below this %",
         choiceList("resourceWarning", kResourceWarnings, this));

    // The buttons keep their own box: they take their size from their captions, not the
    // standard button size.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));

    QVBoxLayout* layout = dialogLayout(this, units, dlu::kMargin);
    layout->addLayout(boxes);
    layout->addLayout(lists);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    binding_ = std::make_unique<RecordBinding>(this, config, kSetupRows);
    binding_->load();

    connect(buttons, &QDialogButtonBox::accepted, this, &SchedulerSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
}

SchedulerSetupDialog::~SchedulerSetupDialog() = default;

void SchedulerSetupDialog::accept() {
    if (binding_->store(ui_)) {
        QDialog::accept();
    }
}

} // namespace tarn
