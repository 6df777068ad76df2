#include "commands/QtPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <memory>

#include "ui/AnsiText.h"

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
