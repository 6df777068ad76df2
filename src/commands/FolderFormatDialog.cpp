#include "commands/FolderFormatDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/CommandSyntax.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"
#include "ui/NumberField.h"

namespace tarn {

namespace {

// Dialog units.
constexpr int kNumberWidth = 30;
constexpr int kEditWidth = 300;

// The buddy lets a mnemonic in the caption move the focus to the field it describes. With word
// wrap on, a long caption grows in height instead of widening the dialog.
QLabel* wrappedLabel(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

} // namespace

FolderFormatDialog::FolderFormatDialog(FolderFormatForm& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, QString::fromLatin1(FolderFormatForm::kTitle));
    const DialogUnits units(font());

    auto* layout = dialogLayout(this, units, dlu::kGap);

    auto* boxes = new QGridLayout;
    const auto infos = FolderFormatForm::boxes();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        auto* box = new QCheckBox(fromAnsi(infos[i].caption), this);
        box->setTristate(infos[i].threeState);
        box->setCheckState(model.checks[i] == 2   ? Qt::PartiallyChecked
                           : model.checks[i] == 1 ? Qt::Checked
                                                  : Qt::Unchecked);
        boxes_[i] = box;
        boxes->addWidget(box, static_cast<int>(i % 6), static_cast<int>(i / 6));
    }
    layout->addLayout(boxes);

    sort_ = new QComboBox(this);
    for (const char* name : FolderFormatForm::sortNames()) {
        sort_->addItem(QString::fromLatin1(name));
    }
    sort_->setCurrentIndex(static_cast<int>(model.sort));
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(wrappedLabel(FolderFormatForm::kSortCaption, sort_, this));
    sortRow->addWidget(sort_);
    sortRow->addStretch(1);
    layout->addLayout(sortRow);

    columns_ = new NumberField(this);
    columns_->setSpinRange(0, FolderFormatForm::kMaxColumnCount);
    columns_->setRule(NumberRule::between(0, FolderFormatForm::kMaxColumnCount));
    columns_->setText(fromAnsi(model.columnCount));
    const int numberWidth = units.x(kNumberWidth) + columns_->sizeHint().height();
    columns_->setFixedWidth(numberWidth);
    line_ = new QCheckBox(QString::fromLatin1(FolderFormatForm::kLineCaption), this);
    line_->setChecked(model.lineBetweenColumns);
    submenus_ = new QCheckBox(QString::fromLatin1(FolderFormatForm::kSubmenusCaption), this);
    submenus_->setChecked(model.submenusToo);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(columns_);
    columnRow->addWidget(wrappedLabel(FolderFormatForm::kColumnCaption, columns_->lineEdit(), this),
                         1);
    layout->addLayout(columnRow);
    auto* columnBoxes = new QHBoxLayout;
    columnBoxes->addSpacing(numberWidth);
    columnBoxes->addWidget(line_);
    columnBoxes->addWidget(submenus_);
    columnBoxes->addStretch(1);
    layout->addLayout(columnBoxes);

    limit_ = new NumberField(this);
    limit_->setSpinRange(0, FolderFormatForm::kNoTextLimit);
    limit_->setRule(NumberRule::between(0, FolderFormatForm::kNoTextLimit));
    limit_->setText(fromAnsi(model.textLimit));
    limit_->setFixedWidth(numberWidth);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(limit_);
    limitRow->addWidget(wrappedLabel(FolderFormatForm::kTextLimitCaption, limit_->lineEdit(), this),
                        1);
    layout->addLayout(limitRow);

    extensions_ = new QLineEdit(fromAnsi(model.extensions), this);
    extensions_->setMaxLength(static_cast<int>(FolderFormatForm::kMaxLineLength));
    layout->addWidget(wrappedLabel(FolderFormatForm::kExtensionsCaption, extensions_, this));
    layout->addWidget(extensions_);
    command_ = new QLineEdit(fromAnsi(model.command), this);
    command_->setMaxLength(static_cast<int>(FolderFormatForm::kMaxLineLength));
    layout->addWidget(wrappedLabel(FolderFormatForm::kCommandCaption, command_, this));
    layout->addWidget(command_);
    extensions_->setMinimumWidth(units.x(kEditWidth));

    ok_ = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* help = new QPushButton(tr("Help"), this);
    ok_->setDefault(true);
    layout->addLayout(dialogButtons(units, {ok_, cancel, help}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { model_.help(); });
    boxes_[0]->setFocus();
}

void FolderFormatDialog::takeControls() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Qt::CheckState state = boxes_[i]->checkState();
        model_.checks[i] = state == Qt::PartiallyChecked ? 2 : state == Qt::Checked ? 1 : 0;
    }
    model_.sort = static_cast<FolderFormatForm::Sort>(std::max(0, sort_->currentIndex()));
    model_.columnCount = toAnsi(columns_->text());
    model_.lineBetweenColumns = line_->isChecked();
    model_.submenusToo = submenus_->isChecked();
    model_.textLimit = toAnsi(limit_->text());
    model_.extensions = toAnsi(extensions_->text());
    model_.command = toAnsi(command_->text());
}

void FolderFormatDialog::accept() {
    takeControls();
    using Field = FolderFormatForm::Composed::Field;
    const Field field = model_.compose().field;
    if (!model_.ok()) {
        QWidget* focus = field == Field::ColumnCount ? columns_->lineEdit()
                         : field == Field::TextLimit ? limit_->lineEdit()
                         : field == Field::Command   ? command_
                                                     : static_cast<QWidget*>(extensions_);
        focus->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
            edit->selectAll();
        }
        return;
    }
    QDialog::accept();
}

// Sees F1 when the focused control has not used the key itself. Other keys must go on to QDialog,
// which handles Enter and Escape.
void FolderFormatDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        model_.help();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<std::string> FolderFormatDialog::ask(const std::string& line, UserInterface& ui,
                                                   QWidget* parent) {
    std::string buffer = line;
    FolderFormatForm model(buffer, ui);
    FolderFormatDialog dialog(model, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return buffer;
}

} // namespace tarn
