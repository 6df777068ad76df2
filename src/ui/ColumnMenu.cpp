/*
 * Lays out, draws and runs menus with several columns as a stack of popup widgets. exec() makes a
 * Session and the outermost menu and waits in an event loop; openSubmenuOf() adds menus to the
 * same Session. A choice made in one of them goes to finish(), which records it, hides the open
 * menus and ends the loop, after which exec() deletes what is left. Mouse positions are looked up
 * across the whole chain, while keys act on the menu that receives them. layoutEntries() computes
 * the rectangles at construction, and drawing, hit testing and keyboard steps read them.
 */
#include "ui/ColumnMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tarn {

// What the menus of one tree share: the tree, the menus open (outermost first) and the result.
struct ColumnMenu::Session {
    // A copy of the caller's tree. It must not change once a menu is laid out: menu() and entry()
    // hand out references into it, and rects_ and icons_ run parallel to its entries.
    Tree tree;
    IconProvider icons;
    bool popup = false; // shown by exec; a plain widget otherwise
    std::vector<ColumnMenu*> chain;
    // Takes in the popups as they are created, and unlike chain keeps those closed since. A
    // QPointer turns null when its menu is destroyed, so exec() can delete the remaining ones.
    std::vector<QPointer<ColumnMenu>> made;
    std::optional<int> chosen;
    // Set only while exec() may be waiting; null means there is no loop to quit.
    QEventLoop* loop = nullptr;
    // Once true, finish() returns at once, so a later call cannot replace the result.
    bool done = false;
};

namespace {

// The character after the first "&" that is not part of "&&", in upper case; null if none.
QChar mnemonicOf(const QString& text) {
    // The loop stops one short of the end, so a lone "&" in last place counts for nothing. In
    // "A&&B&c" the pair at 1 and 2 is stepped over as one, and the "&" at 4 gives "C".
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            continue;
        }
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

} // namespace

ColumnMenu::Entry ColumnMenu::Entry::command(const QString& text, int id) {
    Entry entry;
    entry.text = text;
    entry.id = id;
    return entry;
}

ColumnMenu::Entry ColumnMenu::Entry::submenuOf(const QString& text, int submenu) {
    Entry entry;
    entry.kind = Kind::Submenu;
    entry.text = text;
    entry.submenu = submenu;
    return entry;
}

ColumnMenu::Entry ColumnMenu::Entry::separator() {
    Entry entry;
    entry.kind = Kind::Separator;
    return entry;
}

ColumnMenu::Entry ColumnMenu::Entry::note(const QString& text) {
    Entry entry;
    entry.kind = Kind::Note;
    entry.text = text;
    // Drawing takes the grey look from this flag; selectable() refuses the kind as well.
    entry.enabled = false;
    return entry;
}

std::optional<int> ColumnMenu::exec(const Tree& tree, int top, const QPoint& position,
                                    QWidget* parent, IconProvider icons) {
    // The caller gets the same empty result as for a menu that was dismissed.
    if (top < 0 || static_cast<std::size_t>(top) >= tree.size()) {
        return std::nullopt;
    }
    auto session = std::make_shared<Session>();
    session->tree = tree;
    session->icons = std::move(icons);
    session->popup = true;

    auto* menu = new ColumnMenu(session, top, nullptr);
    // The flags are handed over again because setParent() without them would reset them and turn
    // the popup into an ordinary child widget.
    if (parent != nullptr) {
        // A popup of the parent's window: it stacks above it and goes with it.
        menu->setParent(parent, menu->windowFlags());
    }
    menu->moveOnScreen(position, QRect());
    menu->show();
    QEventLoop loop;
    session->loop = &loop;
    // If the menu was finished during show(), loop was already set but not yet running, and a
    // quit() before exec() has no effect. Waiting now would not end.
    if (!session->done) {
        loop.exec();
    }
    // The loop is a local, and the destructors run by the deletions below look at this pointer.
    session->loop = nullptr;
    // Submenus were made after the menus they belong to, so going backwards deletes them first.
    // Deleting a null pointer, for a menu already gone, does nothing.
    for (auto it = session->made.rbegin(); it != session->made.rend(); ++it) {
        delete it->data();
    }
    return session->chosen;
}

