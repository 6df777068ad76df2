#pragma once

#include <QSize>
#include <QString>

#include <initializer_list>

#include "ui/DialogUnits.h"

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tarn {

// What every dialog sets up alike, kept in one place so that they all open and sit the same way.

// The window as each dialog opens: `title`, the application's icon, no context-help button,
// modal.
void prepareDialog(QDialog* dialog, const QString& title);

// The vertical layout that fills `owner`, with the standard margin all round and `spacing`
// dialog units between its rows (the style's own spacing when negative).
QVBoxLayout* dialogLayout(QWidget* owner, const DialogUnits& units, int spacing = -1);

// The row of a dialog's buttons at its foot, right-aligned, each `size` dialog units, with the
// standard gap between them.
QHBoxLayout* dialogButtons(const DialogUnits& units, std::initializer_list<QPushButton*> buttons,
                           QSize size = QSize(dlu::kButtonWidth, dlu::kButtonHeight));

// Makes `combo` an editable drop-down whose text is what the user typed, as a Windows combo
// box keeps it: nothing typed is added to the list or completed from it, and neither Enter
// nor leaving the field picks the entry that matches (Qt would report that as the user's
// choice and, on Enter, keep the dialog open). Enter goes on to the dialog's default button.
void makeTypedTextCombo(QComboBox* combo);

// Once a dialog that a tab opened has closed, the keys (Delete, typing, Ctrl+Z) go to the
// tab's `list` again, also where no window manager hands the activation back. Nothing when the
// list is not shown.
void giveKeysBackTo(QWidget* list);

} // namespace tarn
