#include "lists/ItemChangeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"

namespace tarn {

namespace {

// Dialog units.
constexpr int kNumberWidth = 30;
constexpr int kListWidth = 160;
constexpr int kButtonWidth = 60;

Qt::CheckState checkStateOf(int state) {
    return state == ItemChangeForm::kUnchanged ? Qt::PartiallyChecked
           : state == 1                        ? Qt::Checked
                                               : Qt::Unchecked;
}

int stateOf(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::PartiallyChecked:
        return ItemChangeForm::kUnchanged;
    case Qt::Checked:
        return 1;
    default:
        return 0;
    }
}

} // namespace

ItemChangeDialog::ItemChangeDialog(ItemChangeForm& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, QString::fromLatin1(ItemChangeForm::kTitle));
    const DialogUnits units(font());

    list_ = new QComboBox(this);
    makeTypedTextCombo(list_);
    for (const std::string& name : model.listNames()) {
        list_->addItem(fromAnsi(name));
    }
    list_->setEditText(fromAnsi(model.listName));
    list_->setMinimumWidth(units.x(kListWidth));
    auto* listLabel = new QLabel(QString::fromLatin1(ItemChangeForm::kListCaption), this);
    listLabel->setBuddy(list_);

    const auto numberField = [&](const std::string& text) {
        auto* field = new NumberField(this);
        field->setSpinRange(0, ItemChangeForm::kMaxItemNumber);
        field->setRule(NumberRule::between(0, ItemChangeForm::kMaxItemNumber));
        field->setText(fromAnsi(text));
        field->setFixedWidth(units.x(kNumberWidth) + field->sizeHint().height());
        return field;
    };
    first_ = numberField(model.firstItem);
    last_ = numberField(model.lastItem);
    auto* rangeLabel = new QLabel(QString::fromLatin1(ItemChangeForm::kRangeCaption), this);
    rangeLabel->setBuddy(first_->lineEdit());

    const auto threeState = [&](const char* caption, int state) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setTristate(true);
        box->setCheckState(checkStateOf(state));
        return box;
    };
    hide_ = threeState(ItemChangeForm::kHideCaption, model.hide);
    ownText_ = threeState(ItemChangeForm::kOwnTextCaption, model.ownText);
    ownBack_ = threeState(ItemChangeForm::kOwnBackCaption, model.ownBack);
    textColour_ = new QPushButton(QString::fromLatin1(ItemChangeForm::kTextColourCaption), this);
    backColour_ = new QPushButton(QString::fromLatin1(ItemChangeForm::kBackColourCaption), this);

    newText_ = new QLineEdit(fromAnsi(model.newText), this);
    newText_->setMaxLength(static_cast<int>(ItemChangeForm::kTextLimit));
    auto* newTextLabel = new QLabel(QString::fromLatin1(ItemChangeForm::kNewTextCaption), this);
    newTextLabel->setBuddy(newText_);
    save_ = new QCheckBox(QString::fromLatin1(ItemChangeForm::kSaveCaption), this);
    save_->setChecked(model.save);

    auto* layout = dialogLayout(this, units, dlu::kGap);
    layout->addWidget(listLabel);
    layout->addWidget(list_);
    auto* range = new QHBoxLayout;
    range->addWidget(rangeLabel);
    range->addWidget(first_);
    range->addWidget(last_);
    range->addStretch(1);
    layout->addLayout(range);
    layout->addWidget(new QLabel(QString::fromLatin1(ItemChangeForm::kRangeNote), this));
    layout->addWidget(hide_);
    auto* colours = new QGridLayout;
    colours->addWidget(ownText_, 0, 0);
    colours->addWidget(textColour_, 0, 1);
    colours->addWidget(ownBack_, 1, 0);
    colours->addWidget(backColour_, 1, 1);
    layout->addLayout(colours);
    layout->addWidget(newTextLabel);
    layout->addWidget(newText_);
    layout->addWidget(save_);

    ok_ = new QPushButton(tr("OK"), this);
    auto* help = new QPushButton(tr("Help"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);
    layout->addLayout(
        dialogButtons(units, {ok_, help, cancel}, QSize(kButtonWidth, dlu::kButtonHeight)));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(textColour_, &QPushButton::clicked, this, [this] { model_.chooseTextColour(); });
    connect(backColour_, &QPushButton::clicked, this, [this] { model_.chooseBackColour(); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { model_.help(); });
    list_->setFocus();
}

// Copies each editable control into the model. It has to run before compose(), which works on the
// model and knows nothing of the widgets; a new control needs a line here as well as in the
// constructor.
void ItemChangeDialog::takeControls() {
    model_.listName = toAnsi(list_->currentText());
    model_.firstItem = toAnsi(first_->text());
    model_.lastItem = toAnsi(last_->text());
    model_.hide = stateOf(hide_);
    model_.ownText = stateOf(ownText_);
    model_.ownBack = stateOf(ownBack_);
    model_.newText = toAnsi(newText_->text());
    model_.save = save_->isChecked();
}

void ItemChangeDialog::accept() {
    takeControls();
    using Field = ItemChangeForm::Composed::Field;
    const Field field = model_.compose().field;
    if (!model_.ok()) {
        QWidget* focus = field == Field::FirstItem  ? first_->lineEdit()
                         : field == Field::LastItem ? last_->lineEdit()
                         : field == Field::ListName ? static_cast<QWidget*>(list_)
                                                    : newText_;
        focus->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
            edit->selectAll();
        }
        return;
    }
    QDialog::accept();
}

void ItemChangeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        model_.help();
        return;
    }
    // The other keys have to reach QDialog, which handles Enter and Escape.
    QDialog::keyPressEvent(event);
}

std::optional<std::string> ItemChangeDialog::ask(const std::string& text, std::size_t room,
                                                 Configuration& config, UserInterface& ui,
                                                 QWidget* parent) {
    std::string buffer = text;
    ItemChangeForm model(buffer, room, config, ui);
    ItemChangeDialog dialog(model, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return buffer;
}

} // namespace tarn