int ColumnMenu::entryHeight() {
    // Measured on a throwaway menu with one entry, so the height follows the current style and
    // menu font through the same layout code as a real menu.
    const ColumnMenu sample(Tree{Menu{{Entry::command(QStringLiteral("Xy"), 0)}}}, 0);
    return sample.entryRect(0).height();
}

ColumnMenu::ColumnMenu(const Tree& tree, int menu, QWidget* parent, IconProvider icons)
    : QWidget(parent), session_(std::make_shared<Session>()), menu_(menu) {
    session_->tree = tree;
    session_->icons = std::move(icons);
    // menu() needs something to refer to, so a wrong index gets an empty menu added at the end:
    // with a tree of two menus and index 5, the third is added and menu_ becomes 2.
    if (menu_ < 0 || static_cast<std::size_t>(menu_) >= session_->tree.size()) {
        session_->tree.emplace_back();
        menu_ = static_cast<int>(session_->tree.size() - 1);
    }
    setFont(QApplication::font("QMenu"));
    layoutEntries();
}

ColumnMenu::ColumnMenu(std::shared_ptr<Session> session, int menu, ColumnMenu* parentMenu)
    : QWidget(nullptr, Qt::Popup), session_(std::move(session)), menu_(menu),
      parentMenu_(parentMenu) {
    setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    // Without tracking, moves would arrive only while a button is held, and the highlight could
    // not follow the mouse.
    setMouseTracking(true);
    setFont(QApplication::font("QMenu"));
    // Menus add themselves as they open, which is what keeps the chain in order from outermost to
    // innermost.
    session_->chain.push_back(this);
    session_->made.emplace_back(this);
    submenuTimer_.setSingleShot(true);
    connect(&submenuTimer_, &QTimer::timeout, this, [this] {
        // The highlight may have moved since the timer was started, so the submenu opens only if
        // its entry is still the current one. Otherwise, or with -1 pending, a submenu that
        // belongs to another entry is closed.
        if (pendingSubmenu_ >= 0 && pendingSubmenu_ == current_) {
            openSubmenuOf(pendingSubmenu_, false);
        } else if (child_ != nullptr && childEntry_ != current_) {
            closeSubmenu();
        }
        pendingSubmenu_ = -1;
    });
    // Comes after setFont(), since the sizes are measured with font().
    layoutEntries();
}

ColumnMenu::~ColumnMenu() {
    // Parent and child point at each other and either may be destroyed first, so both links are
    // cut here.
    if (child_ != nullptr) {
        child_->parentMenu_ = nullptr;
    }
    if (parentMenu_ != nullptr && parentMenu_->child_ == this) {
        parentMenu_->child_ = nullptr;
    }
    std::vector<ColumnMenu*>& chain = session_->chain;
    // The chain holds plain pointers, which hitAt() and finish() follow without a check.
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
    // The outermost menu gone with its parent window: nothing was chosen.
    if (session_->popup && parentMenu_ == nullptr && !session_->done) {
        session_->done = true;
        if (session_->loop != nullptr) {
            session_->loop->quit();
        }
    }
}

const ColumnMenu::Menu& ColumnMenu::menu() const {
    return session_->tree[static_cast<std::size_t>(menu_)];
}

const ColumnMenu::Entry& ColumnMenu::entry(int index) const {
    return menu().entries[static_cast<std::size_t>(index)];
}

// Takes any index, so callers can pass -1 from current_ or from a hit without testing it first.
bool ColumnMenu::selectable(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= menu().entries.size()) {
        return false;
    }
    const Entry& e = entry(index);
    return e.enabled && (e.kind == Entry::Kind::Command || e.kind == Entry::Kind::Submenu);
}

