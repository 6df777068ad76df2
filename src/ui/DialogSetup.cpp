/*
 * Gives dialogs a common window setup, margins, button row, combo behaviour and return of focus.
 * Sizes come in as dialog units and are converted through the caller's DialogUnits, so they follow
 * the font it was built from.
 */
#include "ui/DialogSetup.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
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
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setFixedSize(units.toPixels(size));
        row->addWidget(button);
    }
    return row;
}

void makeTypedTextCombo(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // QComboBox connects these signals to itself when it becomes editable, so the disconnects must
    // follow setEditable(true), which also creates the line edit. Making the combo editable anew
    // would bring the connections back.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, combo, nullptr);
}

void giveKeysBackTo(QWidget* list) {
    if (list == nullptr || !list->isVisible()) {
        return;
    }
    if (!list->window()->isActiveWindow()) {
        list->window()->activateWindow();
    }
    list->setFocus(Qt::OtherFocusReason);
}

} // namespace tarn
