#include "foldermenus/QtFolderMenuPopup.h"

#include "ui/AnsiText.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <memory>

namespace tarn {

namespace {

void fillMenu(QMenu* menu, const std::vector<FolderMenu>& menus, int index,
              std::vector<bool>& open) {
    open[static_cast<std::size_t>(index)] = true;
    for (const FolderMenu::Item& item : menus[static_cast<std::size_t>(index)].items) {
        if (item.columnBreak == FolderMenu::Item::ColumnBreak::WithBar &&
            !menu->actions().isEmpty()) {
            menu->addSeparator();
        }
        switch (item.type) {
        case FolderMenu::Item::Type::Separator:
            menu->addSeparator();
            break;
        case FolderMenu::Item::Type::Note:
            menu->addAction(QtFolderMenuPopup::actionText(item))->setEnabled(false);
            break;
        case FolderMenu::Item::Type::Command:
            menu->addAction(QtFolderMenuPopup::actionText(item))->setData(item.id);
            break;
        case FolderMenu::Item::Type::Submenu: {
            const int child = item.submenu;
            if (child < 0 || static_cast<std::size_t>(child) >= menus.size() ||
                open[static_cast<std::size_t>(child)]) {
                break;
            }
            QMenu* submenu = menu->addMenu(QtFolderMenuPopup::actionText(item));
            fillMenu(submenu, menus, child, open);
            break;
        }
        }
    }
    open[static_cast<std::size_t>(index)] = false;
}

} // namespace

QString QtFolderMenuPopup::actionText(const FolderMenu::Item& item) {
    QString label = fromAnsi(item.label).replace(QLatin1Char('&'), QLatin1String("&&"));
    if (item.mnemonic == '\0') {
        return label;
    }
    // The shown text is cut as a whole; the label part is what remains after the prefix.
    const std::string full = item.text();
    const std::string prefix = std::string("&") + item.mnemonic + ": ";
    const std::string rest = full.size() > prefix.size() ? full.substr(prefix.size()) : "";
    return fromAnsi(prefix) + fromAnsi(rest).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QMenu* QtFolderMenuPopup::createMenu(const std::vector<FolderMenu>& menus, int top,
                                     QWidget* parent) {
    auto* menu = new QMenu(parent);
    if (top >= 0 && static_cast<std::size_t>(top) < menus.size()) {
        std::vector<bool> open(menus.size(), false);
        fillMenu(menu, menus, top, open);
    }
    return menu;
}

MenuMetrics QtFolderMenuPopup::metrics() {
    MenuMetrics metrics;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        metrics.screenHeight = screen->geometry().height();
        metrics.verticalDpi = qRound(screen->logicalDotsPerInchY());
    }
    // As a LOGFONT gives it: the character height in pixels, negative.
    const QFontInfo font(QApplication::font("QMenu"));
    metrics.menuFontHeight = -qMax(1, font.pixelSize());
    return metrics;
}

std::optional<int> QtFolderMenuPopup::show(const std::vector<FolderMenu>& menus, int top) {
    std::unique_ptr<QMenu> menu(createMenu(menus, top, parent_));
    QAction* chosen = menu->exec(QCursor::pos());
    if (chosen == nullptr || !chosen->data().isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const int id = chosen->data().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

void QtFolderMenuPopup::beep() {
    QApplication::beep();
}

} // namespace tarn