// The index must be valid, and icons_ and iconWidth_ must be filled already: layoutEntries() does
// that before it measures. A note goes to the style as a normal item.
QStyleOptionMenuItem ColumnMenu::itemOption(std::size_t index) const {
    const Entry& e = menu().entries[index];
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = e.kind == Entry::Kind::Separator ? QStyleOptionMenuItem::Separator
                          : e.kind == Entry::Kind::Submenu ? QStyleOptionMenuItem::SubMenu
                                                           : QStyleOptionMenuItem::Normal;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.text = e.text;
    option.icon = icons_[index];
    option.maxIconWidth = iconWidth_;
    option.font = font();
    return option;
}

// Works in passes that build on each other: the pictures, which decide the icon width; the size of
// each entry, which depends on that width; the column starts; and last the rectangles.
void ColumnMenu::layoutEntries() {
    const std::vector<Entry>& entries = menu().entries;
    icons_.assign(entries.size(), QIcon());
    bool anyIcon = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        icons_[i] = entries[i].icon;
        // An entry's own icon comes first, and the provider is asked only for entries without one.
        // Separators carry no picture.
        if (icons_[i].isNull() && session_->icons && entries[i].kind != Entry::Kind::Separator) {
            icons_[i] = session_->icons(menu_, static_cast<int>(i));
        }
        anyIcon = anyIcon || !icons_[i].isNull();
    }
    QStyle* s = style();
    // One picture is enough to make room in the whole menu, so that the texts stay aligned: with
    // 16 pixel icons the width is 20. Without any picture no room is taken.
    iconWidth_ = anyIcon ? s->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 4 : 0;
    const int frame = s->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = s->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = s->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    const int iconSize = s->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QFontMetrics metrics(font());

    // Each entry's size, as the style measures a menu item.
    std::vector<QSize> sizes(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QStyleOptionMenuItem option = itemOption(i);
        QSize contents(2, 2);
        if (entries[i].kind != Entry::Kind::Separator) {
            // TextShowMnemonic leaves the "&" out of the width, as it is not drawn. The height has
            // to fit both the font and the picture.
            contents = QSize(
                metrics
                    .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, option.text)
                    .width(),
                std::max(metrics.height(), icons_[i].isNull() ? 0 : iconSize));
        }
        sizes[i] = s->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
    }

    // Columns: a new one at each entry that starts one (not at the very first).
    columns_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The first entry opens a column whatever it says, and never with a bar. Four entries
        // marked Same, Same, NewWithBar, Same give columns that start at 0 and 2.
        if (columns_.empty() || (entries[i].column != Entry::Column::Same &&
                                 columns_.back().first != static_cast<int>(i))) {
            ColumnInfo column;
            column.first = static_cast<int>(i);
            column.bar = !columns_.empty() && entries[i].column == Entry::Column::NewWithBar;
            columns_.push_back(column);
        }
    }
    // With a horizontal margin of 0 the gap is 7, with 4 it is 11, so the two-pixel bar keeps some
    // room on both sides.
    const int barGap = std::max(7, 2 * hMargin + 3);
    const int plainGap = 2;
    rects_.assign(entries.size(), QRect());
    int x = frame + hMargin;
    int bottom = frame + vMargin;
    // x moves along the columns. With a frame of 1, no margins and widths of 80 and 60 with a bar
    // between, the first column stands at 1, the second at 1 + 80 + 7 = 88, and the menu is 149
    // wide. columns_ must be complete here, as lastOfColumn() looks at the following column.
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        ColumnInfo& column = columns_[c];
        if (c > 0) {
            x += column.bar ? barGap : plainGap;
        }
        const int last = lastOfColumn(static_cast<int>(c));
        int width = 0;
        for (int i = column.first; i <= last; ++i) {
            width = std::max(width, sizes[static_cast<std::size_t>(i)].width());
        }
        column.x = x;
        column.width = width;
        int y = frame + vMargin;
        for (int i = column.first; i <= last; ++i) {
            const int height = sizes[static_cast<std::size_t>(i)].height();
            // Entries take the width of the widest in their column, so the highlight and the mouse
            // area reach across it.
            rects_[static_cast<std::size_t>(i)] = QRect(x, y, width, height);
            y += height;
        }
        // The tallest column sets the height of the menu.
        bottom = std::max(bottom, y);
        x += width;
    }
    if (columns_.empty()) {
        x += 100; // an empty menu is still something to see and close
        bottom += metrics.height();
    }
    size_ = QSize(x + hMargin + frame, bottom + vMargin + frame);
    // The widget gets its size before it is shown; moveOnScreen() places it by the same size_.
    resize(size_);
    updateGeometry();
}

