#include "commands/QtPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <memory>

#include "ui/AnsiText.h"
#include "ui/ColumnPopupMenu.h"

namespace tarn {

namespace {

void fill(QMenu* menu, const std::vector<PopupMenu::Item>& items) {
    using Type = PopupMenu::Item::Type;
    for (const PopupMenu::Item& item : items) {
        switch (item.type) {
        case Type::Separator:
            menu->addSeparator();
            break;
        case Type::Submenu: {
            // Menu texts mark their mnemonics with "&" as Qt does.
            QMenu* submenu = menu->addMenu(fromAnsi(item.text));
            submenu->menuAction()->setEnabled(item.enabled);
            fill(submenu, item.items);
            break;
        }
        case Type::Command: {
            QAction* action = menu->addAction(fromAnsi(item.text));
            action->setEnabled(item.enabled);
            if (item.enabled) {
                action->setData(item.id);
            }
            break;
        }
        }
        // Qt menus have no column breaks; a menu taller than the screen is wrapped by Qt.
    }
}

} // namespace

QMenu* QtPopupMenu::create(const PopupMenu& menu, QWidget* parent) {
    auto* qmenu = new QMenu(parent);
    fill(qmenu, menu.items);
    return qmenu;
}

std::optional<int> QtPopupMenu::exec(const PopupMenu& menu, QWidget* parent, const QPoint& at) {
    // A Qt menu breaks into columns only where the screen ends, so a one-level menu that asks
    // for its own columns (the key menu of *Keys) is shown by the column menu.
    const auto& items = menu.items;
    const bool columns = std::any_of(items.begin(), items.end(),
                                     [](const PopupMenu::Item& item) { return item.startsColumn; });
    const bool submenus = std::any_of(items.begin(), items.end(), [](const PopupMenu::Item& item) {
        return item.type == PopupMenu::Item::Type::Submenu;
    });
    if (columns && !submenus) {
        return ColumnPopupMenu::exec(menu, parent, at);
    }
    const std::unique_ptr<QMenu> qmenu(create(menu, parent));
    const QAction* chosen = qmenu->exec(at);
    if (chosen == nullptr || !chosen->data().isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const int id = chosen->data().toInt(&ok);
    if (!ok || menu.find(id) == nullptr) {
        return std::nullopt;
    }
    return id;
}

std::optional<int> QtPopupMenu::exec(const PopupMenu& menu, QWidget* parent) {
    return exec(menu, parent, QCursor::pos());
}

} // namespace tarn
