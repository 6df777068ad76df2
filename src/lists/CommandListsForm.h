#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/PopupMenu.h"
#include "config/Configuration.h"

class QWidget;

namespace tarn {

class ListEditDialogs;
class Platform;
class RowIconImages;
class UserInterface;
struct StartupValues;

// The logic of the Command Lists tab: the list selector, the one list it shows, its selection,
// the item operations with their selection rules, drag and drop, and the start-up item
// request. Plain logic over the records; the page renders it and forwards the user's actions.
// Rows are the items of the selected list that pass the filter; their texts are made when
// asked for. Rows map to items in one place (itemOfRow, rowOfItem): every operation, and every
// index the model keeps (selection, drag source and target), is in items.
class CommandListsForm {
public:
    static constexpr int kColumns = 4;
    using ColumnWidths = std::array<int, kColumns>;

    static constexpr const char* kDeleteListQuestion =
        "Delete all entries of selected command list?";
    static constexpr const char* kBarAndTrayTitle = "Windows Tarnwick";
    static constexpr const char* kBarAndTrayMessage =
        "Use command lists to set bar and tray items.\rChoose bar or tray from drop down.\r"
        "Select item and use buttons at right to add, change, delete.";
    // In the Move... and Copy... popups every this many entries fill one column.
    static constexpr int kMenuColumnLength = 22;

    // The widths of "Name", "Left", "Middle" and "Right" in a list control `controlWidth`
    // pixels wide; with the wide left command column "Left" takes most of the room. "Right"
    // gets what is left, or 0.
    static ColumnWidths columnWidths(int controlWidth, bool wideLeftColumn);
    // The command (0 Left, 1 Middle, 2 Right) of the column at `x` (list coordinates): a point
    // beyond the columns and the "Name" column mean the left command.
    static int columnAt(int x, const ColumnWidths& widths);

    // Where the Enabled state of the page's controls comes from; recomputed after every change.
    static constexpr const char* kListLimitNote =
        "Tarnwick keeps at most 149 command lists: delete one to make a new list.";
    static constexpr const char* kItemLimitNote =
        "This list holds 999 items, as many as can be added here: delete one to add another.";

    struct Controls {
        bool newList = false;
        bool properties = false;
        bool deleteList = false;
        bool showAsBar = false; // the check box can be used
        bool showAsBarChecked = false;
        bool add = false; // "Add &before" and "Add &after"
        bool edit = false;
        bool remove = false;
        bool move = false;
        bool copy = false;
        bool setup = false; // "&Setup ..."
        // Why "&New list" is greyed, or the Add buttons do nothing, at a limit; empty otherwise.
        std::string newListNote;
        std::string addNote;
        bool operator==(const Controls&) const = default;
    };

    // The item request of the command line, once it qualified: carried out after the tab has
    // appeared (runStartRequest).
    struct StartRequest {
        int item = -1;
        int command = 0; // 0-2: edit that command of the item; 3 and more: a new item at the end
        bool operator==(const StartRequest&) const = default;
    };

    struct Activation {
        bool showBarAndTrayMessage = false; // the first activation of the run in that form
        std::optional<StartRequest> startRequest;
    };

    // `barAndTray`: the wizard's form, which offers only the lists "Bar" and "Tray".
    CommandListsForm(Configuration& config, StartupValues& start, Platform& platform,
                     UserInterface& ui, bool barAndTray);

    // The dialogs the tab opens; without them the operations that need one are disabled.
    void setDialogs(ListEditDialogs* dialogs) { dialogs_ = dialogs; }
    bool hasDialogs() const { return dialogs_ != nullptr; }
    // The window the dialogs belong to.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    // The small icons of the rows; without it no icon work is done.
    void setImages(RowIconImages* images) { images_ = images; }
    // The command of the column under the mouse pointer (columnAt), for the operations that
    // open the item dialog "on the column under the pointer". 0 when not set.
    void setPointerColumn(std::function<int()> pointerColumn) {
        pointerColumn_ = std::move(pointerColumn);
    }

    // Called before a dialog or question opens, so that the page shows the state it is about.
    void setBeforeDialog(std::function<void()> beforeDialog) {
        beforeDialog_ = std::move(beforeDialog);
    }

    bool barAndTray() const { return barAndTray_; }

    // The tab is shown: the selector is rebuilt from the records, the last selected list (or
    // the first) is selected and filled, and the start-up request is checked.
    Activation activate();
    // Carries out the start-up request once the tab is visible.
    void runStartRequest(const StartRequest& request);
    // The tab is left: the selected list's name is kept as the last selected list, and a drag
    // still running ends without a change.
    void leave();

    // The records changed under the tab (an undo or redo): the selector is rebuilt and list
    // `list` shown with item `item` selected, in sight even when the filter would hide it;
    // -1 keeps the list (or item) shown, as far as it still exists. When the list shown is
    // gone, the tab shows what it shows when it starts: the last selected list, or the first.
    void showChange(int list, int item);

    // The selector: list indexes, sorted by name without regard to case.
    const std::vector<int>& selector() const { return selector_; }
    std::string entryName(int entry) const;
    int selectedEntry() const { return selectedEntry_; }
    // The list shown, or -1.
    int selectedList() const { return selectedList_; }
    // Selects an entry of the selector (-1: none) and fills the item list.
    void selectEntry(int entry);

    // The filter: only the items whose label, tool tip or one of the three command texts
    // contains `text` (without regard to case) are rows; empty shows every item. The selected
    // item stays selected while it passes; a drag still running ends without a change.
    void setFilter(std::string text);
    const std::string& filter() const { return filter_; }
    bool filtered() const { return !filter_.empty(); }
    static bool itemMatches(const ListItem& item, std::string_view text);
    // The item shown in a row, or -1; the row of an item, or -1 while the filter hides it.
    int itemOfRow(int row) const;
    int rowOfItem(int item) const;

