/*
 * Presents the configuration's schedule entries as a read-only table of two columns, earliest
 * entry first. The model refers to the configuration instead of copying it, and data() maps the
 * row to a record and has ScheduleEditing produce the text. Code that changes the entries must
 * call reload() afterwards so that attached views ask again.
 */
#include "events/ScheduleTableModel.h"

#include <QDate>
#include <QLocale>

#include "config/Configuration.h"
#include "events/ScheduleEditing.h"
#include "ui/AnsiText.h"

namespace tarn {

ScheduleTableModel::ScheduleTableModel(const Configuration& config, QObject* parent)
    : QAbstractTableModel(parent), config_(config) {}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(config_.schedules.size());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ScheduleEditing::kColumns;
}

std::string ScheduleTableModel::shortDate(int year, int month, int day) {
    return toAnsi(QLocale().toString(QDate(year, month, day), QLocale::ShortFormat));
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
    const int record = ScheduleEditing::recordOfRow(config_.schedules.size(), index.row());
    // A row past the end also gives a negative record: with 3 entries, row 3 becomes 3 - 1 - 3 =
    // -1.
    if (!index.isValid() || record < 0 || role != Qt::DisplayRole) {
        return {};
    }
    const ScheduleRecord& entry = config_.schedules[static_cast<std::size_t>(record)];
    if (index.column() == ScheduleEditing::NextColumn) {
        return fromAnsi(ScheduleEditing::nextText(
            entry, config_.global.get(GlobalSettings::alarmDateFormat), &shortDate));
    }
    return fromAnsi(ScheduleEditing::commandText(entry));
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ScheduleEditing::kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(ScheduleEditing::kHeadings[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags ScheduleTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

// Nothing happens between the two calls because the entries have already changed elsewhere. A
// reset makes views drop their selection and current row, so a caller that wants a row selected
// has to select it afterwards.
void ScheduleTableModel::reload() {
    beginResetModel();
    endResetModel();
}

} // namespace tarn
