/*
 * Shows the rows of a CommandListsTabModel to Qt views as a read-only table. Cells are fetched
 * from the tab model at each request, and the only state kept here is the rows version last seen.
 * Views learn of a change through sync() or rowChanged(), so one of them has to follow a change in
 * the tab model.
 */
#include "lists/CommandItemTableModel.h"

#include "lists/CommandListsTabModel.h"
#include "lists/QtRowIconImages.h"
#include "ui/AnsiText.h"
#include "ui/ListRowDelegate.h"

namespace tarn {

CommandItemTableModel::CommandItemTableModel(CommandListsTabModel& tab, QtRowIconImages& images,
                                             QObject* parent)
    : QAbstractTableModel(parent), tab_(tab), images_(images), rowsVersion_(tab.rowsVersion()) {}

int CommandItemTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : tab_.rowCount();
}

int CommandItemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CommandListsTabModel::kColumns;
}

QVariant CommandItemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return fromAnsi(tab_.cellText(index.row(), index.column()));
    case Qt::DecorationRole:
        if (index.column() == 0 && tab_.iconsShown()) {
            // A negative slot means no picture, and the cell then gets an empty value.
            const int slot = tab_.rowIcon(index.row());
            if (slot >= 0) {
                return images_.picture(slot);
            }
        }
        return {};
    case ListRowDelegate::DropTargetRole:
        // The drop target is an item number, so the row is translated before comparing. The column
        // plays no part: the whole row is marked.
        return tab_.dragging() && tab_.dropTarget() == tab_.itemOfRow(index.row());
    default:
        return {};
    }
}

QVariant CommandItemTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= CommandListsTabModel::kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        // Indexed by section, so it needs a heading for each of the kColumns columns.
        static const char* const names[] = {"Name", "Left", "Middle", "Right"};
        return QString::fromLatin1(names[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags CommandItemTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

void CommandItemTableModel::sync() {
    // A reset makes views drop their selection, so it is kept for a changed rows version;
    // otherwise the cells are only announced as changed. Without the row count check, an empty
    // table would give a last row of -1.
    if (rowsVersion_ != tab_.rowsVersion()) {
        beginResetModel();
        rowsVersion_ = tab_.rowsVersion();
        endResetModel();
    } else if (tab_.rowCount() > 0) {
        emit dataChanged(index(0, 0), index(tab_.rowCount() - 1, columnCount() - 1));
    }
}

void CommandItemTableModel::rowChanged(int row) {
    // Rows out of range are ignored. The rows version is not compared here, so added or removed
    // rows need sync().
    if (row >= 0 && row < tab_.rowCount()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

} // namespace tarn
