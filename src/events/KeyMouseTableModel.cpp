#include "events/KeyMouseTableModel.h"

#include <QPainter>

#include "events/HotKeyEditing.h"
#include "events/KeyMouseTabModel.h"
#include "ui/AnsiText.h"
#include "ui/ListRowDelegate.h"

namespace tarn {

namespace {

constexpr int kSameBindingOverlay = 1;

} // namespace

KeyMouseTableModel::KeyMouseTableModel(KeyMouseTabModel& tab, QObject* parent)
    : QAbstractTableModel(parent), tab_(tab),
      blank_(ListRowDelegate::kIconSize, ListRowDelegate::kIconSize) {
    blank_.fill(Qt::transparent);
}

QPixmap KeyMouseTableModel::sameBindingOverlay() {
    // A warning sign: an amber triangle with a dark mark, readable on light and dark rows.
    const int size = ListRowDelegate::kIconSize;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF triangle[] = {{size / 2.0, 1.0}, {size - 1.0, size - 1.5}, {1.0, size - 1.5}};
    p.setPen(QPen(QColor(0x80, 0x50, 0x00), 1.0));
    p.setBrush(QColor(0xF5, 0xB0, 0x00));
    p.drawPolygon(triangle, 3);
    p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size / 2.0, 5.5), QPointF(size / 2.0, size - 7.0));
    p.drawPoint(QPointF(size / 2.0, size - 4.0));
    return picture;
}

int KeyMouseTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : tab_.rowCount();
}

int KeyMouseTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : HotKeyEditing::kColumns;
}

QVariant KeyMouseTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return fromAnsi(tab_.cellText(index.row(), index.column()));
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(blank_) : QVariant();
    case ListRowDelegate::StateRole:
        return index.column() == 0 && tab_.sameBindingOfRow(index.row()) >= 0
                   ? kSameBindingOverlay << 8
                   : 0;
    case Qt::ToolTipRole: {
        const std::string text = tab_.sameBindingText(index.row());
        return text.empty() ? QVariant() : QVariant(fromAnsi(text));
    }
    default:
        return {};
    }
}

QVariant KeyMouseTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= HotKeyEditing::kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(HotKeyEditing::kHeadings[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags KeyMouseTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

void KeyMouseTableModel::sync() {
    if (rowsVersion_ != tab_.rowsVersion()) {
        beginResetModel();
        rowsVersion_ = tab_.rowsVersion();
        endResetModel();
    } else if (tab_.rowCount() > 0) {
        emit dataChanged(index(0, 0), index(tab_.rowCount() - 1, columnCount() - 1));
    }
}

} // namespace tarn
