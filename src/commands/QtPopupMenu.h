#pragma once

#include <QPoint>
#include <optional>

#include "commands/PopupMenu.h"
#include "ui/ColumnMenu.h"

class QMenu;
class QWidget;

namespace tarn {

// A PopupMenu shown as a Qt menu, or as a column menu when its items ask for columns of their
// own. Each command's action carries its id as data; separators and submenus carry none, and
// disabled items (a menu's title line) cannot be chosen.
class QtPopupMenu {
public:
    // How the texts of a menu are shown: with "&" before a mnemonic, as the editor's own menus
    // are written, or exactly as they stand (names the user gave, where "&" is a character).
    enum class Texts { Mnemonics, AsWritten };

    // The menu tree; the caller owns it.
    static QMenu* create(const PopupMenu& menu, QWidget* parent);
    // Shows the menu at `at` (the mouse position) and waits for the user: the id of the chosen
    // command, nothing when the menu was closed without a choice. A menu with items that start
    // a column is shown as a column menu (a Qt menu breaks into columns only where the screen
    // ends).
    static std::optional<int> exec(const PopupMenu& menu, QWidget* parent, const QPoint& at);
    // At the mouse position.
    static std::optional<int> exec(const PopupMenu& menu, QWidget* parent);

    // The menu as a column menu's tree (the menu first, then its submenus): an item that
    // starts a column starts one beside the last, without a bar between them.
    static ColumnMenu::Tree columnTree(const PopupMenu& menu, Texts texts);
    // Shows the menu as a column menu at `at` and waits, as exec does.
    static std::optional<int> execColumns(const PopupMenu& menu, QWidget* parent, const QPoint& at,
                                          Texts texts);
};

} // namespace tarn
