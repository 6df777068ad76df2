#include "events/EditHotKeyMouseActionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/CommandAreaDialog.h"
#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "events/HotKeyEditing.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/RecordBinding.h"

namespace tarn {

namespace {

constexpr std::uint16_t kKeyWord = HotKeyRecord::keyWord.offset;
constexpr std::uint16_t kCaptionsText = 0;

constexpr BindingRow bitRow(const char* control, std::uint32_t bit) {
    return {.control = control,
            .kind = BindingKind::Bits,
            .record = BoundRecord::Edited,
            .offset = kKeyWord,
            .bits = {.checked = {{{kKeyWord, bit}}}}};
}

// The boxes write their bits into a cleared word; the code is the key list's, added on OK. All
// six boxes are read, enabled or not.
constexpr BindingRow kKeyRows[] = {
    {.control = nullptr,
     .kind = BindingKind::FlagWord,
     .record = BoundRecord::Edited,
     .offset = kKeyWord,
     .keep = 0},
    bitRow("shift", HotKeyRecord::kShift),
    bitRow("ctrl", HotKeyRecord::kCtrl),
    bitRow("alt", HotKeyRecord::kAlt),
    bitRow("win", HotKeyRecord::kWin),
    bitRow("charThenKey", HotKeyRecord::kCharThenKey),
    bitRow("disable", HotKeyRecord::kDisabled),
    {.control = "captions",
     .kind = BindingKind::Text,
     .record = BoundRecord::EditedText,
     .offset = kCaptionsText,
     .maxLength = EditHotKeyMouseActionForm::kMaxCaptionsLength},
};

struct BoxBit {
    const char* name;
    std::uint32_t bit;
};
constexpr BoxBit kBoxes[] = {
    {"shift", HotKeyRecord::kShift},
    {"ctrl", HotKeyRecord::kCtrl},
    {"alt", HotKeyRecord::kAlt},
    {"win", HotKeyRecord::kWin},
    {"charThenKey", HotKeyRecord::kCharThenKey},
    {"disable", HotKeyRecord::kDisabled},
};

QCheckBox* checkBox(const char* caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

EditHotKeyMouseActionDialog::EditHotKeyMouseActionDialog(EditHotKeyMouseActionForm& model,
                                                         Configuration& config, Platform* platform,
                                                         QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, QString::fromLatin1(EditHotKeyMouseActionForm::kTitle));
    const DialogUnits units(font());

    // Created in the order of the Tab key.
    modifiers_ = {checkBox("Shi&ft", "shift", this), checkBox("C&trl", "ctrl", this),
                  checkBox("A&lt", "alt", this), checkBox("&Win", "win", this)};
    charThenKey_ = checkBox("", "charThenKey", this);
    charLabel_ = new QLabel(fromAnsi(model.charThenKeyLabel()), this);
    charLabel_->setObjectName(QStringLiteral("charThenKeyLabel"));
    auto* keyLabel = new QLabel(QStringLiteral("Key/&Mouse"), this);
    key_ = new QComboBox(this);
    key_->setObjectName(QStringLiteral("key"));
    key_->setEditable(false);
    key_->setMaxVisibleItems(30);
    for (const KeyActionTable::Entry& entry : model.table().entries()) {
        key_->addItem(fromAnsi(entry.name), entry.code);
    }
    keyLabel->setBuddy(key_);
    disable_ = checkBox("&Disable", "disable", this);
    sameKey_ = new QLabel(this);
    sameKey_->setObjectName(QStringLiteral("sameKey"));
    sameKey_->setWordWrap(true);
    // Room for the line whether it shows or not, so that the dialog keeps its size. A long
    // command in it, a word that cannot wrap, must not widen the dialog past the screen: the line
    // takes the width the other controls give it, and its tool tip holds the whole text.
    sameKey_->setMinimumHeight(2 * sameKey_->fontMetrics().height());
    sameKey_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* captionsLabel = new QLabel(QString::fromLatin1(kCaptionsLabel), this);
    captions_ = new QLineEdit(this);
    captions_->setObjectName(QStringLiteral("captions"));
    captionsLabel->setBuddy(captions_);
    area_ = new CommandEntryWidget(model.controller(), this);
    ok_ = new QPushButton(tr("OK"), this);
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("help"));
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);

