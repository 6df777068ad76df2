#pragma once

#include <QPoint>
#include <optional>

#include "commands/PopupMenu.h"

class QMenu;
class QWidget;

namespace tarn {

// A PopupMenu shown as a Qt menu. Each command's action carries its id as data; separators and
// submenus carry none, and disabled items (a menu's title line) cannot be chosen.
class QtPopupMenu {
public:
    // The menu tree; the caller owns it.
    static QMenu* create(const PopupMenu& menu, QWidget* parent);
    // Shows the menu at `at` (the mouse position) and waits for the user: the id of the chosen
    // command, nothing when the menu was closed without a choice.
    static std::optional<int> exec(const PopupMenu& menu, QWidget* parent, const QPoint& at);
    // At the mouse position.
    static std::optional<int> exec(const PopupMenu& menu, QWidget* parent);
};

} // namespace tarn