QSize ColumnMenu::sizeHint() const {
    return size_;
}

int ColumnMenu::lastOfColumn(int column) const {
    // A column ends just before the next one starts, and the last one at the last entry: with
    // starts 0 and 2 and four entries, the ends are 1 and 3.
    const std::size_t next = static_cast<std::size_t>(column) + 1;
    return (next < columns_.size() ? columns_[next].first
                                   : static_cast<int>(menu().entries.size())) -
           1;
}

int ColumnMenu::columnOf(int entry) const {
    // Searched from the last column back, so the first start not above the entry is the right one.
    // -1 comes back for a negative entry or a menu without columns.
    for (std::size_t c = columns_.size(); c-- > 0;) {
        if (entry >= columns_[c].first) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

bool ColumnMenu::barBefore(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < columns_.size() &&
           columns_[static_cast<std::size_t>(column)].bar;
}

QRect ColumnMenu::entryRect(int entry) const {
    if (entry < 0 || static_cast<std::size_t>(entry) >= rects_.size()) {
        return {};
    }
    return rects_[static_cast<std::size_t>(entry)];
}

int ColumnMenu::entryAt(const QPoint& local) const {
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        // Margins and the gaps between columns belong to no rectangle, so a point there gives -1.
        if (rects_[i].contains(local)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ColumnMenu::setCurrentEntry(int entry) {
    // An index that cannot be selected clears the highlight rather than leaving the old one.
    const int wanted = selectable(entry) ? entry : -1;
    if (wanted != current_) {
        current_ = wanted;
        update();
    }
}

int ColumnMenu::nearestInColumn(int column, int y) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) {
        return -1;
    }
    int best = -1;
    int bestDistance = 0;
    for (int i = columns_[static_cast<std::size_t>(column)].first; i <= lastOfColumn(column); ++i) {
        if (!selectable(i)) {
            continue;
        }
        const int distance = std::abs(entryRect(i).center().y() - y);
        // On a tie the upper entry stays, because only a smaller distance replaces it: for y 50
        // and centres at 40 and 60 it is the one at 40.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int ColumnMenu::firstSelectable(int from, int step) const {
    const int count = static_cast<int>(menu().entries.size());
    // The step must not be 0. A start outside the menu ends the loop at once, so callers may pass
    // -1 for an empty menu.
    for (int i = from; i >= 0 && i < count; i += step) {
        if (selectable(i)) {
            return i;
        }
    }
    return -1;
}

int ColumnMenu::stepInColumn(int from, int step) const {
    const int column = columnOf(from);
    if (column < 0) {
        return from;
    }
    const int first = columns_[static_cast<std::size_t>(column)].first;
    const int count = lastOfColumn(column) - first + 1;
    for (int n = 1; n <= count; ++n) {
        // The remainder of a negative number is negative in C++, hence the added count. In a
        // column of 3 that starts at 4, one step up from 4 gives ((0 - 1) % 3 + 3) % 3 = 2, which
        // is entry 6. The last round comes back to `from` itself.
        const int i = first + (((from - first) + step * n) % count + count) % count;
        if (selectable(i)) {
            return i;
        }
    }
    return from;
}

void ColumnMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyle* s = style();
    QStyleOption panel;
    panel.initFrom(this);
    panel.state = QStyle::State_None;
    panel.rect = rect();
    painter.fillRect(rect(), palette().window());
    s->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

    for (std::size_t i = 0; i < rects_.size(); ++i) {
        QStyleOptionMenuItem option = itemOption(i);
        // itemOption() has copied the widget's own state, which would otherwise show on every
        // entry; here it is built anew for each.
        option.state = QStyle::State_None;
        if (menu().entries[i].enabled) {
            option.state |= QStyle::State_Enabled;
        } else {
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        if (static_cast<int>(i) == current_) {
            option.state |= QStyle::State_Selected;
        }
        option.menuRect = rect();
        option.rect = rects_[i];
        s->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }

    // The bars between columns: an etched line in the middle of the gap.
    const int frame = s->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int vMargin = s->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    for (std::size_t c = 1; c < columns_.size(); ++c) {
        if (!columns_[c].bar) {
            continue;
        }
        // With the previous column ending at 81 and the next at 88, the dark line is drawn at 84
        // and the light one at 85.
        const int previousEnd = columns_[c - 1].x + columns_[c - 1].width;
        const int x = (previousEnd + columns_[c].x) / 2;
        const int top = frame + vMargin;
        const int bottom = height() - frame - vMargin - 1;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(x, top, x, bottom);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x + 1, top, x + 1, bottom);
    }

    QStyleOptionFrame border;
    border.initFrom(this);
    border.rect = rect();
    border.state = QStyle::State_None;
    border.lineWidth = frame;
    border.midLineWidth = 0;
    s->drawPrimitive(QStyle::PE_FrameMenu, &border, &painter, this);
}

ColumnMenu::Hit ColumnMenu::hitAt(const QMouseEvent& event) const {
    const QPoint global = event.globalPosition().toPoint();
    const std::vector<ColumnMenu*>& chain = session_->chain;
    // The event may come to one popup while the mouse is over another, so the global position is
    // tried on the whole chain. The innermost goes first because a submenu can lie over its
    // parent. geometry() is in screen coordinates here, as the menus are windows. A hit on a
    // margin has a menu but entry -1.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->geometry().contains(global)) {
            return {*it, (*it)->entryAt((*it)->mapFromGlobal(global))};
        }
    }
    return {};
}

