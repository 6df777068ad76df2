#include "commands/QtPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>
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

void addColumnMenu(ColumnMenu::Tree& tree, std::size_t at,
                   const std::vector<PopupMenu::Item>& items, QtPopupMenu::Texts texts) {
    using Entry = ColumnMenu::Entry;
    using Type = PopupMenu::Item::Type;
    for (const PopupMenu::Item& item : items) {
        QString text = fromAnsi(item.text);
        if (texts == QtPopupMenu::Texts::AsWritten) {
            text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        }
        Entry entry;
        switch (item.type) {
        case Type::Separator:
            entry = Entry::separator();
            break;
        case Type::Submenu: {
            const std::size_t submenu = tree.size();
            tree.emplace_back();
            addColumnMenu(tree, submenu, item.items, texts);
            entry = Entry::submenuOf(text, static_cast<int>(submenu));
            break;
        }
        case Type::Command:
            entry = Entry::command(text, item.id);
            break;
        }
        entry.enabled = entry.enabled && item.enabled;
        if (item.startsColumn) {
            entry.column = Entry::Column::NewWithoutBar;
        }
        tree[at].entries.push_back(std::move(entry));
    }
}

} // namespace

ColumnMenu::Tree QtPopupMenu::columnTree(const PopupMenu& menu, Texts texts) {
    ColumnMenu::Tree tree(1);
    addColumnMenu(tree, 0, menu.items, texts);
    return tree;
}

std::optional<int> QtPopupMenu::execColumns(const PopupMenu& menu, QWidget* parent,
                                            const QPoint& at, Texts texts) {
    const std::optional<int> id = ColumnMenu::exec(columnTree(menu, texts), 0, at, parent);
    if (!id || menu.find(*id) == nullptr) {
        return std::nullopt;
    }
    return id;
}

QMenu* QtPopupMenu::create(const PopupMenu& menu, QWidget* parent) {
    auto* qmenu = new QMenu(parent);
    fill(qmenu, menu.items);
    return qmenu;
}

std::optional<int> QtPopupMenu::exec(const PopupMenu& menu, QWidget* parent, const QPoint& at) {
    // A Qt menu breaks into columns only where the screen ends, so a menu that asks for its
    // own columns (the key menu of *Keys) is shown by the column menu.
    const auto& items = menu.items;
    if (std::any_of(items.begin(), items.end(),
                    [](const PopupMenu::Item& item) { return item.startsColumn; })) {
        return execColumns(menu, parent, at, Texts::Mnemonics);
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
