#include "ui/ReportListView.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include "ui/ListRowDelegate.h"

namespace tarn {

ReportListView::ReportListView(QWidget* parent)
    : QTableView(parent), delegate_(new ListRowDelegate(this)) {
    // A view does not take ownership of its delegate; the parent passed at creation is what
    // deletes it.
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Moves the header's own lower bound out of the way, so that the height computed by the
    // delegate decides.
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(0);
    updateRowHeight();
}

void ReportListView::updateRowHeight() {
    // Rows have no heights of their own here, so the one default size changes them together.
    verticalHeader()->setDefaultSectionSize(ListRowDelegate::rowHeight(fontMetrics()));
}

void ReportListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateRowHeight();
    }
    QTableView::changeEvent(event);
}

void ReportListView::updateRow(int row) {
    // An invalid index has row -1, so callers may pass row() of an index without checking it
    // first.
    if (row >= 0) {
        viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
    }
}

void ReportListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    updateRow(previous.row());
    updateRow(current.row());
}

void ReportListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    updateRow(currentIndex().row());
}

void ReportListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    updateRow(currentIndex().row());
}

int ReportListView::rowAtPoint(const QPoint& viewportPos) const {
    // Rows scrolled out of sight are not under the pointer.
    if (!viewport()->rect().contains(viewportPos)) {
        return -1;
    }
    return rowAt(viewportPos.y());
}

int ReportListView::columnRoom() const {
    return width() - frameWidth() * 2 -
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int ReportListView::contentWidth(int column) const {
    return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
}

int ReportListView::selectedRow() const {
    // A view has no selection model until it is given a model.
    if (selectionModel() == nullptr) {
        return -1;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportListView::selectRow(int row) {
    if (selectionModel() == nullptr || model() == nullptr) {
        return;
    }
    // Not just -1 clears the selection: with three rows, 2 selects the last one and 3 clears. In
    // an empty model no row passes the test.
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    // Moves the current index and the selection in one step, so the focus rectangle and the
    // selected row stay together.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void ReportListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        const int row = rowAtPoint(pos);
        if (row >= 0) {
            emit rowDoubleClicked(row, pos);
        }
        // A left double click ends here even over no row, so QTableView starts no action of its
        // own for it.
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void ReportListView::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on the rows arrives in viewport coordinates.
    QPoint pos = event->pos();
    int row = -1;
    if (event->reason() == QContextMenuEvent::Mouse) {
        row = rowAtPoint(pos);
        if (row >= 0) {
            // Selected before the signal goes out, so a slot that asks selectedRow gets the row
            // under the pointer. Over no row the old selection stays and -1 is reported.
            selectRow(row);
        }
    } else {
        // From the keyboard: at the selected row.
        row = selectedRow();
        // The model is used only when a row is selected, which implies that there is one.
        pos = row >= 0 ? visualRect(model()->index(row, 0)).center() : QPoint(0, 0);
    }
    emit contextMenuAt(row, pos, viewport()->mapToGlobal(pos));
    event->accept();
}

QModelIndex ReportListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if ((action == MoveHome || action == MoveEnd) && model() != nullptr &&
        model()->rowCount() > 0) {
        const int row = action == MoveHome ? 0 : model()->rowCount() - 1;
        return model()->index(row, std::max(0, currentIndex().column()));
    }
    return QTableView::moveCursor(action, modifiers);
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    // Enter on the numeric pad carries the keypad modifier; with Shift, Ctrl or Alt the keys go to
    // QTableView.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Delete:
            emit deletePressed();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit enterPressed();
            event->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace tarn
