#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ui/ColumnMenu.h"

#include <functional>
#include <optional>

namespace tarn {
namespace {

using Entry = ColumnMenu::Entry;

// Forty commands (ids 100 on), a new column every `every` entries.
ColumnMenu::Tree commands(int every, Entry::Column kind) {
    ColumnMenu::Tree tree(1);
    for (int i = 0; i < 40; ++i) {
        Entry entry = Entry::command(QStringLiteral("Entry %1").arg(i), 100 + i);
        if (i > 0 && i % every == 0) {
            entry.column = kind;
        }
        tree[0].entries.push_back(entry);
    }
    return tree;
}

ColumnMenu* openMenu() {
    return qobject_cast<ColumnMenu*>(QApplication::activePopupWidget());
}

// Shows the tree and runs `steps` on the open menu from inside its event loop.
std::optional<int> run(const ColumnMenu::Tree& tree, std::function<void()> steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        steps();
        // Whatever a failed step left open is closed, so that the test ends.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    const std::optional<int> chosen = ColumnMenu::exec(tree, 0, QPoint(10, 10));
    EXPECT_TRUE(ran);
    return chosen;
}

TEST(ColumnMenu, BreaksStartColumnsSideBySideWithOrWithoutABar) {
    for (const Entry::Column kind : {Entry::Column::NewWithBar, Entry::Column::NewWithoutBar}) {
        const ColumnMenu menu(commands(22, kind), 0);
        ASSERT_EQ(menu.columnCount(), 2);
        EXPECT_EQ(menu.barBefore(1), kind == Entry::Column::NewWithBar);
        EXPECT_EQ(menu.columnOf(21), 0);
        EXPECT_EQ(menu.columnOf(22), 1);
        // The second column starts at the top, right of the first.
        EXPECT_EQ(menu.entryRect(22).top(), menu.entryRect(0).top());
        EXPECT_GT(menu.entryRect(22).left(), menu.entryRect(0).right());
        EXPECT_EQ(menu.entryRect(39).top(), menu.entryRect(17).top());
        // As tall as the longer column, not as all forty entries.
        EXPECT_LT(menu.sizeHint().height(), menu.entryRect(0).height() * 24);
        EXPECT_GE(menu.sizeHint().height(), menu.entryRect(21).bottom());
    }
    const ColumnMenu bars(commands(22, Entry::Column::NewWithBar), 0);
    const ColumnMenu plain(commands(22, Entry::Column::NewWithoutBar), 0);
    EXPECT_GT(bars.entryRect(22).left(), plain.entryRect(22).left()); // room for the bar

    // A break at the first entry makes no empty column; no breaks, one column.
    ColumnMenu::Tree first = commands(100, Entry::Column::Same);
    first[0].entries[0].column = Entry::Column::NewWithBar;
    EXPECT_EQ(ColumnMenu(first, 0).columnCount(), 1);
    EXPECT_EQ(ColumnMenu(ColumnMenu::Tree{}, 0).columnCount(), 0);
}

TEST(ColumnMenu, ArrowsMoveWithinAndAcrossColumnsAndEnterChooses) {
    const std::optional<int> chosen = run(commands(22, Entry::Column::NewWithBar), [] {
        ColumnMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->currentEntry(), 0);
        QTest::keyClick(menu, Qt::Key_Up); // round within the column
        EXPECT_EQ(menu->currentEntry(), 21);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->currentEntry(), 1);
        QTest::keyClick(menu, Qt::Key_Right); // the same row of the next column
        EXPECT_EQ(menu->currentEntry(), 23);
        QTest::keyClick(menu, Qt::Key_Right); // no column further right
        EXPECT_EQ(menu->currentEntry(), 23);
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Up); // round within the shorter column
        EXPECT_EQ(menu->currentEntry(), 39);
        QTest::keyClick(menu, Qt::Key_Left); // the nearest row of the first column
        EXPECT_EQ(menu->currentEntry(), 17);
        QTest::keyClick(menu, Qt::Key_End);
        EXPECT_EQ(menu->currentEntry(), 39);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, 139);
}

ColumnMenu::Tree withSubmenu() {
    ColumnMenu::Tree tree(2);
    tree[0].entries = {Entry::command(QStringLiteral("&Alpha"), 1),
                       Entry::submenuOf(QStringLiteral("&Games"), 1),
                       Entry::note(QStringLiteral("(Empty directory)")),
                       Entry::separator(),
                       Entry::command(QStringLiteral("&Beta"), 2),
                       Entry::command(QStringLiteral("&Bravo"), 3),
                       Entry::command(QStringLiteral("Tom && Jerry"), 4)};
    Entry second = Entry::command(QStringLiteral("Back&gammon"), 8);
    second.column = Entry::Column::NewWithoutBar;
    tree[1].entries = {Entry::command(QStringLiteral("&Chess"), 7),
                       Entry::submenuOf(QStringLiteral("&Loop"), 0), second};
    return tree;
}

