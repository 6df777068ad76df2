#include "lists/CommandListPropertiesDialog.h"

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
#include "lists/ColourChoice.h"
#include "lists/CommandListPropertiesForm.h"
#include "lists/ToolTipSetupDialog.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/CodePageFilter.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"
#include "ui/TwoWayCheckBox.h"

namespace tarn {

namespace {

constexpr std::uint16_t kA = CommandList::flagsA.offset;
constexpr std::uint16_t kB = CommandList::flagsB.offset;
// The gradient is bits 8-15 of flag word B: its second byte.
constexpr std::uint16_t kGradientByte = kB + 1;
constexpr std::uint16_t kBackgroundText = 0;
constexpr WordField kOwnBackgroundColour{48};
constexpr WordField kOwnTextColour{52};
constexpr FontField kOwnFont{60};

constexpr NumberRule positiveUpTo(std::int64_t maximum) {
    return {true, 0, maximum};
}

// A check box that sets one bit when checked.
constexpr BindingRow bit(const char* control, std::uint16_t word, std::uint32_t mask) {
    return {.control = control,
            .kind = BindingKind::Bits,
            .record = BoundRecord::Edited,
            .offset = word,
            .bits = {.checked = {{{word, mask}}}}};
}

constexpr BindingRow number(const char* control, std::uint16_t offset, NumberRule rule,
                            int spinMinimum, int spinMaximum) {
    return {.control = control,
            .kind = BindingKind::Number,
            .record = BoundRecord::Edited,
            .offset = offset,
            .rule = rule,
            .spinMinimum = spinMinimum,
            .spinMaximum = spinMaximum};
}

constexpr BindingRow kHeaderRows[] = {
    // Both flag words are rebuilt from the controls; A keeps the bits no control shows.
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Edited,
     .offset = kA,
     .keep = kKeptListFlagsA},
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Edited,
     .offset = kB,
     .keep = 0},
    {.control = "name",
     .kind = BindingKind::Name,
     .record = BoundRecord::Edited,
     .offset = CommandList::name.offset,
     .maxLength = CommandList::kMaxNameLength},
    bit("toolTips", kA, 0x8000),
    {.control = "icons",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Edited,
     .offset = kA,
     .bits = {.checked = {{{kA, 0x8}}}, .gray = {{{kA, 0x8}, {kA, 0x20000}}}}},
    number("maxLabel", CommandList::maxLabelLength.offset, positiveUpTo(65), 0, 60),
    bit("ownBackground", kA, 0x20),
    bit("ownText", kA, 0x40),
    bit("ownFont", kA, 0x10),
    {.control = "position",
     .kind = BindingKind::Choice,
     .record = BoundRecord::Edited,
     .offset = CommandList::positionIndex.offset},
    number("offsetX", CommandList::offsetX.offset, NumberRule::between(-50, 50), -50, 50),
    number("offsetY", CommandList::offsetY.offset, NumberRule::between(-50, 50), -50, 50),
    number("height", CommandList::height.offset, NumberRule::between(0, 1000), 0, 500),
    {.control = "hideAfter",
     .kind = BindingKind::ChoiceText,
     .record = BoundRecord::Edited,
     .offset = CommandList::hideDelay.offset,
     .width = FieldWidth::Half},
    {.control = "showIfBump",
     .kind = BindingKind::Choice,
     .record = BoundRecord::Edited,
     .offset = CommandList::showIfBump.offset,
     .width = FieldWidth::Half},
    bit("showMarker", kB, 0x20),
    bit("bumpWithin", kB, 0x10),
    {.control = "flat",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Edited,
     .offset = kA,
     .bits = {.unchecked = {{{kA, 0x100}}}, .gray = {{{kB, 0x2}}}}},
    bit("topmost", kA, 0x800),
    bit("textUnder", kA, 0x200),
    bit("sameSize", kA, 0x1000),
    bit("centerText", kB, 0x1),
    bit("vertical", kA, 0x2000),
    {.control = "gradient",
     .kind = BindingKind::Number,
     .record = BoundRecord::Edited,
     .offset = kGradientByte,
     .rule = positiveUpTo(500),
     .spinMinimum = 0,
     .spinMaximum = kMaxStoredGradient,
     .width = FieldWidth::Byte,
     .storeMaximum = kMaxStoredGradient},
    bit("allVDesks", kA, 0x10000),
    // Its third state stands for "Vertical" as well.
    {.control = "barSize",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Edited,
     .offset = kB,
     .bits = {.checked = {{{kB, 0x4}}}, .gray = {{{kB, 0x4}, {kA, 0x2000}}}}},
    {.control = "background",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = kBackgroundText,
     .maxLength = CommandListPropertiesDialog::kMaxBackgroundLength},
    number("activeButtons", CommandList::activeButtons.offset, positiveUpTo(25), 0, 25),
    bit("lastForSetup", kA, 0x4),
    bit("iconsOnly", kA, 0x1),
    bit("foreground", kB, 0x8),
    bit("minOnly", kB, 0x40),
};

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* check(const char* caption, const char* name, QWidget* parent) {
    return named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}

