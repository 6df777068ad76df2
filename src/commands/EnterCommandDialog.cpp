#include "commands/EnterCommandDialog.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "commands/CommandEntryWidget.h"
#include "commands/DialogWindowLink.h"
#include "ui/AnsiText.h"
#include "ui/AppIcon.h"
#include "ui/DialogUnits.h"

namespace tarn {

namespace {

// Dialog units: the margin around the dialog, the buttons and the gap between them.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

} // namespace

EnterCommandDialog::EnterCommandDialog(CEnterCommandDlg& model, Platform* platform, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(fromAnsi(CEnterCommandDlg::kTitle));
    setWindowIcon(appIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    const DialogUnits units(font());
    area_ = new CommandEntryWidget(model.controller(), this);
    ok_ = new QPushButton(tr("OK"), this);
    help_ = new QPushButton(QString::fromLatin1(kHelpCaption), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    ok_->setDefault(true);
    for (QPushButton* button : {ok_, help_, cancel_}) {
        button->setFixedSize(units.toPixels(QSize(kButtonWidth, kButtonHeight)));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(units.x(kMargin), units.y(kMargin), units.x(kMargin),
                               units.y(kMargin));
    layout->setSpacing(units.y(kMargin));
    layout->addWidget(area_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(units.x(kButtonGap));
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(help_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // A dialog of fixed size, as its layout in dialog units says.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] { model_.help(); });
    // Every other help request in the dialog opens the same topic.
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] { model_.help(); });

    if (platform != nullptr) {
        link_ = new DialogWindowLink(
            *platform, this,
            [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
                return area_->postWindowMessage(message, wParam, lParam);
            });
    }
    area_->widget(ControlId::CommandField)->setFocus();
}

std::optional<std::string> EnterCommandDialog::ask(const CommandEntryServices& services,
                                                   Platform* platform, QWidget* parent) {
    return CEnterCommandDlg::ask(services, [platform, parent](CEnterCommandDlg& model) {
        EnterCommandDialog dialog(model, platform, parent);
        return dialog.exec() == QDialog::Accepted;
    });
}

} // namespace tarn
