/*
 * Runs a small modal dialog that reads one list name and returns it as ANSI bytes. ask() builds
 * the dialog, waits for it to close and reads the field while the dialog still exists. OK goes
 * through accept(), which can keep the dialog open; Cancel goes straight to QDialog::reject and
 * gives nullopt.
 */
#include "lists/NewCommandListDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CommandList.h"
#include "lists/CommandListPropertiesForm.h"
#include "shared/UserInterface.h"
#include "ui/AnsiText.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

NewCommandListDialog::NewCommandListDialog(UserInterface& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    prepareDialog(this, QString::fromLatin1(kTitle));
    const DialogUnits units(font());

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(static_cast<int>(CommandList::kMaxNameLength));
    name_->setMinimumWidth(units.x(140));
    auto* label = new QLabel(QString::fromLatin1(kNameCaption), this);
    label->setBuddy(name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = dialogLayout(this, units);
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, &NewCommandListDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    name_->setFocus();
}

std::string NewCommandListDialog::name() const {
    // The field's limit counts UTF-16 units while the record counts bytes, so the cut is repeated
    // on the converted text.
    return toAnsi(name_->text()).substr(0, CommandList::kMaxNameLength);
}

void NewCommandListDialog::accept() {
    const std::string entered = name();
    // front() is undefined on an empty string, so emptiness is tested first.
    if (!entered.empty() && entered.front() == '*') {
        ui_.showMessage(kNameStartsWithStar);
        name_->setFocus();
        name_->selectAll();
        // Returning without QDialog::accept() keeps exec() running, with the refused name selected
        // for retyping.
        return;
    }
    QDialog::accept();
}

std::optional<std::string> NewCommandListDialog::ask(UserInterface& ui, QWidget* parent) {
    NewCommandListDialog dialog(ui, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.name();
}

} // namespace tarn
