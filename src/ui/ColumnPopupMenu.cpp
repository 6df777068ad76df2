/*
 * Copies a menu description into a flat list of entries, gives each a rectangle in side-by-side
 * columns, and waits in a nested event loop while the popup is shown. Mouse and key handlers move
 * the highlight through setCurrent and finish through choose, which records an id and hides the
 * window. Hiding ends the wait: hideEvent quits the loop and exec returns what was recorded, so
 * Escape or an outside click returns nothing. Painting and hit testing both use the rectangles
 * computed in the constructor.
 */
#include "ui/ColumnPopupMenu.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>

#include "ui/AnsiText.h"

namespace tarn {

namespace {

constexpr int kFrame = 2;
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 3;
constexpr int kSeparatorHeight = 7;

} // namespace

ColumnPopupMenu::ColumnPopupMenu(const PopupMenu& menu, QWidget* parent)
    : QWidget(parent, Qt::Popup) {
    // Closing must not delete the object: exec still reads chosen_ afterwards, and the static exec
    // keeps the popup on the stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking, move events come only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    int column = 0;
    for (const PopupMenu::Item& item : menu.items) {
        if (item.type == PopupMenu::Item::Type::Submenu) {
            continue; // one level only
        }
        Entry entry;
        // The first entry stays in column 0 even when marked, so no empty column arises. Marks on
        // the first and third of four items give columns 0, 0, 1, 1.
        if (item.startsColumn && !entries_.empty()) {
            ++column;
        }
        entry.column = column;
        entry.separator = item.type == PopupMenu::Item::Type::Separator;
        entry.text = fromAnsi(item.text);
        entry.id = item.id;
        // A separator counts as disabled, so the one test in selectable keeps it from being
        // highlighted or chosen.
        entry.enabled = item.enabled && !entry.separator;
        entries_.push_back(entry);
    }
    columns_ = entries_.empty() ? 0 : column + 1;
    layOut();
}

ColumnPopupMenu::~ColumnPopupMenu() = default;

// Two passes per column: the widest text sets the width, then the rectangles are stacked in entry
// order. With a font height of 16 a row is 22 high, so two rows and a separator end at 2 + 22 + 22
// + 7 = 53, and the popup is 55 high.
void ColumnPopupMenu::layOut() {
    const QFontMetrics metrics(font());
    const int rowHeight = metrics.height() + 2 * kPaddingY;
    int x = kFrame;
    int height = 0;
    for (int c = 0; c < columns_; ++c) {
        int width = 0;
        for (const Entry& e : entries_) {
            if (e.column == c && !e.separator) {
                width = std::max(width, metrics.horizontalAdvance(e.text));
            }
        }
        width += 2 * kPaddingX;
        int y = kFrame;
        for (Entry& e : entries_) {
            if (e.column == c) {
                const int h = e.separator ? kSeparatorHeight : rowHeight;
                e.rect = QRect(x, y, width, h);
                y += h;
            }
        }
        height = std::max(height, y);
        x += width;
    }
    size_ = QSize(x + kFrame, height + kFrame);
    resize(size_);
}

std::optional<int> ColumnPopupMenu::exec(const QPoint& at) {
    // The same popup can be shown again; an earlier choice must not be returned for a menu that
    // was dismissed.
    chosen_.reset();
    QPoint place = at;
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect room = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a popup wider than the screen starts at its left edge. With a room of 0 to
        // 1919 and a width of 300, an x of 1800 becomes 1619.
        place.setX(
            std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
        place.setY(
            std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(place);
    show();
    setFocus(Qt::PopupFocusReason);
    QEventLoop loop;
    loop_ = &loop;
    // The popup may be destroyed while the nested loop runs, for instance along with its parent.
    // The guard is then null, and no member may be touched.
    QPointer<ColumnPopupMenu> self(this);
    loop.exec();
    if (!self) {
        return std::nullopt;
    }
    // The loop is a local variable, so a later hideEvent must not find a pointer to it.
    loop_ = nullptr;
    return chosen_;
}

std::optional<int> ColumnPopupMenu::exec(const PopupMenu& menu, QWidget* parent, const QPoint& at) {
    ColumnPopupMenu popup(menu, parent);
    return popup.exec(at);
}

// Takes out-of-range indexes too, so callers may pass the -1 that stands for no entry.
bool ColumnPopupMenu::selectable(int entry) const {
    return entry >= 0 && entry < itemCount() && entries_[static_cast<std::size_t>(entry)].enabled;
}

// Gives separators and disabled entries as well; the frame and the space below a shorter column
// give -1.
int ColumnPopupMenu::entryAt(const QPoint& pos) const {
    for (int i = 0; i < itemCount(); ++i) {
        if (entries_[static_cast<std::size_t>(i)].rect.contains(pos)) {
            return i;
        }
    }
    return -1;
}

void ColumnPopupMenu::setCurrent(int entry) {
    const int next = selectable(entry) ? entry : -1;
    if (next != current_) {
        current_ = next;
        update();
    }
}

// Steps in entry order, wrapping at the ends and passing from one column into the next. With four
// entries and none current, step 1 starts at -1 and tries 0, step -1 starts at 4 and tries 3.
// Adding n keeps the remainder from going negative, and the limit of n tries ends the search when
// nothing is selectable.
void ColumnPopupMenu::moveVertically(int step) {
    const int n = itemCount();
    if (n == 0) {
        return;
    }
    int i = current_ < 0 ? (step > 0 ? -1 : n) : current_;
    for (int tries = 0; tries < n; ++tries) {
        i = (i + step + n) % n;
        if (selectable(i)) {
            setCurrent(i);
            return;
        }
    }
}

void ColumnPopupMenu::moveToColumn(int step) {
    // With nothing highlighted or a single column, Left and Right both act as Down.
    if (current_ < 0 || columns_ < 2) {
        moveVertically(1);
        return;
    }
    const Entry& from = entries_[static_cast<std::size_t>(current_)];
    // Columns do not wrap: at the outermost one the target is the current column, and the search
    // below finds the current entry again.
    const int column = std::clamp(from.column + step, 0, columns_ - 1);
    // The item of that column beside the current one, or its last.
    int best = -1;
    for (int i = 0; i < itemCount(); ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.column == column && selectable(i)) {
            best = i;
            // Entries of a column run from top to bottom, so the first whose bottom reaches the
            // current centre lies beside it. A current row from 46 to 67 has its centre at 56,
            // which skips a row ending at 45.
            if (e.rect.bottom() >= from.rect.center().y()) {
                break;
            }
        }
    }
    if (best >= 0) {
        setCurrent(best);
    }
}

void ColumnPopupMenu::choose(int entry) {
    if (!selectable(entry)) {
        return;
    }
    // Must be set before hide(), which runs hideEvent and ends the wait in exec. An entry that is
    // not selectable leaves the menu open.
    chosen_ = entries_[static_cast<std::size_t>(entry)].id;
    hide();
}

void ColumnPopupMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Mid));
    // A one-pixel outline is drawn one pixel past the rectangle's width and height, hence the
    // smaller rectangle.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < itemCount(); ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.separator) {
            p.setPen(pal.color(QPalette::Mid));
            const int y = e.rect.center().y();
            p.drawLine(e.rect.left() + 2, y, e.rect.right() - 2, y);
            continue;
        }
        const bool current = i == current_;
        if (current) {
            p.fillRect(e.rect, pal.color(QPalette::Highlight));
        }
        p.setPen(!e.enabled ? pal.color(QPalette::Disabled, QPalette::WindowText)
                 : current  ? pal.color(QPalette::HighlightedText)
                            : pal.color(QPalette::WindowText));
        p.drawText(e.rect.adjusted(kPaddingX, 0, -kPaddingX, 0),
                   int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), e.text);
    }
}

void ColumnPopupMenu::mouseMoveEvent(QMouseEvent* event) {
    setCurrent(entryAt(event->position().toPoint()));
}

void ColumnPopupMenu::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A popup window grabs the mouse, so releases outside its area arrive here too.
    if (!rect().contains(pos)) {
        hide(); // a click outside the popup
        return;
    }
    choose(entryAt(pos));
}

void ColumnPopupMenu::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        moveVertically(-1);
        break;
    case Qt::Key_Down:
        moveVertically(1);
        break;
    case Qt::Key_Left:
        moveToColumn(-1);
        break;
    case Qt::Key_Right:
        moveToColumn(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        choose(current_);
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves before accept(), so that the base class decides whether the key was handled.
        return;
    }
    event->accept();
}

void ColumnPopupMenu::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

} // namespace tarn
