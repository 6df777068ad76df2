/*
 * Ties a dialog's help button and its help key to one callback, with the dialog as context for
 * both connections.
 */
#include "ui/DialogHelp.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace tarn {

void connectHelp(QWidget* dialog, QPushButton* help, std::function<void()> openHelp) {
    // Passed by copy, since the second connection moves the callback away.
    QObject::connect(help, &QPushButton::clicked, dialog, openHelp);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, std::move(openHelp));
}

} // namespace tarn
