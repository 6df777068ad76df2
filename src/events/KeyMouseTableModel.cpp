#include "events/KeyMouseTableModel.h"

#include <QPainter>

#include "events/HotKeyEditing.h"
#include "events/KeyMouseForm.h"
#include "ui/AnsiText.h"
#include "ui/ListRowDelegate.h"

namespace tarn {

namespace {

constexpr int kSameBindingOverlay = 1;

} // namespace

KeyMouseTableModel::KeyMouseTableModel(KeyMouseForm& tab, QObject* parent)
    : TabTableModel(tab, HotKeyEditing::kHeadings, ~std::uint64_t{0}, parent),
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

} // namespace tarn
