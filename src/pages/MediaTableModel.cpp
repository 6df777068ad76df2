/*
 * Feeds a flat three-column table from two sources. The first two columns are worked out from the
 * configuration whenever a cell is asked for, while the file names come from a cache that
 * refresh() and refreshRow() fill. The cache starts out empty, so refresh() has to run before file
 * names can appear.
 */
#include "pages/MediaTableModel.h"

#include <QApplication>
#include <QStyle>

#include "pages/SystemMedia.h"

namespace tarn {

MediaTableModel::MediaTableModel(const Configuration& config, QObject* parent)
    : QAbstractTableModel(parent), config_(config) {
    QStyle* style = QApplication::style();
    // The order follows the values of MediaKind (0, 1, 2), because data() uses the kind as the
    // index.
    icons_ = {style->standardIcon(QStyle::SP_DesktopIcon),
              style->standardIcon(QStyle::SP_ComputerIcon),
              style->standardIcon(QStyle::SP_MediaVolume)};
}

int MediaTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : MediaRows::kCount;
}

int MediaTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString MediaTableModel::cellText(int row, int column) const {
    switch (column) {
    case 0:
        return QString::fromLatin1(MediaRows::sourceName(row));
    case 1:
        return QString::fromStdString(MediaRows::howChangeText(
            MediaRows::changeMode(config_, row), MediaRows::changeWhen(config_, row)));
    default: {
        const std::string& file = fileOf(row);
        return QString::fromLocal8Bit(file.data(), static_cast<qsizetype>(file.size()));
    }
    }
}

QVariant MediaTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return cellText(index.row(), index.column());
    }
    if (role == Qt::DecorationRole && index.column() == 0) {
        return icons_[static_cast<std::size_t>(MediaRows::kindOf(index.row()))];
    }
    return {};
}

QVariant MediaTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const kHeaders[kColumns] = {"Source", "How Change", "File name"};
    return QString::fromLatin1(kHeaders[section]);
}

void MediaTableModel::refresh(SystemMedia& media) {
    // A reset makes attached views drop their selection, so the caller has to select again;
    // refreshRow() keeps it.
    beginResetModel();
    for (int row = 0; row < MediaRows::kCount; ++row) {
        files_[static_cast<std::size_t>(row)] = media.currentFile(row);
    }
    endResetModel();
}

void MediaTableModel::refreshRow(SystemMedia& media, int row) {
    files_[static_cast<std::size_t>(row)] = media.currentFile(row);
    // The whole row is announced, not just the file name, since its change settings may be new as
    // well.
    emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

} // namespace tarn
