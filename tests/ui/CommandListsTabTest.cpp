/*
 * Drives a list-editing page as a user would, with simulated mouse and key events, and checks the
 * stored configuration as well as what the view shows. The fixture holds one app, session and
 * configuration; tests fill the configuration first and then build the page on it. Dialogs are
 * scripted, so a test queues the answers before the click or key that opens one and afterwards
 * reads the recorded calls. Most expectations concern list 0, the first one added. Row numbers and
 * item numbers are the same until a filter hides rows, and the last test depends on that
 * difference.
 */
#include "CommandWidgetFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/ConfigApp.h"
#include "lists/CommandListsTab.h"
#include "lists/ListModel.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "support/ScriptedListEditDialogs.h"
#include "support/ScriptedUserInterface.h"
#include "ui/ListRowDelegate.h"
#include "ui/ReportListView.h"

namespace tarn {
namespace {

class CommandListsTabTest : public ::testing::Test {
protected:
    // The defaults are assigned into the configuration the app already holds, so every test starts
    // from the same state before it adds its own lists.
    CommandListsTabTest()
        : app(platform, ui, PathStyle::Posix),
          session(app.platform(), app.ui(), app.values(), app.config()) {
        app.config() = Configuration::defaults();
    }

    // Labels are numbered from i0, so a label tells where an item stood before the test moved or
    // deleted anything. A count of 0 adds no items. The items go to the index createList returns,
    // so nothing is assumed about where a new list is placed.
    void addList(const std::string& name, int count) {
        const int index = createList(app.config(), name, ListDefaults::Tab);
        for (int i = 0; i < count; ++i) {
            ListItem item = newListItem();
            item.label = "i" + std::to_string(i);
            app.config().lists[static_cast<std::size_t>(index)].items.push_back(item);
        }
    }

    // Call this after the lists and start values are set, because the page is activated here. The
    // scripted dialogs go in before activation, since activation can lead to a dialog request. The
    // reference is valid only while page_ holds this page; a second call destroys the first one.
    CommandListsTab& page() {
        page_ = std::make_unique<CommandListsTab>(session, false, false);
        page_->setDialogs(&dialogs);
        page_->show();
        page_->onSetActive();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }

    // Reads the stored items rather than the view, so a test sees what was really changed, order
    // included. at() throws if no list has been added.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const ListItem& item : app.config().lists.at(0).items) {
            out.push_back(item.label.str());
        }
        return out;
    }

    // The point is in viewport coordinates, which is why the mouse events are sent to the viewport
    // and not to the list itself. The row counts rows shown, so under a filter it is not the
    // item's index.
    QPoint rowCentre(ReportListView* list, int row) const {
        return list->visualRect(list->model()->index(row, 1)).center();
    }

    // Presses the left button on `from`, drags through the rows to `to` and releases there.
    void drag(ReportListView* list, int from, QPoint to, Qt::KeyboardModifiers atRelease) {
        QWidget* viewport = list->viewport();
        const QPoint start = rowCentre(list, from);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        // The pointer travels in quarters of the distance; step 4 gives exactly `to`, so the
        // release happens where the last move ended. The moves carry no modifier, which means a
        // copy can only be chosen at the release.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(viewport, start + (to - start) * step / 4);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, atRelease, to);
    }

    // The order matters: the app is built on platform and ui, and the session on the app. The page
    // comes last, so it is destroyed first, while the session and dialogs it was given still
    // exist.
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    test::ScriptedListEditDialogs dialogs;
    ConfigApp app;
    ConfigSession session;
    std::unique_ptr<CommandListsTab> page_;
};

