#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "commands/PopupMenu.h"

class QEventLoop;

namespace tarn {

// A popup menu of one level whose items begin new columns where the menu says (a Qt menu
// breaks into columns only where the screen ends). Items are shown as written, without
// mnemonics, since they are names the user gave. The mouse or the arrow keys (Left and Right
// between columns) pick an item, Enter or a click chooses it, Escape or a click outside closes
// the menu.
class ColumnPopupMenu : public QWidget {
    Q_OBJECT
public:
    explicit ColumnPopupMenu(const PopupMenu& menu, QWidget* parent = nullptr);
    ~ColumnPopupMenu() override;

    // Shows the menu with its top left corner at `at` (kept on the screen) and waits: the id of
    // the chosen command, or nothing.
    std::optional<int> exec(const QPoint& at);
    static std::optional<int> exec(const PopupMenu& menu, QWidget* parent, const QPoint& at);

    int columnCount() const { return columns_; }
    int itemCount() const { return static_cast<int>(entries_.size()); }
    // Where item `i` of the menu is drawn, in the popup's coordinates.
    QRect itemRect(int i) const { return entries_.at(static_cast<std::size_t>(i)).rect; }
    int currentItem() const { return current_; }

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Entry {
        QString text;
        int id = 0;
        bool enabled = true;
        bool separator = false;
        int column = 0;
        QRect rect;
    };

    void layOut();
    int entryAt(const QPoint& pos) const;
    void setCurrent(int entry);
    void moveVertically(int step);
    void moveToColumn(int step);
    void choose(int entry);
    bool selectable(int entry) const;

    std::vector<Entry> entries_;
    int columns_ = 0;
    QSize size_;
    int current_ = -1;
    std::optional<int> chosen_;
    QEventLoop* loop_ = nullptr;
};

} // namespace tarn
