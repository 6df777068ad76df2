#include "lists/EditListItemDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "commands/CommandAreaDialog.h"
#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "foldermenus/IconPicture.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr int kPreviewSize = 32; // pixels: the large icon

constexpr std::uint16_t kLabelText = 0;
constexpr std::uint16_t kToolTipText = 1;

constexpr BindingRow kItemRows[] = {
    {.control = "name",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = kLabelText,
     .maxLength = EditListItemForm::kFieldLimit},
    {.control = "toolTip",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = kToolTipText,
     .maxLength = EditListItemForm::kFieldLimit},
    {.control = "width",
     .kind = BindingKind::Number,
     .record = BoundRecord::Edited,
     .offset = ListItem::width.offset,
     .rule = NumberRule::between(EditListItemForm::kMinWidth, EditListItemForm::kMaxWidth),
     .spinMinimum = EditListItemForm::kMinWidth,
     .spinMaximum = EditListItemForm::kMaxWidth},
    // Only the three boxes' bits survive a store.
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Edited,
     .offset = ListItem::flags.offset,
     .keep = 0},
    {.control = "ownBackground",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Edited,
     .offset = ListItem::flags.offset,
     .bits = {.checked = {{{ListItem::flags.offset, ListItem::kOwnBackground}}}}},
    {.control = "ownText",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Edited,
     .offset = ListItem::flags.offset,
     .bits = {.checked = {{{ListItem::flags.offset, ListItem::kOwnTextColour}}}}},
    {.control = "hidden",
     .kind = BindingKind::Bits,
     .record = BoundRecord::Edited,
     .offset = ListItem::flags.offset,
     .bits = {.checked = {{{ListItem::flags.offset, ListItem::kHidden}}}}},
};