TEST(ColumnMenu, SubmenusOpenAndCloseFromTheKeyboard) {
    const std::optional<int> chosen = run(withSubmenu(), [] {
        ColumnMenu* top = openMenu();
        ASSERT_NE(top, nullptr);
        QTest::keyClick(top, Qt::Key_G); // the mnemonic of the submenu opens it
        ColumnMenu* games = openMenu();
        ASSERT_NE(games, top);
        ASSERT_EQ(top->openSubmenu(), games);
        EXPECT_EQ(games->menuIndex(), 1);
        EXPECT_EQ(games->currentEntry(), 0);
        EXPECT_EQ(games->columnCount(), 2);
        EXPECT_FALSE(games->barBefore(1));
        EXPECT_GE(games->x(), top->x() + top->entryRect(1).right());

        QTest::keyClick(games, Qt::Key_Down);
        EXPECT_EQ(games->currentEntry(), 1);
        QTest::keyClick(games, Qt::Key_Right); // a menu that is open already: nothing
        EXPECT_EQ(openMenu(), games);
        QTest::keyClick(games, Qt::Key_Left); // first column: the submenu closes
        EXPECT_EQ(openMenu(), top);
        EXPECT_EQ(top->openSubmenu(), nullptr);
        EXPECT_EQ(top->currentEntry(), 1);

        QTest::keyClick(top, Qt::Key_Right); // opens it again, on its first entry
        games = openMenu();
        ASSERT_NE(games, top);
        QTest::keyClick(games, Qt::Key_Right); // across to its second column
        EXPECT_EQ(games->currentEntry(), 2);
        QTest::keyClick(games, Qt::Key_Escape);
        EXPECT_EQ(openMenu(), top);

        // The note and the separator are passed over; two entries share "B".
        QTest::keyClick(top, Qt::Key_Down);
        EXPECT_EQ(top->currentEntry(), 4);
        QTest::keyClick(top, Qt::Key_B);
        EXPECT_EQ(top->currentEntry(), 5);
        QTest::keyClick(top, Qt::Key_B);
        EXPECT_EQ(top->currentEntry(), 4);
        QTest::keyClick(top, Qt::Key_A); // the only "A": chosen at once
    });
    EXPECT_EQ(chosen, 1);

    // Escape in the outermost menu closes it without a choice; so does the window system.
    EXPECT_EQ(run(withSubmenu(), [] { QTest::keyClick(openMenu(), Qt::Key_Escape); }),
              std::nullopt);
    EXPECT_EQ(run(withSubmenu(), [] { openMenu()->close(); }), std::nullopt);
}

TEST(ColumnMenu, TheMouseChoosesFromSubmenusAndAClickElsewhereCloses) {
    const std::optional<int> chosen = run(withSubmenu(), [] {
        ColumnMenu* top = openMenu();
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(top, Qt::LeftButton, {}, top->entryRect(1).center());
        ColumnMenu* games = top->openSubmenu();
        ASSERT_NE(games, nullptr);
        // Events go to the innermost menu, which hands them to the one under the mouse.
        const QPoint chess = games->mapToGlobal(games->entryRect(0).center());
        QTest::mouseClick(games, Qt::LeftButton, {}, games->mapFromGlobal(chess));
    });
    EXPECT_EQ(chosen, 7);

    EXPECT_EQ(run(withSubmenu(),
                  [] {
                      ColumnMenu* top = openMenu();
                      // The note cannot be chosen; outside every menu closes them all.
                      QTest::mouseClick(top, Qt::LeftButton, {}, top->entryRect(2).center());
                      EXPECT_EQ(openMenu(), top);
                      QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(-5, -5));
                  }),
              std::nullopt);
}

TEST(ColumnMenu, IconsComeFromTheEntryOrTheProviderForShownMenusOnly) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    std::vector<std::pair<int, int>> asked;
    const ColumnMenu::IconProvider provider = [&](int menu, int entry) {
        asked.emplace_back(menu, entry);
        return entry == 0 ? QIcon(red) : QIcon();
    };
    const ColumnMenu withIcons(withSubmenu(), 0, nullptr, provider);
    const ColumnMenu without(withSubmenu(), 0);
    // Room for the pictures, asked for the shown menu's entries (not its separator).
    EXPECT_GT(withIcons.sizeHint().width(), without.sizeHint().width());
    EXPECT_EQ(asked.size(), 6u);
    for (const auto& [menu, entry] : asked) {
        EXPECT_EQ(menu, 0);
        EXPECT_NE(entry, 3);
    }
}

} // namespace
} // namespace tarn
