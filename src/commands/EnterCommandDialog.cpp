#include "commands/EnterCommandDialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "commands/CommandAreaDialog.h"
#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "ui/AnsiText.h"
#include "ui/DialogHelp.h"
#include "ui/DialogSetup.h"
#include "ui/DialogUnits.h"

namespace tarn {

EnterCommandDialog::EnterCommandDialog(EnterCommandForm& model, Platform* platform, QWidget* parent)
    : QDialog(parent), model_(model) {
    prepareDialog(this, fromAnsi(EnterCommandForm::kTitle));

    const DialogUnits units(font());
    area_ = new CommandEntryWidget(model.controller(), this);
    ok_ = new QPushButton(tr("OK"), this);
    help_ = new QPushButton(QString::fromLatin1(kHelpCaption), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);

    auto* layout = dialogLayout(this, units, dlu::kMargin);
    layout->addWidget(area_);
    layout->addLayout(dialogButtons(units, {ok_, help_, cancel_}));
    // A dialog of fixed size, as its layout in dialog units says.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, help_, [this] { model_.help(); });

    link_ = linkCommandArea(platform, this, area_);
    area_->widget(ControlId::CommandField)->setFocus();
}

std::optional<std::string> EnterCommandDialog::ask(const CommandEntryServices& services,
                                                   Platform* platform, QWidget* parent) {
    return EnterCommandForm::ask(services, [platform, parent](EnterCommandForm& model) {
        EnterCommandDialog dialog(model, platform, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace tarn