void ColumnMenu::mouseMoveEvent(QMouseEvent* event) {
    if (!session_->popup) {
        return;
    }
    const auto [over, index] = hitAt(*event);
    if (over == nullptr) {
        return;
    }
    // Over a separator, a note or a gap the highlight and a running timer stay as they are, so
    // crossing one on the way to a submenu does not close it.
    if (!over->selectable(index)) {
        return;
    }
    over->setCurrentEntry(index);
    const bool wantsSubmenu = over->entry(index).kind == Entry::Kind::Submenu;
    // There is something to do later if this entry's submenu is not open yet, or if another
    // entry's is; for the second case alone -1 is pending, which makes the timeout close it. Each
    // further move starts the delay again.
    if ((wantsSubmenu && over->childEntry_ != index) ||
        (over->child_ != nullptr && over->childEntry_ != index)) {
        over->pendingSubmenu_ = wantsSubmenu ? index : -1;
        over->submenuTimer_.start(
            std::max(0, style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, this)));
    } else {
        // Back on the entry whose submenu is open: a pending change is called off.
        over->submenuTimer_.stop();
    }
}

void ColumnMenu::mousePressEvent(QMouseEvent* event) {
    if (!session_->popup) {
        return;
    }
    const auto [over, index] = hitAt(*event);
    if (over == nullptr) {
        finish(std::nullopt);
        return;
    }
    // A press opens the submenu without the delay and highlights nothing in it.
    if (over->selectable(index) && over->entry(index).kind == Entry::Kind::Submenu) {
        over->setCurrentEntry(index);
        over->openSubmenuOf(index, false);
    }
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (!session_->popup) {
        return;
    }
    const auto [over, index] = hitAt(*event);
    if (over == nullptr) {
        return;
    }
    // The entry is activated in the menu under the mouse, which need not be the one that got the
    // event.
    if (over->selectable(index) && over->entry(index).kind == Entry::Kind::Command) {
        over->activate(index, false);
    }
}

