#include "events/KeyMouseSetupDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "events/HotKeyEditing.h"
#include "platform/KeyLayoutTable.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr int kNumberWidth = 40; // dialog units

constexpr BoundRecord kAlarm = BoundRecord::Alarm;

constexpr BindingRow choice(const char* control, std::uint16_t offset) {
    return {
        .control = control, .kind = BindingKind::ChoiceText, .record = kAlarm, .offset = offset};
}

constexpr BindingRow number(const char* control, std::uint16_t offset, int minimum, int maximum) {
    return {.control = control,
            .kind = BindingKind::Number,
            .record = kAlarm,
            .offset = offset,
            .rule = NumberRule::between(minimum, maximum),
            .spinMinimum = minimum,
            .spinMaximum = maximum};
}

constexpr BindingRow kSetupRows[] = {
    {.control = "doubleTap",
     .kind = BindingKind::Check,
     .record = kAlarm,
     .offset = AlarmInfo::doubleTapKeys.offset},
    {.control = "waitForModifiers",
     .kind = BindingKind::Check,
     .record = kAlarm,
     .offset = AlarmInfo::waitForModifiersUp.offset},
    // Gray: for any menu, not only the one a hot key shows.
    {.control = "ctrlEnter",
     .kind = BindingKind::ThreeState,
     .record = kAlarm,
     .offset = AlarmInfo::ctrlEnterShiftDown.offset},
    choice("edgeTime", AlarmInfo::edgeDwellTime.offset),
    choice("tapDelay", AlarmInfo::tapKeyMaxDelay.offset),
    choice("holdTime", AlarmInfo::holdMinTime.offset),
    {.control = "character",
     .kind = BindingKind::Character,
     .record = kAlarm,
     .offset = AlarmInfo::charThenKeyChar.offset},
    number("maxDeviation", AlarmInfo::strokeMaxDeviation.offset, 0, 100),
    number("minLength", AlarmInfo::strokeMinLength.offset, 10, 100),
    number("stopTime", AlarmInfo::strokeStopTime.offset, 0, 1000),
    number("maxTime", AlarmInfo::strokeMaxTime.offset, 0, 2000),
};

} // namespace

KeyMouseSetupDialog::KeyMouseSetupDialog(Configuration& config, UserInterface& ui,
                                         const KeyLayoutTable& keyboard, QWidget* parent)
    : QDialog(parent), config_(config), ui_(ui), layout_(keyboard) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());

    auto check = [this](const char* caption, const char* name) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    auto times = [this](const char* name) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(name));
        for (const char* t : kTimes) {
            list->addItem(QString::fromLatin1(t));
        }
        return list;
    };
    auto numberField = [this, &units](const char* name) {
        auto* field = new NumberField(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setFixedWidth(units.x(kNumberWidth));
        return field;
    };
    auto label = [this](const char* caption, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setBuddy(buddy);
        return l;
    };

    // Created in the order of the Tab key.
    QCheckBox* doubleTap = check("&Double tap needed for tap keys", "doubleTap");
    QCheckBox* waitForModifiers =
        check("&Always wait for ctrl, alt, shift, and win to be up before executing command",
              "waitForModifiers");
    QCheckBox* ctrlEnter =
        check("&Ctrl is enter and shift is down arrow for menu shown by hot key (gray any menu)",
              "ctrlEnter");
    QComboBox* edgeTime = times("edgeTime");
    QComboBox* tapDelay = times("tapDelay");
    QComboBox* holdTime = times("holdTime");
    character_ = new QLineEdit(this);
    character_->setObjectName(QStringLiteral("character"));
    character_->setFixedWidth(units.x(16));
    auto* group =
        new QGroupBox(QStringLiteral(" Horizontal/&vertical mouse stroke control "), this);
    NumberField* maxDeviation = numberField("maxDeviation");
    NumberField* minLength = numberField("minLength");
    NumberField* stopTime = numberField("stopTime");
    NumberField* maxTime = numberField("maxTime");
    ok_ = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    ok_->setDefault(true);

    auto* times3 = new QGridLayout;
    times3->setHorizontalSpacing(units.x(dlu::kGap));
    times3->setVerticalSpacing(units.y(dlu::kGap));
    times3->addWidget(
        label("Time mouse be held at edge or corner for corner/bump hot keys", edgeTime), 0, 0);
    times3->addWidget(edgeTime, 0, 1);
    times3->addWidget(label("Max delay for &tap key", tapDelay), 1, 0);
    times3->addWidget(tapDelay, 1, 1);
    times3->addWidget(label("Min time for mouse &hold", holdTime), 2, 0);
    times3->addWidget(holdTime, 2, 1);
    times3->addWidget(label("Use this char for char then &key for hot key", character_), 3, 0);
    times3->addWidget(character_, 3, 1, Qt::AlignLeft);
    times3->setColumnStretch(0, 1);

    auto* strokes = new QGridLayout(group);
    strokes->setHorizontalSpacing(units.x(dlu::kGap));
    strokes->addWidget(label("Max deviation:", maxDeviation->lineEdit()), 0, 0);
    strokes->addWidget(maxDeviation, 0, 1);
    strokes->addWidget(label("Min length:", minLength->lineEdit()), 0, 2);
    strokes->addWidget(minLength, 0, 3);
    strokes->addWidget(label("Stop time:", stopTime->lineEdit()), 1, 0);
    strokes->addWidget(stopTime, 1, 1);
    strokes->addWidget(label("Max time:", maxTime->lineEdit()), 1, 2);
    strokes->addWidget(maxTime, 1, 3);
    strokes->setColumnStretch(4, 1);

    QHBoxLayout* buttons = dialogButtons(units, {ok_, cancel, help});

    QVBoxLayout* layout = dialogLayout(this, units, dlu::kGap);
    layout->addWidget(doubleTap);
    layout->addWidget(waitForModifiers);
    layout->addWidget(ctrlEnter);
    layout->addLayout(times3);
    layout->addWidget(group);
    layout->addSpacing(units.y(dlu::kGap));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    binding_ = std::make_unique<RecordBinding>(this, config_, kSetupRows);
    binding_->load();
    initialising_ = false;

    connect(character_, &QLineEdit::textChanged, this, [this] { characterEdited(); });
    connect(ok_, &QPushButton::clicked, this, &KeyMouseSetupDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
    doubleTap->setFocus();
}

KeyMouseSetupDialog::~KeyMouseSetupDialog() = default;

void KeyMouseSetupDialog::characterEdited() {
    if (initialising_) {
        return;
    }
    const std::string text = toAnsi(character_->text());
    const char c = text.empty() ? '\0' : text.front();
    if (!HotKeyEditing::acceptsCharacter(c, layout_.keyOf(c))) {
        ++refusals_;
        QApplication::beep();
        character_->clear();
    }
}

void KeyMouseSetupDialog::accept() {
    if (!binding_->store(ui_)) {
        return;
    }
    const char typed = config_.alarm.get(AlarmInfo::charThenKeyChar);
    config_.alarm.set(AlarmInfo::charThenKeyChar,
                      HotKeyEditing::storedCharacter(typed, layout_.keyOf(typed)));
    QDialog::accept();
}

} // namespace tarn
