/*
 * Edits the global tool tip settings by two routes. The three check boxes and the delay are tied
 * to the global record by a table of binding rows, which loads them in the constructor and stores
 * them in accept(). The two colours and the font live in members that the Set buttons change, and
 * the split character stays in its field; accept() writes these itself once the binding has stored
 * its part.
 */
#include "lists/ToolTipSetupDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "lists/ColourChoice.h"
#include "lists/CommandListPropertiesForm.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

// One flag word serves all three check boxes, so its offset is shared by the rows below.
constexpr std::uint16_t kFlags = GlobalSettings::toolTipOptions.offset;

// The control strings must match the object names given in the constructor. Each box owns one bit
// of the word: with own background and own font ticked and own text colour clear, the flags are 2
// + 4 = 6.
constexpr BindingRow kToolTipRows[] = {
    // The flags come from the three boxes alone.
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Global,
     .offset = kFlags,
     .keep = 0},
    {.control = "ownBackground",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Global,
     .offset = kFlags,
     .bits = {.checked = {{{kFlags, ToolTipSetupDialog::kOwnBackground}}}}},
    {.control = "ownText",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Global,
     .offset = kFlags,
     .bits = {.checked = {{{kFlags, ToolTipSetupDialog::kOwnTextColour}}}}},
    {.control = "ownFont",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Global,
     .offset = kFlags,
     .bits = {.checked = {{{kFlags, ToolTipSetupDialog::kOwnFont}}}}},
    {.control = "delay",
     .kind = BindingKind::Number,
     .record = BoundRecord::Global,
     .offset = GlobalSettings::barToolTipDelay.offset,
     .rule = NumberRule::between(0, ToolTipSetupDialog::kMaxDelay),
     .spinMinimum = 0,
     .spinMaximum = ToolTipSetupDialog::kMaxDelay},
};

} // namespace

// The colours and the font are copied before any widget exists, so the choosers start from the
// stored values and change only these copies.
ToolTipSetupDialog::ToolTipSetupDialog(Configuration& config, UserInterface& ui, QWidget* parent)
    : QDialog(parent), config_(config), ui_(ui),
      background_(config.global.getUnsigned(GlobalSettings::toolTipBackground)),
      text_(config.global.getUnsigned(GlobalSettings::toolTipTextColour)),
      font_(config.global.get(GlobalSettings::toolTipFont)) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    ownBackground_ = new QCheckBox(QStringLiteral("Own background"), this);
    named(ownBackground_, "ownBackground");
    setBackground_ = new QPushButton(QStringLiteral("Set"), this);
    named(setBackground_, "setBackground");
    ownText_ = new QCheckBox(QStringLiteral("Own text color"), this);
    named(ownText_, "ownText");
    setText_ = new QPushButton(QStringLiteral("Set"), this);
    named(setText_, "setText");
    ownFont_ = new QCheckBox(QStringLiteral("Own font"), this);
    named(ownFont_, "ownFont");
    setFont_ = new QPushButton(QStringLiteral("Set"), this);
    named(setFont_, "setFont");
    auto* delay = new NumberField(this);
    named(delay, "delay");
    delay->setFixedWidth(units.x(40));
    split_ = new QLineEdit(this);
    named(split_, "split");
    // The setting holds a single char, so the field takes one character.
    split_->setMaxLength(1);
    split_->setFixedWidth(units.x(20));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QPushButton* set : {setBackground_, setText_, setFont_}) {
        // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter
        // does not press a Set button in place of OK.
        set->setAutoDefault(false);
        set->setFixedSize(units.toPixels(QSize(30, 14)));
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(units.x(7));
    grid->addWidget(ownBackground_, 0, 0);
    grid->addWidget(setBackground_, 0, 1);
    grid->addWidget(ownText_, 1, 0);
    grid->addWidget(setText_, 1, 1);
    grid->addWidget(ownFont_, 2, 0);
    grid->addWidget(setFont_, 2, 1);
    auto* delayLabel =
        new QLabel(QStringLiteral("Delay in milliseconds until tool tips appear"), this);
    delayLabel->setBuddy(delay->lineEdit());
    grid->addWidget(delayLabel, 3, 0);
    grid->addWidget(delay, 3, 1);
    auto* splitLabel =
        new QLabel(QStringLiteral("Split into multi-lines with this character"), this);
    splitLabel->setBuddy(split_);
    grid->addWidget(splitLabel, 4, 0);
    grid->addWidget(split_, 4, 1);

    auto* layout = dialogLayout(this, units);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Made only after the controls have their names, since the rows refer to them by name.
    binding_ = std::make_unique<RecordBinding>(this, config_, kToolTipRows);
    binding_->load();
    // The split character has no binding row, so it is loaded by hand. The cast keeps bytes above
    // 127 positive: where char is signed, 0xA7 would otherwise arrive as -89 and not 167.
    split_->setText(fromAnsi(shownSplitCharacter(
        static_cast<std::uint8_t>(config_.global.get(GlobalSettings::toolTipLineSplit)))));
    // The toggled signals are connected further down, so loading the boxes does not reach
    // updateSetButtons(); this call sets the first state.
    updateSetButtons();

    connect(ownBackground_, &QCheckBox::toggled, this, [this] { updateSetButtons(); });
    connect(ownText_, &QCheckBox::toggled, this, [this] { updateSetButtons(); });
    connect(ownFont_, &QCheckBox::toggled, this, [this] { updateSetButtons(); });
    connect(setBackground_, &QPushButton::clicked, this, [this] {
        // An empty result leaves the working copy as it was; the same holds for the text colour
        // and the font.
        if (auto chosen = chooseColour(ui_, background_, config_.customColors)) {
            background_ = *chosen;
        }
    });
    connect(setText_, &QPushButton::clicked, this, [this] {
        if (auto chosen = chooseColour(ui_, text_, config_.customColors)) {
            text_ = *chosen;
        }
    });
    connect(setFont_, &QPushButton::clicked, this, [this] {
        if (auto chosen = ui_.chooseFont(font_)) {
            font_ = *chosen;
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &ToolTipSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here because the header only forward-declares RecordBinding, and unique_ptr needs the
// complete type to delete it.
ToolTipSetupDialog::~ToolTipSetupDialog() = default;

// A Set button is usable only while its box is ticked. Clearing a box does not reset the chosen
// colour or font.
void ToolTipSetupDialog::updateSetButtons() {
    setBackground_->setEnabled(ownBackground_->isChecked());
    setText_->setEnabled(ownText_->isChecked());
    setFont_->setEnabled(ownFont_->isChecked());
}

void ToolTipSetupDialog::accept() {
    // The binding goes first because it can refuse: on false the dialog stays open, and the
    // colours, font and split character are not written.
    if (!binding_->store(ui_)) {
        return;
    }
    // Written whether or not the matching box is ticked, so a colour or font that is switched off
    // is still there when its box is ticked again.
    config_.global.setUnsigned(GlobalSettings::toolTipBackground, background_);
    config_.global.setUnsigned(GlobalSettings::toolTipTextColour, text_);
    config_.global.set(GlobalSettings::toolTipFont, font_);
    // Takes the field's ANSI text through storedSplitCharacter(), the counterpart of
    // shownSplitCharacter() used on loading.
    config_.global.set(GlobalSettings::toolTipLineSplit,
                       static_cast<char>(storedSplitCharacter(toAnsi(split_->text()))));
    QDialog::accept();
}

} // namespace tarn