QLabel* buddyLabel(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

EditListItemDialog::EditListItemDialog(EditListItemForm& model, Configuration& config,
                                       Platform* platform, std::function<void()> apply,
                                       QWidget* parent)
    : QDialog(parent), model_(model), applyAction_(std::move(apply)) {
    prepareDialog(this, fromAnsi(EditListItemForm::kTitle));
    const DialogUnits units(font());

    // Created in the order of the Tab key.
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("name"));
    makeTypedTextCombo(name_);
    for (const std::string& label : EditListItemForm::readyLabels()) {
        name_->addItem(fromAnsi(label));
    }
    auto* toolTip = new QLineEdit(this);
    toolTip->setObjectName(QStringLiteral("toolTip"));
    icon_ = new QComboBox(this);
    icon_->setObjectName(QStringLiteral("icon"));
    makeTypedTextCombo(icon_);
    for (const char* source : EditListItemForm::kIconSources) {
        icon_->addItem(QString::fromLatin1(source));
    }
    icon_->lineEdit()->setMaxLength(static_cast<int>(EditListItemForm::kFieldLimit));
    auto* iconBrowse = new QPushButton(QStringLiteral("..."), this);
    iconBrowse->setObjectName(QStringLiteral("iconBrowse"));
    iconNumber_ = new NumberField(this);
    iconNumber_->setObjectName(QStringLiteral("iconNumber"));
    iconNumber_->setSpinRange(1, EditListItemForm::kMaxIconNumber);
    iconNumber_->setRule(NumberRule::between(1, EditListItemForm::kMaxIconNumber));
    preview_ = new QLabel(this);
    preview_->setFixedSize(kPreviewSize, kPreviewSize);
    noIcon_ = new QLabel(QString::fromLatin1(kNoIconCaption), this);
    ownBackground_ = new QCheckBox(QStringLiteral("Own bac&kground"), this);
    ownBackground_->setObjectName(QStringLiteral("ownBackground"));
    setBackground_ = new QPushButton(QStringLiteral("Set"), this);
    setBackground_->setObjectName(QStringLiteral("setBackground"));
    ownText_ = new QCheckBox(QStringLiteral("Own te&xt color"), this);
    ownText_->setObjectName(QStringLiteral("ownText"));
    setText_ = new QPushButton(QStringLiteral("Set"), this);
    setText_->setObjectName(QStringLiteral("setText"));
    width_ = new NumberField(this);
    width_->setObjectName(QStringLiteral("width"));
    auto* hidden = new QCheckBox(QStringLiteral("&Hidden"), this);
    hidden->setObjectName(QStringLiteral("hidden"));
    tabs_ =
        commandTabs(QStringLiteral("button"), EditListItemForm::kTabs, model.currentTab(), this);
    area_ = new CommandEntryWidget(model.controller(), this);
    ok_ = new QPushButton(tr("OK"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    apply_ = new QPushButton(QStringLiteral("Apply"), this);
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("help"));
    ok_->setDefault(true);
    for (QPushButton* button : {iconBrowse, setBackground_, setText_}) {
        button->setAutoDefault(false);
    }
    iconBrowse->setFixedWidth(units.x(16));

    // The fields over the area.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(units.x(dlu::kGap));
    fields->setVerticalSpacing(units.y(dlu::kGap));
    fields->addWidget(buddyLabel("&Name:", name_, this), 0, 0);
    fields->addWidget(name_, 0, 1, 1, 4);
    fields->addWidget(buddyLabel("&Tool tip:", toolTip, this), 1, 0);
    fields->addWidget(toolTip, 1, 1, 1, 4);
    fields->addWidget(buddyLabel("&Icon:", icon_, this), 2, 0);
    fields->addWidget(icon_, 2, 1);
    fields->addWidget(iconBrowse, 2, 2);
    iconNumber_->setFixedWidth(units.x(32));
    fields->addWidget(iconNumber_, 2, 3);
    // The row keeps its height whether the icon or "(No icon)" shows.
    auto* previewHolder = new QWidget(this);
    previewHolder->setFixedHeight(kPreviewSize);
    auto* previewBox = new QHBoxLayout(previewHolder);
    previewBox->setContentsMargins(0, 0, 0, 0);
    previewBox->addWidget(preview_);
    previewBox->addWidget(noIcon_);
    previewBox->addStretch(1);
    fields->addWidget(previewHolder, 2, 4);
    fields->setColumnStretch(1, 1);

    auto* flags = new QHBoxLayout;
    flags->setSpacing(units.x(dlu::kGap));
    flags->addWidget(ownBackground_);
    setBackground_->setFixedSize(units.toPixels(QSize(24, dlu::kButtonHeight)));
    setText_->setFixedSize(units.toPixels(QSize(24, dlu::kButtonHeight)));
    flags->addWidget(setBackground_);
    flags->addSpacing(units.x(dlu::kMargin));
    flags->addWidget(ownText_);
    flags->addWidget(setText_);
    flags->addSpacing(units.x(dlu::kMargin));
    flags->addWidget(buddyLabel("&Width", width_->lineEdit(), this));
    width_->setFixedWidth(units.x(36));
    flags->addWidget(width_);
    flags->addSpacing(units.x(dlu::kMargin));
    flags->addWidget(hidden);
    flags->addStretch(1);

    QHBoxLayout* buttons = dialogButtons(units, {ok_, cancel_, apply_, help_});

    auto* layout = dialogLayout(this, units, dlu::kGap);
    layout->addLayout(fields);
    layout->addLayout(flags);
    layout->addWidget(buddyLabel("&Button", tabs_, this));
    layout->addWidget(tabs_);
    layout->addWidget(area_);
    layout->addSpacing(units.y(dlu::kGap));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Filling the controls (initialising: no previews yet).
    texts_ = {&model.copy().label, &model.copy().toolTip};
    binding_ = std::make_unique<RecordBinding>(this, config, kItemRows,
                                               std::span<std::uint8_t>(model.copy().fixed.bytes),
                                               std::span<Text* const>(texts_));
    binding_->load();
    model_.name() = toAnsi(name_->currentText());
    icon_->setEditText(fromAnsi(model.shownIconSource()));
    iconNumber_->setValue(model.shownIconNumber());
    area_->render();

    connect(name_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { model_.name() = toAnsi(text); });
    connect(area_, &CommandEntryWidget::edited, this, [this] {
        syncNameFromModel();
        updatePreview();
    });
    connect(icon_, &QComboBox::editTextChanged, this, [this] { updatePreview(); });
    connect(iconNumber_->lineEdit(), &QLineEdit::textChanged, this, [this] { updatePreview(); });
    connect(iconBrowse, &QPushButton::clicked, this, [this] {
        if (std::optional<std::string> path = model_.browseIcon(toAnsi(icon_->currentText()))) {
            icon_->setEditText(fromAnsi(*path));
        }
        updatePreview();
    });
    connect(ownBackground_, &QCheckBox::toggled, this, [this] { updateSetButtons(); });
    connect(ownText_, &QCheckBox::toggled, this, [this] { updateSetButtons(); });
    connect(setBackground_, &QPushButton::clicked, this,
            [this] { model_.chooseBackgroundColour(); });
    connect(setText_, &QPushButton::clicked, this, [this] { model_.chooseTextColour(); });
    switchCommandOnTab(
        tabs_, area_, [this](int tab) { model_.selectTab(tab); }, [this] { updatePreview(); });
    connect(ok_, &QPushButton::clicked, this, &EditListItemDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (store() && applyAction_) {
            applyAction_();
        }
    });
    connectHelp(this, help_, [this] { model_.help(); });

    link_ = linkCommandArea(platform, this, area_);

    initialising_ = false;
    updatePreview();
    updateSetButtons();
    name_->setFocus();
}

EditListItemDialog::~EditListItemDialog() = default;

int EditListItemDialog::iconNumberValue() const {
    const NumberCheck number = checkNumber(iconNumber_->text().toStdString(), NumberRule{});
    return number.value ? static_cast<int>(*number.value) : 0;
}

void EditListItemDialog::syncNameFromModel() {
    const QString shown = fromAnsi(model_.name());
    if (name_->currentText() != shown) {
        name_->setEditText(shown);
    }
}

void EditListItemDialog::updatePreview() {
    if (initialising_) {
        return;
    }
    const std::optional<IconSource> source =
        model_.previewIcon(toAnsi(icon_->currentText()), iconNumberValue());
    const QIcon icon = source ? iconPicture(*source) : QIcon();
    if (icon.isNull()) {
        preview_->clear();
        preview_->hide();
        noIcon_->show();
    } else {
        preview_->setPixmap(icon.pixmap(kPreviewSize, kPreviewSize));
        noIcon_->hide();
        preview_->show();
    }
}

void EditListItemDialog::updateSetButtons() {
    setBackground_->setEnabled(ownBackground_->isChecked());
    setText_->setEnabled(ownText_->isChecked());
}

bool EditListItemDialog::store() {
    if (!binding_->validate(model_.area().ui()) || !iconNumber_->validate(model_.area().ui())) {
        return false;
    }
    binding_->write();
    model_.storeIcon(toAnsi(icon_->currentText()), iconNumberValue());
    model_.storeCommand();
    model_.commit();
    return true;
}

void EditListItemDialog::accept() {
    if (store()) {
        QDialog::accept();
    }
}

} // namespace tarn
