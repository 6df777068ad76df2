#pragma once

#include <QSize>
#include <QString>

#include <initializer_list>

#include "ui/DialogUnits.h"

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

} // namespace tarn
