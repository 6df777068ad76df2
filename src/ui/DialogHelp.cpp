/*
 * Wires a dialog's Help button and its F1 shortcut to one callback; F1 goes through the button's
 * own click, so both take the same path.
 */
#include "ui/DialogHelp.h"

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace tarn {

void connectHelp(QWidget* dialog, QPushButton* help, std::function<void()> openHelp) {
    QObject::connect(help, &QPushButton::clicked, dialog, std::move(openHelp));
    auto* f1 = new QShortcut(QKeySequence::HelpContents, dialog);
    // The QPointer turns null if the button is destroyed before the dialog.
    QObject::connect(f1, &QShortcut::activated, dialog, [button = QPointer<QPushButton>(help)] {
        if (button && !button->isHidden() && button->isEnabled()) {
            button->click();
        }
    });
}

} // namespace tarn
