/*
 * Presents the timer records as a read-only table and keeps no texts: each display request builds
 * its cell anew through TimerEditing::cellText. Views do not notice a changed record by
 * themselves, so whoever changes one must call rowChanged() or reload() afterwards.
 */
#include "events/TimerTableModel.h"

#include "events/TimerEditing.h"
#include "ui/AnsiText.h"

namespace tarn {

// Only a reference is kept, so the array must outlive the model.
TimerTableModel::TimerTableModel(const std::array<TimerRecord, TimerRecord::kCount>& timers,
                                 QObject* parent)
    : QAbstractTableModel(parent), timers_(timers) {}

int TimerTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : TimerRecord::kCount;
}

int TimerTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TimerEditing::kColumns;
}

QVariant TimerTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= TimerRecord::kCount || role != Qt::DisplayRole) {
        return {};
    }
    return fromAnsi(TimerEditing::cellText(timers_[static_cast<std::size_t>(index.row())],
                                           index.row(), index.column()));
}

QVariant TimerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= TimerEditing::kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(TimerEditing::kHeadings[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags TimerTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

// No data moves here; the pair of calls makes views read everything again. It also clears their
// selection, which rowChanged() leaves alone.
void TimerTableModel::reload() {
    beginResetModel();
    endResetModel();
}

void TimerTableModel::rowChanged(int row) {
    if (row >= 0 && row < TimerRecord::kCount) {
        emit dataChanged(index(row, 0), index(row, TimerEditing::kColumns - 1));
    }
}

} // namespace tarn
