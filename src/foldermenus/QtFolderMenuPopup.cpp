/*
 * Turns folder menus into the tree a column menu shows at the mouse position, and hands back the
 * id of the picked command. show() derives two things from the same menus, the entries and an icon
 * lookup, and they match only because both walk the menus and their items in the same order.
 * metrics() gives the screen and font sizes that go with such a menu, taken from the screen the
 * cursor is on.
 */
#include "foldermenus/QtFolderMenuPopup.h"

#include "foldermenus/IconPicture.h"
#include "ui/AnsiText.h"

#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace tarn {

QString QtFolderMenuPopup::actionText(const FolderMenu::Item& item) {
    QString label = fromAnsi(item.label).replace(QLatin1Char('&'), QLatin1String("&&"));
    if (item.mnemonic == '\0') {
        return label;
    }
    // The shown text is cut as a whole; the label part is what remains after the prefix.
    const std::string full = item.text();
    // With the mnemonic 'a' the prefix is "&a: ", four bytes. Only the text after it gets its "&"
    // doubled, so the prefix keeps the single one that marks the key. A text no longer than the
    // prefix leaves an empty rest.
    const std::string prefix = std::string("&") + item.mnemonic + ": ";
    const std::string rest = full.size() > prefix.size() ? full.substr(prefix.size()) : "";
    return fromAnsi(prefix) + fromAnsi(rest).replace(QLatin1Char('&'), QLatin1String("&&"));
}

ColumnMenu::Tree QtFolderMenuPopup::columnTree(const std::vector<FolderMenu>& menus) {
    using Entry = ColumnMenu::Entry;
    // Each menu has its slot even when it holds no items, so a position in the tree is the same
    // position in `menus`.
    ColumnMenu::Tree tree(menus.size());
    for (std::size_t m = 0; m < menus.size(); ++m) {
        for (const FolderMenu::Item& item : menus[m].items) {
            Entry entry;
            switch (item.type) {
            case FolderMenu::Item::Type::Command:
                entry = Entry::command(actionText(item), item.id);
                break;
            case FolderMenu::Item::Type::Submenu:
                entry = Entry::submenuOf(actionText(item), item.submenu);
                break;
            case FolderMenu::Item::Type::Separator:
                entry = Entry::separator();
                break;
            case FolderMenu::Item::Type::Note:
                entry = Entry::note(actionText(item));
                break;
            }
            // This has to follow the switch above, which replaces the whole entry and would wipe
            // out a column set earlier.
            switch (item.columnBreak) {
            case FolderMenu::Item::ColumnBreak::None:
                break;
            case FolderMenu::Item::ColumnBreak::WithBar:
                entry.column = Entry::Column::NewWithBar;
                break;
            case FolderMenu::Item::ColumnBreak::WithoutBar:
                entry.column = Entry::Column::NewWithoutBar;
                break;
            }
            tree[m].entries.push_back(std::move(entry));
        }
    }
    return tree;
}

ColumnMenu::IconProvider QtFolderMenuPopup::iconProvider(const std::vector<FolderMenu>& menus) {
    // The menus outlive no pick; the provider keeps its own copy of the icon sources only.
    auto sources = std::make_shared<std::vector<std::vector<std::optional<IconSource>>>>();
    for (const FolderMenu& menu : menus) {
        std::vector<std::optional<IconSource>>& icons = sources->emplace_back();
        for (const FolderMenu::Item& item : menu.items) {
            // Items without an icon are stored too, as empty optionals, so that entry numbers stay
            // equal to those of columnTree().
            icons.push_back(item.icon);
        }
    }
    return [sources](int menu, int entry) -> QIcon {
        const auto m = static_cast<std::size_t>(menu);
        const auto e = static_cast<std::size_t>(entry);
        // A negative number becomes a huge one in the cast, so this bounds check turns it away as
        // well.
        if (m >= sources->size() || e >= (*sources)[m].size() || !(*sources)[m][e]) {
            return {};
        }
        return iconPicture(*(*sources)[m][e]);
    };
}

MenuMetrics QtFolderMenuPopup::metrics() {
    MenuMetrics metrics;
    // screenAt() gives null when the cursor lies on no screen. With no primary screen either, the
    // height and DPI keep the defaults of MenuMetrics.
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
    // A font of 12 pixels gives -12; the lower bound of 1 keeps the result from being zero or
    // positive.
    metrics.menuFontHeight = -qMax(1, font.pixelSize());
    // The menus know the height they draw an entry with; the font's rule would only guess it.
    metrics.itemHeight = ColumnMenu::entryHeight();
    return metrics;
}

std::optional<int> QtFolderMenuPopup::show(const std::vector<FolderMenu>& menus, int top) {
    // The parent is held in a QPointer, so it reads as null here once that widget has been
    // destroyed.
    return ColumnMenu::exec(columnTree(menus), top, QCursor::pos(), parent_, iconProvider(menus));
}

void QtFolderMenuPopup::beep() {
    QApplication::beep();
}

} // namespace tarn