    auto* keyRow = new QHBoxLayout;
    keyRow->setSpacing(units.x(dlu::kGap));
    for (QCheckBox* box : modifiers_) {
        keyRow->addWidget(box);
    }
    keyRow->addSpacing(units.x(dlu::kMargin));
    keyRow->addWidget(charThenKey_);
    keyRow->addWidget(charLabel_);
    keyRow->addSpacing(units.x(dlu::kMargin));
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(key_, 1);
    keyRow->addSpacing(units.x(dlu::kMargin));
    keyRow->addWidget(disable_);

    QHBoxLayout* buttons = dialogButtons(units, {ok_, help_, cancel_});

    QVBoxLayout* layout = dialogLayout(this, units, dlu::kGap);
    layout->addLayout(keyRow);
    layout->addWidget(sameKey_);
    layout->addWidget(captionsLabel);
    layout->addWidget(captions_);
    layout->addWidget(area_);
    layout->addSpacing(units.y(dlu::kGap));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    texts_ = {&model.copy().windowCaptions};
    binding_ = std::make_unique<RecordBinding>(this, config, kKeyRows,
                                               std::span<std::uint8_t>(model.copy().fixed.bytes),
                                               std::span<Text* const>(texts_));
    binding_->load();
    key_->setCurrentIndex(static_cast<int>(model.shownEntry()));
    area_->render();
    updateEnabling();
    updateSameKey();

    for (QCheckBox* box :
         {modifiers_[0], modifiers_[1], modifiers_[2], modifiers_[3], charThenKey_}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            updateEnabling();
            updateSameKey();
        });
    }
    connect(disable_, &QCheckBox::toggled, this, [this] { updateSameKey(); });
    connect(key_, &QComboBox::currentIndexChanged, this, [this] { updateSameKey(); });
    connect(captions_, &QLineEdit::textChanged, this, [this] { updateSameKey(); });
    connect(ok_, &QPushButton::clicked, this, &EditHotKeyMouseActionDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, help_, [this] { model_.help(); });

    link_ = linkCommandArea(platform, this, area_);
    key_->setFocus();
}

EditHotKeyMouseActionDialog::~EditHotKeyMouseActionDialog() = default;

QCheckBox* EditHotKeyMouseActionDialog::box(const char* name) const {
    return findChild<QCheckBox*>(QString::fromLatin1(name));
}

std::uint32_t EditHotKeyMouseActionDialog::boxBits() const {
    std::uint32_t bits = 0;
    for (const BoxBit& b : kBoxes) {
        if (box(b.name)->isChecked()) {
            bits |= b.bit;
        }
    }
    return bits;
}

void EditHotKeyMouseActionDialog::updateEnabling() {
    const EditHotKeyMouseActionForm::Enabling e = model_.enabling(charThenKey_->isChecked());
    charThenKey_->setEnabled(e.charThenKey);
    // The check marks stay, and are stored as well.
    for (QCheckBox* box : modifiers_) {
        box->setEnabled(e.modifiers);
    }
}

void EditHotKeyMouseActionDialog::updateSameKey() {
    const std::string text =
        model_.sameKeyText(static_cast<std::size_t>(std::max(0, key_->currentIndex())), boxBits(),
                           toAnsi(captions_->text()));
    sameKey_->setText(fromAnsi(text));
    sameKey_->setToolTip(sameKey_->text());
}

void EditHotKeyMouseActionDialog::accept() {
    binding_->write();
    model_.storeKey(static_cast<std::size_t>(std::max(0, key_->currentIndex())));
    model_.storeCommand();
    model_.commit();
    QDialog::accept();
}

} // namespace tarn
