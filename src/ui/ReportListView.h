#pragma once

#include <QTableView>

namespace tarn {

class ListRowDelegate;

// A report list as the tabs show their records: rows of one uniform height, the whole row
// selected, one row at a time, columns under headers that are not clickable, painted by
// ListRowDelegate. Tab moves the focus on, as in a dialog. The view reports what its users
// turn into commands: a double click and a right click (with the row under the pointer, which
// the right click selects first), the Delete key and Enter.
class ReportListView : public QTableView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    ListRowDelegate* rowDelegate() const { return delegate_; }

    // The row at a point of the viewport, -1 over no row (beside the rows and outside the
    // viewport included).
    int rowAtPoint(const QPoint& viewportPos) const;
    // The selected row, or -1.
    int selectedRow() const;
    // Selects `row` (and makes it current) or, with -1, clears the selection; the row is
    // scrolled into sight.
    void selectRow(int row);
    // The room the list offers for its columns: its width inside the frame, beside the
    // vertical scroll bar (counted whether it shows or not, so the columns never move).
    int columnRoom() const;
    // The width that shows every text of the column and its heading whole.
    int contentWidth(int column) const;
    // The x of a viewport point in the list's column coordinates (scrolling included).
    int contentX(int viewportX) const { return viewportX + horizontalOffset(); }

signals:
    void rowDoubleClicked(int row, QPoint viewportPos);
    // A right click, or the context-menu key; `row` is -1 over no row.
    void contextMenuAt(int row, QPoint viewportPos, QPoint globalPos);
    void deletePressed();
    void enterPressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Home and End go to the first and the last row, as in a list, not along the row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;
    // The focus rectangle spans the whole row: the rows it leaves and enters are redrawn.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateRowHeight();
    void updateRow(int row);

    ListRowDelegate* delegate_;
};

} // namespace tarn