QLabel* label(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

CommandListPropertiesDialog::CommandListPropertiesDialog(Configuration& config, UserInterface& ui,
                                                         int list, std::function<void()> apply,
                                                         QWidget* parent)
    : QDialog(parent), config_(config), ui_(ui), list_(list), applyAction_(std::move(apply)) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());
    const QSize setSize = units.toPixels(QSize(24, 14));
    auto setButton = [&](const char* name) {
        auto* b = named(new QPushButton(QStringLiteral("Set"), this), name);
        b->setAutoDefault(false);
        b->setFixedSize(setSize);
        return b;
    };
    auto numberField = [&](const char* name, int width) {
        auto* f = named(new NumberField(this), name);
        f->setFixedWidth(units.x(width));
        return f;
    };

    // Created in the order of the Tab key.
    auto* name = named(new QLineEdit(this), "name");
    auto* toolTips = check("Tool tips", "toolTips", this);
    auto* toolTipSetup =
        named(new QPushButton(QStringLiteral("Tool tip setup ..."), this), "toolTipSetup");
    toolTipSetup->setAutoDefault(false);
    auto* icons = check("Icons (gray for large icons)", "icons", this);
    auto* maxLabel = numberField("maxLabel", 30);
    auto* ownBackground = check("Own background", "ownBackground", this);
    auto* setBackground = setButton("setBackground");
    auto* ownText = check("Own text color", "ownText", this);
    auto* setText = setButton("setText");
    auto* ownFont = check("Own font", "ownFont", this);
    auto* setFont = setButton("setFont");

    auto* bar = new QGroupBox(QStringLiteral(" Bar properties "), this);
    auto* position = named(new QComboBox(bar), "position");
    for (const char* entry : kBarPositions) {
        position->addItem(QString::fromLatin1(entry));
    }
    auto* offsetX = numberField("offsetX", 30);
    auto* offsetY = numberField("offsetY", 30);
    auto* height = numberField("height", 34);
    auto* hideAfter = named(new QComboBox(bar), "hideAfter");
    for (const char* entry : kHideDelays) {
        hideAfter->addItem(QString::fromLatin1(entry));
    }
    auto* showIfBump = named(new QComboBox(bar), "showIfBump");
    for (const char* entry : kBumpEdges) {
        showIfBump->addItem(QString::fromLatin1(entry));
    }
    auto* showMarker = check("Show marker", "showMarker", bar);
    auto* bumpWithin = check("Bump must be within bar size", "bumpWithin", bar);
    auto* flat = check("Flat", "flat", bar);
    auto* topmost = check("Topmost", "topmost", bar);
    auto* textUnder = check("Text under", "textUnder", bar);
    auto* sameSize = check("Same size", "sameSize", bar);
    auto* centerText = check("Center text", "centerText", bar);
    auto* vertical = check("Vertical", "vertical", bar);
    auto* gradient = numberField("gradient", 30);
    auto* allVDesks = check("All VDesks", "allVDesks", bar);
    auto* barSize = named(new TwoWayCheckBox(QString::fromLatin1(kBarSizeCaption), bar), "barSize");
    auto* background = named(new QLineEdit(bar), "background");
    auto* browse = named(new QPushButton(QStringLiteral("..."), bar), "backgroundBrowse");
    browse->setAutoDefault(false);
    browse->setFixedWidth(units.x(16));

    auto* active = new QGroupBox(QStringLiteral(" Active buttons "), this);
    auto* activeButtons = numberField("activeButtons", 30);
    auto* lastForSetup = check("Last for setup", "lastForSetup", active);
    auto* iconsOnly = check("Icons only", "iconsOnly", active);
    auto* foreground = check("Foreground", "foreground", active);
    auto* minOnly = check("Min only", "minOnly", active);

    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    auto* applyButton = new QPushButton(QStringLiteral("Apply"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    help->setObjectName(QStringLiteral("help"));
    applyButton->setObjectName(QStringLiteral("apply"));
    ok->setDefault(true);
    for (QPushButton* b : {ok, cancel, help, applyButton}) {
        b->setFixedSize(units.toPixels(QSize(50, 14)));
    }

    // The list's own settings.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(units.x(4));
    top->addWidget(label("Name:", name, this), 0, 0);
    top->addWidget(name, 0, 1, 1, 2);
    top->addWidget(toolTips, 0, 3);
    top->addWidget(toolTipSetup, 0, 4);
    top->addWidget(icons, 1, 0, 1, 2);
    auto* maxBox = new QHBoxLayout;
    maxBox->addWidget(label("Maximum text label:", maxLabel->lineEdit(), this));
    maxBox->addWidget(maxLabel);
    maxBox->addStretch(1);
    top->addLayout(maxBox, 1, 2, 1, 3);
    auto* own = new QHBoxLayout;
    for (auto [box, set] : {std::pair{ownBackground, setBackground}, std::pair{ownText, setText},
                            std::pair{ownFont, setFont}}) {
        own->addWidget(box);
        own->addWidget(set);
        own->addSpacing(units.x(7));
    }
    own->addStretch(1);
    top->addLayout(own, 2, 0, 1, 5);
    top->setColumnStretch(1, 1);

    auto* barGrid = new QGridLayout(bar);
    barGrid->setHorizontalSpacing(units.x(4));
    barGrid->addWidget(label("Position:", position, bar), 0, 0);
    barGrid->addWidget(position, 0, 1);
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(label("Horizontal/vertical offsets:", offsetX->lineEdit(), bar));
    offsets->addWidget(offsetX);
    offsets->addWidget(offsetY);
    offsets->addSpacing(units.x(10));
    offsets->addWidget(label("Height", height->lineEdit(), bar));
    offsets->addWidget(height);
    offsets->addStretch(1);
    barGrid->addLayout(offsets, 0, 2, 1, 3);
    barGrid->addWidget(label("Hide after", hideAfter, bar), 1, 0);
    auto* hide = new QHBoxLayout;
    hide->addWidget(hideAfter);
    hide->addWidget(new QLabel(QStringLiteral("ms"), bar));
    hide->addSpacing(units.x(7));
    hide->addWidget(label("Show if bump", showIfBump, bar));
    hide->addWidget(showIfBump);
    hide->addStretch(1);
    barGrid->addLayout(hide, 1, 1, 1, 4);
    barGrid->addWidget(showMarker, 2, 0, 1, 2);
    barGrid->addWidget(bumpWithin, 2, 2, 1, 2);
    barGrid->addWidget(flat, 3, 0);
    barGrid->addWidget(topmost, 3, 1);
    barGrid->addWidget(textUnder, 3, 2);
    barGrid->addWidget(sameSize, 3, 3);
    barGrid->addWidget(centerText, 4, 0);
    barGrid->addWidget(vertical, 4, 1);
    auto* gradientBox = new QHBoxLayout;
    gradientBox->addWidget(label("Gradient", gradient->lineEdit(), bar));
    gradientBox->addWidget(gradient);
    gradientBox->addStretch(1);
    barGrid->addLayout(gradientBox, 4, 2);
    barGrid->addWidget(allVDesks, 4, 3);
    barGrid->addWidget(barSize, 5, 0, 1, 5);
    barGrid->addWidget(label("Background:", background, bar), 6, 0);
    auto* backgroundBox = new QHBoxLayout;
    backgroundBox->addWidget(background, 1);
    backgroundBox->addWidget(browse);
    barGrid->addLayout(backgroundBox, 6, 1, 1, 4);
    // The boxes keep to the left; what is left over goes to the last column.
    barGrid->setColumnStretch(4, 1);

    auto* activeBox = new QHBoxLayout(active);
    activeBox->addWidget(activeButtons);
    for (QCheckBox* b : {lastForSetup, iconsOnly, foreground, minOnly}) {
        activeBox->addWidget(b);
    }
    activeBox->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel, help, applyButton}) {
        buttons->addWidget(b);
    }

    auto* layout = dialogLayout(this, units);
    layout->addLayout(top);
    layout->addWidget(bar);
    layout->addWidget(active);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    CommandList& header = config_.lists[static_cast<std::size_t>(list_)];
    texts_ = {&header.backgroundBitmap};
    binding_ = std::make_unique<RecordBinding>(this, config_, kHeaderRows,
                                               std::span<std::uint8_t>(header.fixed.bytes),
                                               std::span<Text* const>(texts_));
    binding_->load();
    updateEnabling();

    for (QCheckBox* box : {ownBackground, ownText, ownFont}) {
        connect(box, &QCheckBox::toggled, this, [this] { updateEnabling(); });
    }
    connect(position, &QComboBox::currentIndexChanged, this, [this] { updateEnabling(); });
    // The user chose a delay: a bar that hides must have a way back.
    connect(hideAfter, &QComboBox::activated, this, [showIfBump](int index) {
        showIfBump->setCurrentIndex(bumpAfterHideChosen(index, showIfBump->currentIndex()));
    });
    auto colourButton = [this](QPushButton* button, WordField field) {
        connect(button, &QPushButton::clicked, this, [this, field] {
            CommandList& h = config_.lists[static_cast<std::size_t>(list_)];
            if (auto chosen = chooseColour(ui_, h.fixed.getUnsigned(field), config_.customColors)) {
                h.fixed.setUnsigned(field, *chosen);
            }
        });
    };
    colourButton(setBackground, kOwnBackgroundColour);
    colourButton(setText, kOwnTextColour);
    connect(setFont, &QPushButton::clicked, this, [this] {
        CommandList& h = config_.lists[static_cast<std::size_t>(list_)];
        if (auto chosen = ui_.chooseFont(h.fixed.get(kOwnFont))) {
            h.fixed.set(kOwnFont, *chosen);
        }
    });
    connect(toolTipSetup, &QPushButton::clicked, this, [this] {
        ToolTipSetupDialog dialog(config_, ui_, this);
        dialog.exec();
    });
    connect(browse, &QPushButton::clicked, this, [this, background] {
        if (const auto path = CodePageFilter::pathForField(
                ui_, ui_.chooseOpenFile("Open", {{"Bitmap Files (*.bmp)", "*.bmp"}},
                                        background->text().toLocal8Bit().toStdString()))) {
            background->setText(*path);
        }
    });
    connect(ok, &QPushButton::clicked, this, &CommandListPropertiesDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, [this] {
        if (store() && applyAction_) {
            applyAction_();
        }
    });
    connectHelp(this, help, [this] { ui_.showHelpTopic(kHelpTopic); });
    name->setFocus();
}