    // Rows of the item list.
    int rowCount() const;
    // The text of a cell; "Name" with its indentation and hidden mark.
    std::string cellText(int row, int column) const;
    // The slot of the row's small icon in the images, or -1. Looked up the first time a row
    // is asked for (rows are asked for when drawn), again after the item was edited.
    int rowIcon(int row);
    bool iconsShown() const { return iconsShown_; }
    int selectedItem() const { return selectedItem_; }
    int selectedRow() const { return rowOfItem(selectedItem_); }
    // Selects an item (-1, or one the filter hides: none).
    void selectItem(int item);
    // The user selected a row (-1: none).
    void selectRow(int row) { selectItem(itemOfRow(row)); }

    Controls controls() const;

    // Rows rebuilt, inserted or removed: the version grows. Row contents changed: the content
    // version grows. The page redraws what changed.
    std::uint64_t rowsVersion() const { return rowsVersion_; }
    std::uint64_t contentVersion() const { return contentVersion_; }
    std::uint64_t selectorVersion() const { return selectorVersion_; }

    // The buttons and menu entries.
    void newList();
    void properties();
    void deleteList();
    void setShowAsBar(bool shown);
    // "&Setup ...": the defaults for all bars and menus; after OK the icon mode is evaluated
    // again and the rows are refilled when the icon setting changed.
    void barDefaults();
    // "Add &before" / "Add &after": a new item next to the selected one (at 0 without one),
    // then edited on the column under the pointer. Nothing while the list holds 999 items.
    void addItem(bool after);
    // One run of the item dialog on `item`: `tab` 0-2 shows that command first, any other
    // value the column under the pointer. A new item is deleted again when the dialog is not
    // confirmed; an existing one gets back what it was before. True when confirmed.
    bool editItem(int item, int tab, bool isNew);
    void editSelected(int tab);
    // Deletes the selected item without asking; the row now at its place is selected.
    void deleteItem();
    // The Move... and Copy... popup: one entry per selector entry (id = entry + 1), every
    // kMenuColumnLength-th starting a new column.
    PopupMenu transferMenu() const;
    // Appends a copy of the selected item to the list of selector entry `entry`; with `move`
    // it is then removed here.
    void transferItem(int entry, bool move);

    // Drag and drop of the selected item within the list.
    // Begins a drag of the selected item; false (nothing begins) without one, and while the
    // filter is set: the row dropped on would not show where among the hidden items the item
    // lands.
    bool beginDrag();
    bool dragging() const { return dragging_; }
    int dragSource() const { return dragSource_; }
    int dropTarget() const { return dropTarget_; }
    bool scrollTimerArmed() const { return scrollArmed_; }
    // dragSource and dropTarget are items; the target's row is rowOfItem(dropTarget()).
    // The pointer moved during a drag, over row `row` or over no row (-1). True when the
    // scroll timer is to be started now.
    bool dragMoved(int row);
    // Where the pointer is, when over no row.
    enum class Outside { Neither, Above, Below };
    // A tick of the scroll timer, with the row under the pointer again. The direction to
    // scroll by one line (Neither: none). When the timer is not to run any more,
    // scrollTimerArmed() is false afterwards.
    Outside dragTick(int row, Outside where);
    // The button was released: the item moves to the target (with `copy`, a copy goes there).
    void endDrag(bool copy);
    // The window system took the mouse away: nothing changes.
    void cancelDrag();

private:
    // Per row: the slot it owns in the images (-1: none yet), whether its icon is still to be
    // looked up, and whether the slot holds the row's current picture.
    struct RowState {
        int slot = -1;
        bool stale = true;
        bool picture = false;
    };

    void rebuildSelector();
    void refilter();
    void clearFilter();
    void fill(int select);
    void afterListChange();
    void removeRow(int row);
    void insertRow(int row, RowState state);
    int pointerColumn() const { return pointerColumn_ ? pointerColumn_() : 0; }
    void beforeDialog() const {
        if (beforeDialog_) {
            beforeDialog_();
        }
    }
    CommandList* list();
    const CommandList* list() const;
    int entryOfList(int list) const;
    // The entry the tab starts on: the last selected list's, or the first.
    int startEntry() const;
    // The index of the list of exactly this name, or -1.
    int listNamed(const std::string& name) const;
    void noteShown();
    void evaluateIconMode();

    Configuration& config_;
    StartupValues& start_;
    Platform& platform_;
    UserInterface& ui_;
    bool barAndTray_;
    ListEditDialogs* dialogs_ = nullptr;
    QWidget* dialogParent_ = nullptr;
    RowIconImages* images_ = nullptr;
    std::function<int()> pointerColumn_;
    std::function<void()> beforeDialog_;

    std::vector<int> selector_;
    int selectedEntry_ = -1;
    int selectedList_ = -1;
    // The name of the list shown, and how many lists there were: after an undo or redo the
    // index alone no longer tells whether the list is still there.
    std::string shownName_;
    std::size_t listCount_ = 0;
    int selectedItem_ = -1;
    bool iconsShown_ = false;
    std::vector<int> levels_;
    std::vector<RowState> rows_; // per item of the selected list
    std::string filter_;
    std::vector<int> shown_; // while filtered: the items that pass, in order
    bool messageShown_ = false;

    bool dragging_ = false;
    int dragSource_ = -1;
    int dropTarget_ = -1;
    bool scrollArmed_ = false;

    std::uint64_t rowsVersion_ = 0;
    std::uint64_t contentVersion_ = 0;
    std::uint64_t selectorVersion_ = 0;
};

} // namespace tarn