void ColumnMenu::keyPressEvent(QKeyEvent* event) {
    if (!session_->popup) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int count = static_cast<int>(menu().entries.size());
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // Without a highlight, Down starts at the top of the menu and Up at the bottom of the
        // first column.
        if (current_ < 0) {
            const int last = columns_.empty() ? -1 : lastOfColumn(0);
            setCurrentEntry(step > 0 ? firstSelectable(0, 1) : firstSelectable(last, -1));
        } else {
            setCurrentEntry(stepInColumn(current_, step));
        }
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool right = event->key() == Qt::Key_Right;
        if (right && selectable(current_) && entry(current_).kind == Entry::Kind::Submenu) {
            openSubmenuOf(current_, true);
            return;
        }
        if (current_ < 0) {
            if (right) {
                setCurrentEntry(firstSelectable(0, 1));
            } else if (parentMenu_ != nullptr) {
                parentMenu_->closeSubmenu();
            }
            return;
        }
        // The height is kept while moving sideways. Columns without a selectable entry are
        // skipped, and Left turns to the parent menu only when none is left on that side.
        const int y = entryRect(current_).center().y();
        for (int c = columnOf(current_) + (right ? 1 : -1); c >= 0 && c < columnCount();
             c += right ? 1 : -1) {
            const int next = nearestInColumn(c, y);
            if (next >= 0) {
                setCurrentEntry(next);
                return;
            }
        }
        if (!right && parentMenu_ != nullptr) {
            parentMenu_->closeSubmenu();
        }
        return;
    }
    case Qt::Key_Home:
        setCurrentEntry(firstSelectable(0, 1));
        return;
    case Qt::Key_End:
        setCurrentEntry(firstSelectable(count - 1, -1));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (selectable(current_)) {
            activate(current_, true);
        }
        return;
    case Qt::Key_Escape:
        if (parentMenu_ != nullptr) {
            parentMenu_->closeSubmenu();
        } else {
            finish(std::nullopt);
        }
        return;
    default:
        break;
    }

    // A mnemonic: its entry, or the next of several that share it.
    const QString typed = event->text();
    // Keys that give no text, or a control character, are no mnemonics.
    if (typed.size() != 1 || !typed[0].isPrint()) {
        return;
    }
    const QChar key = typed[0].toUpper();
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        // An entry without a mnemonic yields the null character, which no printable key equals.
        if (selectable(i) && mnemonicOf(entry(i).text) == key) {
            matches.push_back(i);
        }
    }
    if (matches.size() == 1) {
        setCurrentEntry(matches.front());
        activate(matches.front(), true);
    } else if (!matches.empty()) {
        // The matches are in ascending order, so this finds the first one after the highlight and
        // goes round at the end. With matches 1, 4 and 6, the highlight goes from 4 to 6, from 6
        // to 1, and from none (-1) to 1.
        const auto next = std::upper_bound(matches.begin(), matches.end(), current_);
        setCurrentEntry(next == matches.end() ? matches.front() : *next);
    }
}

void ColumnMenu::activate(int index, bool fromKeyboard) {
    // The index must be valid; the callers have tested it with selectable().
    const Entry& e = entry(index);
    if (e.kind == Entry::Kind::Command) {
        finish(e.id);
    } else if (e.kind == Entry::Kind::Submenu) {
        openSubmenuOf(index, fromKeyboard);
    }
}