CommandListPropertiesDialog::~CommandListPropertiesDialog() = default;

void CommandListPropertiesDialog::updateEnabling() {
    const int position = control<QComboBox>("position")->currentIndex();
    control<QPushButton>("setBackground")
        ->setEnabled(control<QCheckBox>("ownBackground")->isChecked());
    control<QPushButton>("setText")->setEnabled(control<QCheckBox>("ownText")->isChecked());
    control<QPushButton>("setFont")->setEnabled(control<QCheckBox>("ownFont")->isChecked());
    control<NumberField>("offsetX")->setEnabled(offsetsEnabled(position));
    control<NumberField>("offsetY")->setEnabled(offsetsEnabled(position));
    control<QComboBox>("hideAfter")->setEnabled(hideAfterEnabled(position));
    control<QCheckBox>("barSize")->setEnabled(barSizeEnabled(position));
}

bool CommandListPropertiesDialog::store() {
    if (!binding_->validate(ui_)) {
        return false;
    }
    auto* name = control<QLineEdit>("name");
    const ListNameProblem problem = checkListName(config_, toAnsi(name->text()), list_);
    if (problem != ListNameProblem::None) {
        ui_.showMessage(listNameMessage(problem));
        name->setFocus();
        return false;
    }
    binding_->write();
    return true;
}

void CommandListPropertiesDialog::accept() {
    if (store()) {
        QDialog::accept();
    }
}

} // namespace tarn