TEST_F(CommandListsTabTest, DraggingARowWithTheMouseMovesItAndCtrlDropsACopy) {
    addList("Main", 5);
    CommandListsTab& p = page();
    ReportListView* list = p.itemList();
    ASSERT_EQ(list->model()->rowCount(), 5);

    drag(list, 0, rowCentre(list, 3), Qt::NoModifier);
    // The item lands before the target row. Dropping i0 on row 3 puts it ahead of i3, and as its
    // old place at row 0 closes up, it ends at row 2, not 3.
    EXPECT_EQ(labels(), (std::vector<std::string>{"i1", "i2", "i0", "i3", "i4"}));
    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_FALSE(p.model().dragging());
    EXPECT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("i0"));

    // Ctrl held when the button is released: a copy lands on the target.
    drag(list, 4, rowCentre(list, 1), Qt::ControlModifier);
    // The copy goes in before i2, which was at row 1, and the original i4 slides from row 4 to row
    // 5.
    EXPECT_EQ(labels(), (std::vector<std::string>{"i1", "i4", "i2", "i0", "i3", "i4"}));
    EXPECT_EQ(list->selectedRow(), 1);
    EXPECT_EQ(list->model()->rowCount(), 6);

    // Released beside the rows: nothing changes.
    drag(list, 0, QPoint(list->viewport()->width() + 20, rowCentre(list, 3).y()), Qt::NoModifier);
    EXPECT_EQ(labels(), (std::vector<std::string>{"i1", "i4", "i2", "i0", "i3", "i4"}));
    EXPECT_FALSE(p.scrollTimer().isActive());
}

TEST_F(CommandListsTabTest, DraggingBelowTheRowsScrollsTheListEvery100Ms) {
    // 200 items are meant to overfill the view, so that there is something to scroll.
    addList("Main", 200);
    CommandListsTab& p = page();
    ReportListView* list = p.itemList();
    QWidget* viewport = list->viewport();
    const QPoint start = rowCentre(list, 0);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // A short move within the rows comes first, to get the drag under way before the pointer
    // leaves the list.
    QTest::mouseMove(viewport, start + QPoint(0, 12));
    QTest::mouseMove(viewport, QPoint(start.x(), viewport->height() + 10));
    ASSERT_TRUE(p.model().dragging());
    EXPECT_TRUE(p.scrollTimer().isActive());
    EXPECT_EQ(p.scrollTimer().interval(), 100);
    // Below the rows there is no target, shown as -1. The scroll bar is still at 0 because the
    // list moves on a timer tick, not on the mouse move itself.
    EXPECT_EQ(p.model().dropTarget(), -1);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    // A line a tick while the pointer stays below.
    QTest::qWait(450);
    const int scrolled = list->verticalScrollBar()->value();
    // 450 ms has room for about four ticks of 100 ms; asking for only two lets the test pass on a
    // slow machine.
    EXPECT_GE(scrolled, 2);
    // Back over a row: that row is the target and the list stops.
    const QPoint over = rowCentre(list, scrolled + 3);
    QTest::mouseMove(viewport, over);
    EXPECT_FALSE(p.scrollTimer().isActive());
    EXPECT_EQ(p.model().dropTarget(), scrolled + 3);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, over);
    // The target was row scrolled + 3, but taking i0 out from above it shifts the rows up by one.
    // With scrolled at 4, the target is row 7 and i0 ends at index 6.
    EXPECT_EQ(app.config().lists[0].items[static_cast<std::size_t>(scrolled + 2)].label, "i0");
}

