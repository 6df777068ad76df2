#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStyleOptionMenuItem;

namespace tarn {

// A popup menu whose entries stand in columns, drawn with the style's menu items: a new column
// starts at an entry that says so, with or without a bar between the columns. Qt menus know no
// columns of their own.
//
// One ColumnMenu shows one menu of a tree; its submenus open as further ColumnMenus beside the
// entry that leads to them. From the keyboard: Up and Down move within a column, Left and Right
// across the columns, Right (or Enter) opens a submenu and Left at the first column closes it,
// a mnemonic ("&" in the text) chooses its entry (or moves between entries that share it),
// Home and End go to the first and last entry, Enter chooses, Escape closes the innermost menu.
// The mouse highlights what it is over, opens submenus after the style's delay and chooses on
// release; a press outside every menu of the tree closes them all.
//
//     ColumnMenu::Tree tree(1);
//     tree[0].entries.push_back(ColumnMenu::Entry::command(tr("&Open"), 1));
//     ColumnMenu::Entry next = ColumnMenu::Entry::command(tr("&Close"), 2);
//     next.column = ColumnMenu::Entry::Column::NewWithBar;
//     tree[0].entries.push_back(next);
//     const std::optional<int> id = ColumnMenu::exec(tree, 0, QCursor::pos(), parent);
class ColumnMenu : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        enum class Kind {
            Command,   // chosen: exec returns its id
            Submenu,   // opens the menu `submenu` of the tree
            Separator, // a line across its column
            Note,      // greyed text that cannot be chosen
        };
        enum class Column {
            Same,
            NewWithBar,    // starts a new column, with a bar between it and the one before
            NewWithoutBar, // starts a new column
        };
        Kind kind = Kind::Command;
        QString text; // "&" before the mnemonic character; "&&" for an "&" of its own
        QIcon icon;
        int id = 0;
        int submenu = -1;
        Column column = Column::Same;
        bool enabled = true;

        static Entry command(const QString& text, int id);
        static Entry submenuOf(const QString& text, int submenu);
        static Entry separator();
        static Entry note(const QString& text);
    };
    struct Menu {
        std::vector<Entry> entries;
    };
    using Tree = std::vector<Menu>;
    // The picture of an entry that has no icon of its own, asked for when its menu first
    // shows; a null icon for none. Lets a caller with many entries load only what is seen.
    using IconProvider = std::function<QIcon(int menu, int entry)>;

    // Shows tree[top] with its top left corner at `position` (on the screen; moved so that the
    // menu stays on it) and waits until an entry is chosen or the menus are closed. A submenu
    // that leads back into a menu that is open already does not open.
    static std::optional<int> exec(const Tree& tree, int top, const QPoint& position,
                                   QWidget* parent = nullptr, IconProvider icons = {});

    // The height of a command entry without a picture, as the menus draw it.
    static int entryHeight();

    // A menu of the tree as a plain widget that nothing can be chosen from, e.g. for a picture.
    ColumnMenu(const Tree& tree, int menu, QWidget* parent = nullptr, IconProvider icons = {});
    ~ColumnMenu() override;

    int menuIndex() const { return menu_; }
    // The menu of the tree this one shows.
    const Menu& menu() const;
    // The highlighted entry, or -1.
    int currentEntry() const { return current_; }
    void setCurrentEntry(int entry);
    // Where an entry sits, in the widget's coordinates.
    QRect entryRect(int entry) const;
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int columnOf(int entry) const;
    // Whether a bar stands between the column and the one before it.
    bool barBefore(int column) const;
    // The open submenu, if any.
    ColumnMenu* openSubmenu() const { return child_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Session;
    struct ColumnInfo {
        int first = 0; // its first entry
        int x = 0;
        int width = 0;
        bool bar = false;
    };

    // The innermost open menu under the mouse and its entry there (-1 for none).
    struct Hit {
        ColumnMenu* menu = nullptr;
        int entry = -1;
    };

    ColumnMenu(std::shared_ptr<Session> session, int menu, ColumnMenu* parentMenu);
    // What measuring and drawing an entry share.
    QStyleOptionMenuItem itemOption(std::size_t index) const;
    void layoutEntries();
    const Entry& entry(int index) const;
    bool selectable(int index) const;
    int entryAt(const QPoint& local) const;
    int lastOfColumn(int column) const;
    // The selectable entry of the column nearest to the height y, or -1.
    int nearestInColumn(int column, int y) const;
    // The first selectable entry from `from` on, going by `step`; -1 if none.
    int firstSelectable(int from, int step) const;
    int stepInColumn(int from, int step) const;
    void activate(int index, bool fromKeyboard);
    void openSubmenuOf(int index, bool selectFirst);
    void closeSubmenu();
    Hit hitAt(const QMouseEvent& event) const;
    void finish(std::optional<int> chosen);
    void moveOnScreen(QPoint position, const QRect& avoid);

    std::shared_ptr<Session> session_;
    int menu_ = 0;
    ColumnMenu* parentMenu_ = nullptr;
    QPointer<ColumnMenu> child_;
    int childEntry_ = -1;
    std::vector<QRect> rects_;
    std::vector<ColumnInfo> columns_;
    std::vector<QIcon> icons_;
    int iconWidth_ = 0;
    QSize size_;
    int current_ = -1;
    QTimer submenuTimer_;
    int pendingSubmenu_ = -1;
};

} // namespace tarn
