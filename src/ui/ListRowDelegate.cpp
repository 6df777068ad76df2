#include "ui/ListRowDelegate.h"

#include <cmath>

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

// Mixes the colour in at about half strength (128 of 255). SourceAtop keeps the picture's own
// transparency, so clear parts stay clear; a white pixel blended with black comes out near 127.
QPixmap blended(const QPixmap& picture, QColor colour) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    colour.setAlpha(128);
    p.fillRect(image.rect(), colour);
    // The painter has to let go of the image before it is converted.
    p.end();
    return QPixmap::fromImage(image);
}

// Only an icon is asked for the given size; pixmaps and images come as they are, and drawPicture
// scales them. Any other type gives a null pixmap, which paint leaves out.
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
    // A picture of the exact size is drawn without scaling.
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

namespace {

// Widths from the advances of single characters, which the font engine keeps without shaping
// the text; shaping (kerning) moves them by a pixel at most, so only texts that come that
// close to the room are measured whole.
constexpr qreal kShapingSlack = 1.5;

qreal roughWidth(const QFontMetricsF& metrics, QStringView text) {
    qreal width = 0;
    for (const QChar c : text) {
        width += metrics.horizontalAdvance(c);
    }
    return width;
}

// Decides from the rough width when it is clear of the limit. For a room of 100, up to 98.5 fits
// and above 101.5 does not; only widths between are measured whole.
bool fits(const QFontMetricsF& metrics, const QString& text, qreal rough, int room) {
    if (rough + kShapingSlack <= room) {
        return true;
    }
    if (rough - kShapingSlack > room) {
        return false;
    }
    return metrics.horizontalAdvance(text) <= room;
}

} // namespace

// Estimates a safe start of the text, then lengthens or shortens it by measuring. With ten
// characters 8 wide, dots 9 wide and a room of 50, the first loop stops at four, since 40 + 9 +
// 1.5 exceeds 50. If shaping changes nothing, the second loop measures five as 49 and accepts it,
// and six as 57 fails.
QString ListRowDelegate::fitText(const QFont& font, const QString& text, int room) {
    const QFontMetricsF metrics(font);
    if (fits(metrics, text, roughWidth(metrics, text), room)) {
        return text;
    }
    // The longest start of the text that fits with the dots, as cutting one character at a
    // time from the end finds it: the starts' widths add up character by character.
    const qreal dots = metrics.horizontalAdvance(kDots);
    qsizetype n = 0;
    qreal width = 0;
    // Stops one short of the full text, which is already known not to fit.
    while (n < text.size() - 1) {
        const qreal next = width + metrics.horizontalAdvance(text.at(n));
        if (next + dots + kShapingSlack > room) {
            break;
        }
        width = next;
        ++n;
    }
    // The next longer starts may still fit once shaped, the shorter one must.
    while (n + 1 < text.size() &&
           fits(metrics, text.left(n + 1) + kDots,
                width + metrics.horizontalAdvance(text.at(n)) + dots, room)) {
        width += metrics.horizontalAdvance(text.at(n));
        ++n;
    }
    while (n > 0 && !fits(metrics, text.left(n) + kDots, width + dots, room)) {
        // n goes down first, so that at(n) is the character just dropped and its width is the one
        // taken off.
        --n;
        width -= metrics.horizontalAdvance(text.at(n));
    }
    // Never split a character written as two code units.
    if (n > 0 && text.at(n - 1).isHighSurrogate()) {
        --n;
    }
    // In a very small room n is 0 and the dots stand alone, even if they are wider than the room.
    return text.left(n) + kDots;
}

// The space for state images and icons is set aside for the whole list, not by what a row has, so
// labels line up.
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
    // The option's focus flag marks only the current cell, so the view itself is asked; the flag
    // serves when there is no view.
    const bool listFocus = view ? view->hasFocus() : (option.state & QStyle::State_HasFocus);
    const bool selected = option.state & QStyle::State_Selected;
    const bool highlighted = selected && (selectionAlwaysShown_ || listFocus);
    const bool first = index.column() == 0;
    const QRect cell = option.rect;
    const QPalette& palette = option.palette;
    // The Active group is named explicitly so that the colours stay the same when the window is
    // inactive.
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
        // The strip under the pictures keeps the base colour, so the highlight begins at the
        // label. QRect corners are inclusive, hence label - 1.
        painter->fillRect(QRect(cell.topLeft(), QPoint(label - 1, cell.bottom())), window);
    }
    painter->fillRect(area, highlighted ? highlight : window);

    if (first) {
        int left = cell.left();
        if (!stateImages_.isEmpty()) {
            // Bits 12 to 15 hold the state image and bits 8 to 11 the overlay, both counted from 1
            // with 0 for none. A state of 0x2100 means state image 2, at index 1, and overlay 1,
            // at index 0.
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
                    // Painted on a local copy, so the model's picture is unchanged, and before the
                    // blending, so the overlay is tinted too. This painter must end before the
                    // pixmap is used again.
                    QPainter p(&picture);
                    p.drawPixmap(0, 0, overlayImages_.at(overlay - 1));
                }
                // Highlighting wins over the cut look when a row has both.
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
        const int inset = first ? kFirstTextInset : kTextInset;
        // Negative in a very narrow column: the box is held at zero width, while fitText then
        // returns just the dots.
        const int room = area.width() - 2 * inset;
        const QRect textBox(area.left() + inset, cell.top(), std::max(0, room), cell.height());
        painter->setFont(option.font);
        painter->setPen(text);
        const QString fitted = fitText(option.font, shown, room);
        Qt::Alignment align = Qt::AlignLeft;
        if (!first && fitted.size() == shown.size() && index.model() != nullptr) {
            const QVariant columnAlign =
                index.model()->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
            // Only the horizontal flags count. A header without an alignment gives 0, and the text
            // stays on the left.
            const auto horizontal =
                Qt::Alignment(columnAlign.toInt()) & (Qt::AlignRight | Qt::AlignHCenter);
            if (horizontal) {
                align = horizontal;
            }
        }
        painter->drawText(textBox, int(align | Qt::AlignVCenter | Qt::TextSingleLine), fitted);
    }

    // The focus rectangle goes around the highlighted area of the whole row: each cell draws
    // its part of it.
    const bool dropTarget = index.data(DropTargetRole).toBool();
    // Compares rows, not indexes, so every cell of the current row takes part. A drop target gets
    // the lines even without focus.
    const bool rowFocus = listFocus && view != nullptr && view->currentIndex().isValid() &&
                          view->currentIndex().row() == index.row();
    if (rowFocus || dropTarget) {
        const QAbstractItemModel* model = index.model();
        // Only the outer cells draw vertical lines, which leaves one frame around the row with no
        // lines between columns.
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
    const QString shown = index.data(Qt::DisplayRole).toString();
    const int inset = index.column() == 0 ? kFirstTextInset : kTextInset;
    // What the painting fits the text by (fitText): its shaped width, and the sum of its
    // characters' advances, which kerning can put pixels above it; in fractions of a pixel.
    const QFontMetricsF metrics(option.font);
    const qreal need = std::max(metrics.horizontalAdvance(shown), roughWidth(metrics, shown));
    int width = static_cast<int>(std::ceil(need)) + 2 * inset;
    if (index.column() == 0) {
        width += labelLeft(0);
    }
    return {width, rowHeight(QFontMetrics(option.font))};
}

} // namespace tarn
