#include "ui/ListRowDelegate.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace tarn {

namespace {

// Three dots, as the utility's lists have always shortened texts (not the one-character
// ellipsis).
const QString kDots = QStringLiteral("...");

QPixmap blended(const QPixmap& picture, QColor colour) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    colour.setAlpha(128);
    p.fillRect(image.rect(), colour);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap pictureOf(const QVariant& value, int size) {
    if (value.userType() == QMetaType::QPixmap) {
        return value.value<QPixmap>();
    }
    if (value.userType() == QMetaType::QIcon) {
        return value.value<QIcon>().pixmap(size, size);
    }
    if (value.userType() == QMetaType::QImage) {
        return QPixmap::fromImage(value.value<QImage>());
    }
    return {};
}

void drawPicture(QPainter* painter, int left, const QRect& cell, const QPixmap& picture) {
    const QRect box(left, cell.top() + (cell.height() - ListRowDelegate::kIconSize) / 2,
                    ListRowDelegate::kIconSize, ListRowDelegate::kIconSize);
    if (picture.size() == box.size()) {
        painter->drawPixmap(box.topLeft(), picture);
    } else {
        painter->drawPixmap(box, picture);
    }
}

} // namespace

ListRowDelegate::ListRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int ListRowDelegate::rowHeight(const QFontMetrics& metrics) {
    return std::max(metrics.height(), kIconSize) + 2;
}

QString ListRowDelegate::fitText(const QFontMetrics& metrics, const QString& text, int room) {
    if (metrics.horizontalAdvance(text) <= room) {
        return text;
    }
    // The longest start of the text that fits with the dots; a start never grows narrower as
    // it grows longer, so halving finds what cutting one character at a time would.
    qsizetype low = 0;
    qsizetype high = text.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + kDots) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // Never split a character written as two code units.
    if (low > 0 && text.at(low - 1).isHighSurrogate()) {
        --low;
    }
    return text.left(low) + kDots;
}

int ListRowDelegate::labelLeft(int cellLeft) const {
    int left = cellLeft;
    if (!stateImages_.isEmpty()) {
        left += kIconSize;
    }
    if (iconsShown_) {
        left += kIconInset + kIconSize + 1;
    }
    return left;
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool listFocus = view ? view->hasFocus() : (option.state & QStyle::State_HasFocus);
    const bool selected = option.state & QStyle::State_Selected;
    const bool highlighted = selected && (selectionAlwaysShown_ || listFocus);
    const bool first = index.column() == 0;
    const QRect cell = option.rect;
    const QPalette& palette = option.palette;
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor window = palette.color(QPalette::Active, QPalette::Base);
    const QColor text =
        palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text);
    const int state = index.data(StateRole).toInt();
    const bool cut = index.data(CutRole).toBool();

    painter->save();
    painter->setClipRect(cell);
    const int label = first ? labelLeft(cell.left()) : cell.left();
    const QRect area(QPoint(label, cell.top()), cell.bottomRight());
    if (first && label > cell.left()) {
        painter->fillRect(QRect(cell.topLeft(), QPoint(label - 1, cell.bottom())), window);
    }
    painter->fillRect(area, highlighted ? highlight : window);

    if (first) {
        int left = cell.left();
        if (!stateImages_.isEmpty()) {
            const int n = (state >> 12) & 0xF;
            if (n > 0 && n <= stateImages_.size()) {
                drawPicture(painter, left, cell, stateImages_.at(n - 1));
            }
            left += kIconSize;
        }
        if (iconsShown_) {
            QPixmap picture = pictureOf(index.data(Qt::DecorationRole), kIconSize);
            if (!picture.isNull()) {
                const int overlay = (state >> 8) & 0xF;
                if (overlay > 0 && overlay <= overlayImages_.size()) {
                    QPainter p(&picture);
                    p.drawPixmap(0, 0, overlayImages_.at(overlay - 1));
                }
                if (highlighted) {
                    picture = blended(picture, highlight);
                } else if (cut) {
                    picture = blended(picture, window);
                }
                drawPicture(painter, left + kIconInset, cell, picture);
            }
        }
    }

    const QString shown = index.data(Qt::DisplayRole).toString();
    if (!shown.isEmpty()) {
        const QFontMetrics metrics(option.font);
        const int inset = first ? kFirstTextInset : kTextInset;
        const int room = area.width() - 2 * inset;
        const QString fitted = fitText(metrics, shown, room);
        Qt::Alignment align = Qt::AlignLeft;
        if (!first && fitted.size() == shown.size() && index.model() != nullptr) {
            const QVariant columnAlign =
                index.model()->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
            const auto horizontal =
                Qt::Alignment(columnAlign.toInt()) & (Qt::AlignRight | Qt::AlignHCenter);
            if (horizontal) {
                align = horizontal;
            }
        }
        painter->setFont(option.font);
        painter->setPen(text);
        const QRect textBox(area.left() + inset, cell.top(), std::max(0, room), cell.height());
        painter->drawText(textBox, int(align | Qt::AlignVCenter | Qt::TextSingleLine), fitted);
    }

    // The focus rectangle goes around the highlighted area of the whole row: each cell draws
    // its part of it.
    const bool dropTarget = index.data(DropTargetRole).toBool();
    const bool rowFocus = listFocus && view != nullptr && view->currentIndex().isValid() &&
                          view->currentIndex().row() == index.row();
    if (rowFocus || dropTarget) {
        const QAbstractItemModel* model = index.model();
        const bool last = model == nullptr || index.column() == model->columnCount() - 1;
        QPen pen(highlighted ? text : palette.color(QPalette::Active, QPalette::Text));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter->setPen(pen);
        painter->drawLine(area.topLeft(), area.topRight());
        painter->drawLine(area.bottomLeft(), area.bottomRight());
        if (first) {
            painter->drawLine(area.topLeft(), area.bottomLeft());
        }
        if (last) {
            painter->drawLine(area.topRight(), area.bottomRight());
        }
    }
    painter->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    const QString shown = index.data(Qt::DisplayRole).toString();
    const int inset = index.column() == 0 ? kFirstTextInset : kTextInset;
    int width = metrics.horizontalAdvance(shown) + 2 * inset;
    if (index.column() == 0) {
        width += labelLeft(0);
    }
    return {width, rowHeight(metrics)};
}

} // namespace tarn