TEST_F(CommandListsTabTest, KeysAndButtonsOfTheItemList) {
    addList("Main", 3);
    CommandListsTab& p = page();
    ReportListView* list = p.itemList();
    auto* remove = p.findChild<QPushButton*>(QStringLiteral("delete"));
    auto* edit = p.findChild<QPushButton*>(QStringLiteral("edit"));
    ASSERT_TRUE(remove && edit);
    // Nothing is selected yet, so there is nothing to delete; the click below enables the button.
    EXPECT_FALSE(remove->isEnabled());

    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 1));
    EXPECT_EQ(p.model().selectedItem(), 1);
    EXPECT_TRUE(remove->isEnabled());
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(labels(), (std::vector<std::string>{"i0", "i2"}));
    // The selection keeps its row number after a deletion, so row 1 now holds i2 and Delete can be
    // pressed again.
    EXPECT_EQ(list->selectedRow(), 1);

    // Enter edits on the Left command; a double click on the column under the pointer.
    dialogs.editAnswers = {true, true};
    QTest::keyClick(list, Qt::Key_Return);
    const QRect right = list->visualRect(list->model()->index(0, 3));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, right.center());
    ASSERT_EQ(dialogs.edits.size(), 2u);
    // The three numbers are list, item and command. Enter on row 1 gives item 1 with command 0,
    // the Left one. The double click on row 0, column 3 gives item 0 with command 2, as column 0
    // is the label and commands count from column 1.
    EXPECT_EQ(dialogs.edits[0], (test::ScriptedListEditDialogs::EditCall{0, 1, 0}));
    EXPECT_EQ(dialogs.edits[1], (test::ScriptedListEditDialogs::EditCall{0, 0, 2}));

    // The columns share the list's width: 21, 33 and 23 hundredths, the rest for "Right".
    const int total =
        list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2) + list->columnWidth(3);
    EXPECT_LE(total, list->viewport()->width());
    // Widths are whole pixels, so the share is only near 33 percent; one point either way is
    // allowed.
    EXPECT_NEAR(list->columnWidth(1) * 100.0 / total, 33.0, 1.0);
}

// After a dialog of the tab the keys go to the item list with its row selected, wherever they
// were before: the start-up item request, a button, the row menu's Edit.
TEST_F(CommandListsTabTest, AfterADialogTheKeysGoToTheItemList) {
    addList("Main", 4);
    app.values().startListName = "Main";
    app.values().startItem = 2;
    app.values().startCommand = 2;
    // One answer for each dialog in order: start-up, "edit", "addAfter". The first is a cancel, so
    // the focus rule is checked for a refused dialog too.
    dialogs.editAnswers = {false, true, true};
    CommandListsTab& p = page();
    ReportListView* list = p.itemList();
    // The start-up dialog need not have been asked for by the time page() returns, so the event
    // loop runs until the call is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.edits.empty(); }));
    EXPECT_EQ(dialogs.edits[0], (test::ScriptedListEditDialogs::EditCall{0, 2, 2}));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->selectedRow(), 2);
    // Deleting i2 shows that the key really reaches the list and acts on the item the dialog was
    // about.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(labels(), (std::vector<std::string>{"i0", "i1", "i3"}));

    for (const char* name : {"edit", "addAfter"}) {
        SCOPED_TRACE(name);
        auto* button = p.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // Moves the focus off the list first; otherwise the check after the click could pass
        // without the page having done anything.
        button->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_GE(list->selectedRow(), 0);
    }
    EXPECT_EQ(dialogs.edits.size(), 3u);
}

TEST_F(CommandListsTabTest, AtTheLimitsTheButtonsSayWhy) {
    // 999 items fill the list, so both add buttons explain themselves. The limit counts items in a
    // list, so "newList" has no such note.
    addList("Main", 999);
    CommandListsTab& p = page();
    for (const char* name : {"addBefore", "addAfter"}) {
        EXPECT_EQ(p.findChild<QPushButton*>(QString::fromLatin1(name))->toolTip(),
                  QString::fromLatin1(CommandListsForm::kItemLimitNote))
            << name;
    }
    EXPECT_TRUE(p.findChild<QPushButton*>(QStringLiteral("newList"))->toolTip().isEmpty());
}

