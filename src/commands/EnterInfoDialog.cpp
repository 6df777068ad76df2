#include "commands/EnterInfoDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

namespace {

// Dialog units.
constexpr int kEditWidth = 186;
constexpr int kEditHeight = 12;

} // namespace

EnterInfoDialog::EnterInfoDialog(EnterInfoForm& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, fromAnsi(model.windowTitle()));

    const DialogUnits units(font());
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(static_cast<int>(EnterInfoForm::kTextLimit));
    edit_->setText(fromAnsi(model.text()));
    edit_->selectAll();
    edit_->setFixedSize(units.toPixels(QSize(kEditWidth, kEditHeight)));
    ok_ = new QPushButton(tr("OK"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);

    auto* layout = dialogLayout(this, units, dlu::kMargin);
    layout->addWidget(edit_);
    layout->addLayout(dialogButtons(units, {ok_, cancel_}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.textEdited(toAnsi(text));
        const QString kept = fromAnsi(model_.text());
        if (kept != text) {
            edit_->setText(kept);
        }
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    edit_->setFocus();
}

bool EnterInfoDialog::ask(QWidget* parent, std::string& buffer, const std::string& title) {
    return askText(
        [parent](EnterInfoForm& model) {
            EnterInfoDialog dialog(model, parent);
            return dialog.exec() == QDialog::Accepted;
        },
        buffer, title);
}

} // namespace tarn