void ColumnMenu::openSubmenuOf(int index, bool selectFirst) {
    // A timer still running from a mouse move must not undo what is opened here.
    submenuTimer_.stop();
    pendingSubmenu_ = -1;
    if (!session_->popup || session_->done || !selectable(index) ||
        entry(index).kind != Entry::Kind::Submenu) {
        return;
    }
    // The submenu is open already, perhaps by mouse and without a highlight; the keyboard then
    // only needs to move into it.
    if (child_ != nullptr && childEntry_ == index) {
        if (selectFirst && child_->currentEntry() < 0) {
            child_->setCurrentEntry(child_->firstSelectable(0, 1));
        }
        return;
    }
    // Must come before the check for a circle. If two entries lead to the same menu, the one
    // opened from the other entry would still be in the chain and this one would be refused.
    closeSubmenu();
    const int submenu = entry(index).submenu;
    if (submenu < 0 || static_cast<std::size_t>(submenu) >= session_->tree.size()) {
        return;
    }
    // A menu that is open already would lead round in a circle.
    for (const ColumnMenu* open : session_->chain) {
        if (open->menu_ == submenu) {
            return;
        }
    }
    auto* child = new ColumnMenu(session_, submenu, this);
    child_ = child;
    childEntry_ = index;
    setCurrentEntry(index);
    const QRect item(mapToGlobal(entryRect(index).topLeft()), entryRect(index).size());
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    // QRect::right() is the last pixel inside, so + 1 puts the submenu right beside the entry. It
    // is raised by its own top border to bring its first entry level: for an item at 200, a frame
    // of 1 and a margin of 4 it goes to 195, and its first entry lies at 200.
    child->moveOnScreen(QPoint(item.right() + 1, item.top() - frame - vMargin), item);
    child->show();
    if (selectFirst) {
        child->setCurrentEntry(child->firstSelectable(0, 1));
    }
}

void ColumnMenu::closeSubmenu() {
    submenuTimer_.stop();
    ColumnMenu* child = child_;
    // The link is cleared before anything else happens, so a nested call finds no child and
    // returns.
    child_ = nullptr;
    childEntry_ = -1;
    if (child == nullptr) {
        return;
    }
    // Deeper submenus are closed first, while the child still knows them.
    child->closeSubmenu();
    std::vector<ColumnMenu*>& chain = session_->chain;
    chain.erase(std::remove(chain.begin(), chain.end(), child), chain.end());
    child->parentMenu_ = nullptr;
    child->hide();
    // Not deleted directly, because the call can come from the child's own key or close handler,
    // which is still running.
    child->deleteLater();
}

void ColumnMenu::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!session_->popup || session_->done) {
        return;
    }
    // Closed by the window system (a click elsewhere, the application left).
    if (parentMenu_ != nullptr) {
        parentMenu_->closeSubmenu();
    } else {
        finish(std::nullopt);
    }
}

void ColumnMenu::finish(std::optional<int> chosen) {
    if (session_->done) {
        return;
    }
    session_->done = true;
    session_->chosen = chosen;
    // A copy is walked, since the chain itself shrinks when a menu is closed or destroyed. The
    // menus are only hidden: the caller is usually a handler of one of them, and exec() deletes
    // them after its loop has returned.
    const std::vector<ColumnMenu*> chain = session_->chain;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->submenuTimer_.stop();
        (*it)->hide();
    }
    if (session_->loop != nullptr) {
        session_->loop->quit();
    }
}

void ColumnMenu::moveOnScreen(QPoint position, const QRect& avoid) {
    QScreen* screen = QGuiApplication::screenAt(position);
    // No screen contains a position that lies off all of them; the primary one is then used.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QSize size = size_;
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        // right() + 1 is the first pixel past the screen. On an area 1920 wide, a menu of 150 at x
        // 1850 would end at 2000 and moves to 1770; a submenu whose entry starts at 1700 goes to
        // 1550.
        if (position.x() + size.width() > area.right() + 1) {
            // A submenu goes to the other side of its entry; a menu moves left.
            position.setX(avoid.isValid() ? avoid.left() - size.width()
                                          : area.right() + 1 - size.width());
        }
        if (position.y() + size.height() > area.bottom() + 1) {
            position.setY(area.bottom() + 1 - size.height());
        }
        // Comes last, so that a menu larger than the screen shows its top left corner and runs
        // over at the other end.
        position.setX(std::max(position.x(), area.left()));
        position.setY(std::max(position.y(), area.top()));
    }
    move(position);
}

} // namespace tarn
