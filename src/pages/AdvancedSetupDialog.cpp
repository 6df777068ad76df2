#include "pages/AdvancedSetupDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Configuration.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

using G = GlobalSettings;

constexpr BindingRow check(const char* control, std::uint16_t offset) {
    return {.control = control,
            .kind = BindingKind::Check,
            .record = BoundRecord::Global,
            .offset = offset};
}

constexpr BindingRow gray(const char* control, std::uint16_t offset) {
    return {.control = control,
            .kind = BindingKind::ThreeState,
            .record = BoundRecord::Global,
            .offset = offset};
}

constexpr BindingRow number(const char* control, std::uint16_t offset, int lo, int hi) {
    return {.control = control,
            .kind = BindingKind::Number,
            .record = BoundRecord::Global,
            .offset = offset,
            .rule = NumberRule::between(lo, hi),
            .spinMinimum = lo,
            .spinMaximum = hi};
}

constexpr BindingRow kRows[] = {
    check("desktopIconsInCaption", G::includeDesktopIconsInCaptionButton.offset),
    check("fastSendKeys", G::fastSendKeys.offset),
    check("showAllTaskWindows", G::showAllTaskWindows.offset),
    gray("centerParameterDialog", G::centerParameterDialog.offset),
    check("alwaysOnTop", G::alwaysOnTop.offset),
    check("wideDialog", G::wideConfigurationDialog.offset),
    check("playWav", G::playWavInternally.offset),
    check("stopAltF4", G::stopAltF4ClosingBars.offset),
    gray("debug", G::debug.offset),
    number("folderMenuEntries", G::folderMenuMaxEntries.offset, 0, 100),
    number("holdTime", G::configHoldTime.offset, 250, 9999),
    number("trackingCount", G::explorerTrackingCount.offset, 4, 32),
    number("scrollDelay", G::mouseScrollStepDelay.offset, 0, 5000),
    number("toolTipDelay", G::folderMenuToolTipDelay.offset, 0, 5000),
    number("firstKeyDelay", G::firstKeyDelay.offset, 0, 500),
    number("nextKeysDelay", G::nextKeysDelay.offset, 0, 500),
    number("markerSize", G::markerWindowSize.offset, 1, 15),
    number("hookDisableCode", G::hookDisableCode.offset, 0, 15),
};

// The one-character edits: their slot and the character a missing or unusable one becomes.
struct CharacterSlot {
    const char* control;
    CharField field;
    char fallback;
};

const CharacterSlot kCharacters[] = {
    {"specialStart", G::specialKeyStart, '{'},
    {"specialEnd", G::specialKeyEnd, '}'},
    {"commandSeparator", G::commandSeparator, G::kNoCharacter},
    {"parameterPrompt", G::parameterPrompt, G::kNoCharacter},
    {"scriptVar", G::scriptVariableChar, G::kNoCharacter},
    {"clipboard", G::clipboardChar, G::kNoCharacter},
};

bool unusable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == ' ' ||
           c == '\t' || c == '\0';
}

} // namespace

AdvancedSetupDialog::AdvancedSetupDialog(Configuration& config, UserInterface& ui, QWidget* parent)
    : QDialog(parent), config_(config), ui_(ui) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());
    auto* layout = dialogLayout(this, units, 2);
    auto box = [this, layout](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    box("desktopIconsInCaption", "Include desktop icons in command configuration caption button");
    box("fastSendKeys", "Use fast send keys (fails for rare keystrokes, eg ctrl-tab)");
    box("showAllTaskWindows", "Show all windows for a task when any window of a task is activated");
    box("centerParameterDialog", "Center parameter entry dialog (gray to move to mouse)");
    box("alwaysOnTop", "Configuration dialog always on top");
    box("wideDialog", "Wide configuration dialog");
    box("playWav", "Play .wav files internally");
    box("stopAltF4", "Stop Alt-F4 from closing bars");
    box("debug", "Debug")->setVisible(false);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(units.x(4));
    grid->setVerticalSpacing(units.y(1));
    layout->addLayout(grid);
    int row = 0;
    auto line = [&](const char* caption, std::initializer_list<QWidget*> widgets) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
        auto* cells = new QHBoxLayout;
        for (QWidget* w : widgets) {
            cells->addWidget(w);
        }
        cells->addStretch(1);
        grid->addLayout(cells, row, 1);
        label->setBuddy(*widgets.begin());
        ++row;
    };
    auto character = [this, &units](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(1);
        e->setFixedWidth(units.x(14));
        return e;
    };
    auto spin = [this, &units](const char* name) {
        auto* n = new NumberField(this);
        n->setObjectName(QString::fromLatin1(name));
        n->setFixedWidth(units.x(36));
        return n;
    };
    line("Start and end character for special characters in sent keys:",
         {character("specialStart"), character("specialEnd")});
    line("Command separator:", {character("commandSeparator")});
    line("Parameter prompt:", {character("parameterPrompt")});
    line("Script var:", {character("scriptVar")});
    line("Clipboard:", {character("clipboard")});
    line("Maximum entries per row of *Folder Contents Menu (set 0 for default)",
         {spin("folderMenuEntries")});
    line("Milliseconds button must be held down for configuration dialog to appear",
         {spin("holdTime")});
    line("Number of explorer windows to show in tracking menu", {spin("trackingCount")});
    line("Milliseconds between scroll steps for mouse scroll (0 disables)", {spin("scrollDelay")});
    line("Milliseconds mouse hovers over *Menu Folder or *Clip Menu until tool tip  (0 disables)",
         {spin("toolTipDelay")});
    line("Delay in milliseconds for first and subsequent sent keys",
         {spin("firstKeyDelay"), spin("nextKeysDelay")});
    line("Marker window size in pixels", {spin("markerSize")});
    line("Hook disable code (leave 0 for normal operation)", {spin("hookDisableCode")});

    auto* bottom = new QHBoxLayout;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));
    bottom->addWidget(buttons, 1);
    auto* version = new QLabel(QString::number(config_.header.version), this);
    version->setObjectName(QStringLiteral("formatVersion"));
    bottom->addWidget(version, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    binding_ = std::make_unique<RecordBinding>(this, config_, kRows);
    binding_->load();
    loadCharacters();
    connect(buttons, &QDialogButtonBox::accepted, this, &AdvancedSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
}

AdvancedSetupDialog::~AdvancedSetupDialog() = default;

void AdvancedSetupDialog::loadCharacters() {
    for (const CharacterSlot& slot : kCharacters) {
        const char c = config_.global.get(slot.field);
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(slot.control));
        // "None" is stored as code 1 and shown as an empty edit.
        edit->setText(c == '\0' || (c == G::kNoCharacter && slot.fallback == G::kNoCharacter)
                          ? QString()
                          : fromAnsi(std::string(1, c)));
    }
}

void AdvancedSetupDialog::storeCharacters() {
    for (const CharacterSlot& slot : kCharacters) {
        const std::string text =
            toAnsi(findChild<QLineEdit*>(QString::fromLatin1(slot.control))->text());
        const char c = text.empty() ? '\0' : text[0];
        // The slot's character and its NUL; the slot's other bytes stay.
        config_.global.set(slot.field, unusable(c) ? slot.fallback : c);
    }
}

void AdvancedSetupDialog::accept() {
    if (!binding_->store(ui_)) {
        return;
    }
    storeCharacters();
    QDialog::accept();
}

} // namespace tarn