// Move... lists every list of the selector in its order, as the names are written, a new
// column every 22 entries; the choice takes the selected item to that list.
TEST_F(CommandListsTabTest, MoveShowsTheListsInColumnsAndMovesTheItemToTheChosenOne) {
    addList("Main", 2);
    // With "Main" this makes at least 31 entries, more than one column of 22 can hold. The "&" in
    // the names tests that it is drawn as a character and not taken as a shortcut mark.
    for (int i = 0; i < 30; ++i) {
        addList("Tom & Jerry " + std::to_string(100 + i), 0);
    }
    CommandListsTab& p = page();
    ReportListView* list = p.itemList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 0));
    ASSERT_EQ(p.model().selectedItem(), 0);
    const PopupMenu lists = p.model().transferMenu();
    ASSERT_GT(lists.items.size(), 30u);

    // Steps are queued before the click, because the click does not return until the menu has
    // closed; the driver's timer runs them inside the menu's own event loop.
    test::ModalDriver driver;
    driver.onColumnMenu([&lists](ColumnMenu* menu) {
        const std::vector<QString> texts = test::ModalDriver::entryTexts(menu);
        ASSERT_EQ(texts.size(), lists.items.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QString written = QString::fromStdString(lists.items[i].text);
            // The name "Tom & Jerry 100" is expected as "Tom && Jerry 100". replace() changes the
            // string in place, hence the local copy.
            EXPECT_EQ(texts[i], written.replace(QLatin1Char('&'), QStringLiteral("&&"))) << i;
            // Whole-number division gives the column: entry 21 is still in column 0, entry 22 is
            // the first of column 1.
            EXPECT_EQ(menu->columnOf(static_cast<int>(i)), static_cast<int>(i) / 22) << i;
        }
        EXPECT_FALSE(menu->barBefore(1));
        // Down to the first entry, Right into the second column, Enter.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        // Down selects entry 0, and Right keeps the line while going one column on: 0 + 22 = 22.
        EXPECT_EQ(menu->currentEntry(), 22);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("move")), Qt::LeftButton);
    const int destination = findList(app.config(), p.model().entryName(22));
    // The destination must not be index 0, which is "Main", the list the item came from.
    ASSERT_GT(destination, 0);
    // A reference into the configuration, so the size check after Escape sees the list as it is
    // then.
    const auto& moved = app.config().lists[static_cast<std::size_t>(destination)].items;
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].label, "i0");
    EXPECT_EQ(labels(), std::vector<std::string>{"i1"});

    // Escape leaves everything as it was.
    driver.onColumnMenu([](ColumnMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("copy")), Qt::LeftButton);
    EXPECT_EQ(labels(), std::vector<std::string>{"i1"});
    EXPECT_EQ(moved.size(), 1u);
}

TEST_F(CommandListsTabTest, SetupOpensTheDefaultsAndTheIconModeFollowsThem) {
    addList("Main", 2);
    app.config().task.set(TaskInfo::iconsOnCommandList, 2); // bars only; Main is no bar
    CommandListsTab& p = page();
    auto* setup = p.findChild<QPushButton*>(QStringLiteral("setup"));
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->isEnabled());
    EXPECT_FALSE(p.model().iconsShown());
    // Stands in for the user changing the setting while the dialog is open. The page has to read
    // the value again after the accepted dialog for the icons to appear.
    dialogs.onBarDefaults = [this] { app.config().task.set(TaskInfo::iconsOnCommandList, 1); };
    dialogs.barDefaultsAnswers = {true};
    QTest::mouseClick(setup, Qt::LeftButton);
    EXPECT_EQ(dialogs.barDefaultsCalls, 1);
    EXPECT_TRUE(p.model().iconsShown());
    EXPECT_EQ(p.itemList()->model()->rowCount(), 2);
}

