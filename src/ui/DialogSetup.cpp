#include "ui/DialogSetup.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/AppIcon.h"

namespace tarn {

void prepareDialog(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(appIcon());
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setModal(true);
}

QVBoxLayout* dialogLayout(QWidget* owner, const DialogUnits& units, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(units.x(dlu::kMargin), units.y(dlu::kMargin), units.x(dlu::kMargin),
                               units.y(dlu::kMargin));
    if (spacing >= 0) {
        layout->setSpacing(units.y(spacing));
    }
    return layout;
}

QHBoxLayout* dialogButtons(const DialogUnits& units, std::initializer_list<QPushButton*> buttons,
                           QSize size) {
    auto* row = new QHBoxLayout;
    row->setSpacing(units.x(dlu::kGap));
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setFixedSize(units.toPixels(size));
        row->addWidget(button);
    }
    return row;
}

} // namespace tarn
