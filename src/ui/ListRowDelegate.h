#pragma once

#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

class QFont;
class QFontMetrics;

namespace tarn {

// The row painter of every report list of the tabs (drawListRow): one row as the lists of the
// utility have always looked, whatever the widget style.
//
// How to use it: give a QAbstractItemView (ReportListView sets it up) a model whose cells
// answer Qt::DisplayRole with their text and, in the first column, Qt::DecorationRole with a
// 16 x 16 QPixmap or QIcon; optionally ListRowDelegate::StateRole (state bits: 12-15 state
// image n, 8-11 overlay image n, both counted from 1, of the images given here),
// ListRowDelegate::CutRole and ListRowDelegate::DropTargetRole (true for the row a drag would
// drop on). A column's text alignment is the model's header alignment
// (headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)), as the list's columns say.
//
// The row: highlighted when selected and either the list has the focus or it always shows its
// selection; the highlight runs from the first column's label to the row's right edge. The
// icon sits at the left of the first column and is blended 50 % with the highlight colour when
// highlighted (with the window colour when cut). Texts are single lines, 2 pixels inside the
// first column's label and 6 pixels inside the others, shortened from their end with "..."
// when they do not fit. A focus rectangle goes around the highlighted area of the current row
// while the list has the focus, and around the drop target of a drag.
class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Role {
        StateRole = Qt::UserRole + 0x4c00,
        CutRole,
        DropTargetRole,
    };

    static constexpr int kIconSize = 16;
    static constexpr int kFirstTextInset = 2; // the first column's text inside its label
    static constexpr int kTextInset = 6;      // the other columns' texts inside their cells
    static constexpr int kIconInset = 2;      // the icon inside the first column

    explicit ListRowDelegate(QObject* parent = nullptr);

    // A list that shows its selection only while it has the focus turns this off.
    void setSelectionAlwaysShown(bool shown) { selectionAlwaysShown_ = shown; }
    bool selectionAlwaysShown() const { return selectionAlwaysShown_; }
    // Whether the first column keeps room for an icon (the list has an image list).
    void setIconsShown(bool shown) { iconsShown_ = shown; }
    bool iconsShown() const { return iconsShown_; }
    void setStateImages(const QList<QPixmap>& images) { stateImages_ = images; }
    void setOverlayImages(const QList<QPixmap>& images) { overlayImages_ = images; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of every row for a font: the text or the icon, and a little room.
    static int rowHeight(const QFontMetrics& metrics);
    // `text` as it fits into `room` pixels in `font`: whole, or shortened character by
    // character from its end with "..." appended.
    static QString fitText(const QFont& font, const QString& text, int room);
    // Where the first column's label begins in a cell starting at `cellLeft`.
    int labelLeft(int cellLeft) const;

private:
    bool selectionAlwaysShown_ = true;
    bool iconsShown_ = false;
    QList<QPixmap> stateImages_;
    QList<QPixmap> overlayImages_;
};

} // namespace tarn