TEST_F(CommandListsTabTest, LongTextsAreShortenedWithThreeDots) {
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("A rather long label for a small column");
    // The room is as wide as the first 11 characters. The dots need space too, so fewer letters
    // than that remain.
    const int room = metrics.horizontalAdvance(QStringLiteral("A rather lo"));
    const QString fitted = ListRowDelegate::fitText(font, text, room);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("..."))) << fitted.toStdString();
    // U+2026 is the single ellipsis character; the shortened text must end in three separate dots
    // instead.
    EXPECT_FALSE(fitted.contains(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(fitted), room);
    // One more character would not fit.
    const QString longer = text.left(fitted.size() - 3 + 1) + QStringLiteral("...");
    EXPECT_GT(metrics.horizontalAdvance(longer), room);
    EXPECT_EQ(ListRowDelegate::fitText(font, text, 10000), text);
}

TEST_F(CommandListsTabTest, CtrlFFiltersTheRowsAndDeleteTakesTheItemOfTheRowShown) {
    addList("Main", 12); // i0 .. i11; "1" shows i1, i10 and i11
    // In a dialog, as in the sheet: Escape and Enter in the field must not reach it.
    QDialog host;
    // The dialog is the page's Qt parent and would delete it, yet page_ owns it as well. Being
    // declared after host, this guard is destroyed first and resets page_, so the page is deleted
    // only once.
    struct Release { // the page goes before its host, also when an assertion ends the test
        std::unique_ptr<CommandListsTab>& page;
        ~Release() { page.reset(); }
    } release{page_};
    // Built by hand and not through page(), which gives the page no parent.
    page_ = std::make_unique<CommandListsTab>(session, false, false, &host);
    CommandListsTab& p = *page_;
    p.setDialogs(&dialogs);
    host.resize(p.sizeHint().expandedTo(QSize(700, 500)));
    host.show();
    p.onSetActive();
    host.activateWindow();
    // A widget has the keyboard focus only in the active window, so the focus checks below need
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QLineEdit* filter = p.filterField();
    ReportListView* list = p.itemList();
    ASSERT_TRUE(filter != nullptr);
    EXPECT_EQ(filter->placeholderText(), QStringLiteral("Filter (Ctrl+F)"));

    // Tab order: "Show as bar", the field, the list.
    auto* showAsBar = p.findChild<QWidget*>(QStringLiteral("showAsBar"));
    showAsBar->setFocus();
    QTest::keyClick(showAsBar, Qt::Key_Tab);
    EXPECT_TRUE(filter->hasFocus());
    QTest::keyClick(filter, Qt::Key_Tab);
    EXPECT_TRUE(list->hasFocus());

    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filter->hasFocus());
    QTest::keyClicks(filter, "1");
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("i10"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 1));
    // Row 1 of the filtered view is item 10 of the list; the model must report the item, not the
    // row.
    EXPECT_EQ(p.model().selectedItem(), 10);
    QTest::keyClick(list, Qt::Key_Delete);
    std::vector<std::string> left;
    for (int i = 0; i < 12; ++i) {
        if (i != 10) {
            left.push_back("i" + std::to_string(i));
        }
    }
    EXPECT_EQ(labels(), left);
    // i1 and i11 still match, and the selection stays on row 1, now i11.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->selectedRow(), 1);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("i11"));

    // Enter goes to the list; Escape clears the field and every row is back.
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(list->hasFocus());
    // An Enter that got through to the dialog could press its default button, and an Escape would
    // close it; the dialog staying open shows that the field kept both.
    EXPECT_TRUE(host.isVisible());
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 11);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.result(), 0);

    // Adding while filtered clears the field.
    QTest::keyClicks(filter, "i11");
    ASSERT_EQ(list->model()->rowCount(), 1);
    // i11 is the only row shown, but it is item 10 now that the old i10 is gone.
    list->selectRow(0);
    dialogs.editAnswers = {true};
    p.findChild<QPushButton*>(QStringLiteral("addAfter"))->click();
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 12);
    // The new item follows i11 at index 11, not at row 1 of the filtered view. With the filter
    // cleared, rows and items match again, so row 11 is selected.
    EXPECT_EQ(app.config().lists[0].items[11].label, "(none)");
    EXPECT_EQ(list->selectedRow(), 11);
}

} // namespace
} // namespace tarn
