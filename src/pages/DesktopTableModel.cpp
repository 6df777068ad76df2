/*
 * Presents the configuration's desktops as a read-only Qt table, one row per desktop. The model
 * holds a reference and no copy, so the configuration must outlive it. Views ask data(), which
 * reads the record through cellText() each time; after the records change, refresh() makes the
 * views ask again.
 */
#include "pages/DesktopTableModel.h"

#include "config/Configuration.h"
#include "ui/AnsiText.h"

namespace tarn {

DesktopTableModel::DesktopTableModel(const Configuration& config, QObject* parent)
    : QAbstractTableModel(parent), config_(config) {}

int DesktopTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : VirtualDesktop::kCount;
}

int DesktopTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString DesktopTableModel::cellText(int row, int column) const {
    if (column == 0) {
        return QString::number(row + 1);
    }
    // The row is not checked here: it must lie in 0 to kCount - 1.
    const VirtualDesktop& desk = config_.desktops[static_cast<std::size_t>(row)];
    const Text& text = column == 1 ? desk.name : column == 2 ? desk.initialList : desk.wallpaper;
    return text.view().empty() ? QString::fromLatin1(kNone) : fromAnsi(text.view());
}

QVariant DesktopTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return cellText(index.row(), index.column());
}

QVariant DesktopTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const kHeaders[kColumns] = {" ", "Name", "Initial List", "Wallpaper"};
    return QString::fromLatin1(kHeaders[section]);
}

void DesktopTableModel::refresh() {
    // The empty reset makes attached views drop what they hold, their selection included.
    beginResetModel();
    endResetModel();
}

} // namespace tarn
