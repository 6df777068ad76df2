/*
 * Shows one line of text from a model in a small modal dialog and keeps the model in step while
 * the user types. Each user edit goes to the model first, and the field then takes over whatever
 * the model kept. The model therefore already holds the text when OK closes the dialog, and ask()
 * leaves it to askText to bring it into the caller's buffer.
 */
#include "commands/EnterInfoDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/AnsiText.h"
#include "ui/AppIcon.h"
#include "ui/DialogUnits.h"

namespace tarn {

namespace {

// Dialog units.
constexpr int kMargin = 7;
constexpr int kEditWidth = 186;
constexpr int kEditHeight = 12;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

} // namespace

EnterInfoDialog::EnterInfoDialog(CEnterInfoDlg& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(fromAnsi(model.windowTitle()));
    setWindowIcon(appIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    const DialogUnits units(font());
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(static_cast<int>(CEnterInfoDlg::kTextLimit));
    edit_->setText(fromAnsi(model.text()));
    // Selects the initial text, so that the first key typed replaces it; this has to follow
    // setText(), which drops the selection.
    edit_->selectAll();
    edit_->setFixedSize(units.toPixels(QSize(kEditWidth, kEditHeight)));
    ok_ = new QPushButton(tr("OK"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);
    for (QPushButton* button : {ok_, cancel_}) {
        button->setFixedSize(units.toPixels(QSize(kButtonWidth, kButtonHeight)));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(units.x(kMargin), units.y(kMargin), units.x(kMargin),
                               units.y(kMargin));
    layout->setSpacing(units.y(kMargin));
    layout->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(units.x(kButtonGap));
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited is emitted for the user's changes only, not for setText(), so the correction
    // below does not call this handler again. The text is written back only when the model kept
    // something different, since setText() moves the caret to the end and would disturb typing in
    // the middle of the line.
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
    // askText supplies the model and receives true for OK; the dialog is gone again before the
    // callback returns.
    return askText(
        [parent](CEnterInfoDlg& model) {
            EnterInfoDialog dialog(model, parent);
            return dialog.exec() == QDialog::Accepted;
        },
        buffer, title);
}

} // namespace tarn
