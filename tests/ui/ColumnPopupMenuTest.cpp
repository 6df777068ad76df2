/*
 * Tests a popup menu laid out in columns, first its geometry and then choosing by key and mouse.
 * exec() blocks until the popup closes, so each choice is queued on a timer beforehand and judged
 * by the id that exec() returns.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "ui/ColumnPopupMenu.h"

namespace tarn {
namespace {

// Ids are the index plus one, so an id never equals its own index and mixing them up shows.
PopupMenu menuOf(int count, int columnLength) {
    PopupMenu menu;
    for (int i = 0; i < count; ++i) {
        PopupMenu::Item item;
        item.text = "List & " + std::to_string(i);
        item.id = i + 1;
        item.startsColumn = i > 0 && i % columnLength == 0;
        menu.items.push_back(item);
    }
    return menu;
}

// 50 items in columns of 22 give 22 + 22 + 6, so items 22 and 44 open new columns.
TEST(ColumnPopupMenuTest, ItemsThatStartAColumnStandAtTheTopOfTheNext) {
    ColumnPopupMenu popup(menuOf(50, 22));
    EXPECT_EQ(popup.columnCount(), 3);
    ASSERT_EQ(popup.itemCount(), 50);
    for (int first : {22, 44}) {
        EXPECT_EQ(popup.itemRect(first).top(), popup.itemRect(0).top());
        EXPECT_GT(popup.itemRect(first).left(), popup.itemRect(first - 1).right());
        EXPECT_GT(popup.itemRect(first - 1).top(), popup.itemRect(first - 2).top());
    }
    EXPECT_EQ(popup.itemRect(21).left(), popup.itemRect(0).left());
    EXPECT_GE(popup.sizeHint().height(), popup.itemRect(21).bottom());
}

TEST(ColumnPopupMenuTest, KeysAndClicksChooseAnItem) {
    {
        // Down to the first item, Right into the next column beside it, Enter.
        ColumnPopupMenu popup(menuOf(30, 10));
        QTimer::singleShot(0, &popup, [&popup] {
            QTest::keyClick(&popup, Qt::Key_Down);
            QTest::keyClick(&popup, Qt::Key_Down);
            QTest::keyClick(&popup, Qt::Key_Right);
            QTest::keyClick(&popup, Qt::Key_Return);
        });
        // Down twice reaches index 1, Right adds a column of ten to give index 11, and its id is
        // 12.
        EXPECT_EQ(popup.exec(QPoint(10, 10)), 12);
    }
    {
        ColumnPopupMenu popup(menuOf(30, 10));
        QTimer::singleShot(0, &popup, [&popup] {
            const QPoint at = popup.itemRect(25).center();
            QTest::mouseMove(&popup, at);
            QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, at);
        });
        EXPECT_EQ(popup.exec(QPoint(10, 10)), 26);
    }
    {
        ColumnPopupMenu popup(menuOf(5, 22));
        QTimer::singleShot(0, &popup, [&popup] { QTest::keyClick(&popup, Qt::Key_Escape); });
        // Escape gives no value at all, not an id.
        EXPECT_EQ(popup.exec(QPoint(10, 10)), std::nullopt);
    }
}

} // namespace
} // namespace tarn
