/*
 * Keeps the state of a list editor without touching widgets: which list and item are selected,
 * which rows a filter leaves, and how far a drag has got. selector_ holds indexes into
 * config_.lists sorted by name, rows_ runs parallel to the items of the shown list, and shown_
 * holds the item indexes that pass the filter. A change to the set of lists goes through
 * rebuildSelector, then a new selection, then fill; a change to single items updates rows_ first
 * and then calls afterListChange. The version counters go up as the selector, the rows or their
 * content change.
 */
#include "lists/CommandListsForm.h"

#include <algorithm>

#include "foldermenus/IconLookup.h"
#include "lists/IconSpec.h"
#include "lists/ItemColumnText.h"
#include "lists/ItemLevels.h"
#include "lists/ListEditDialogs.h"
#include "lists/ListModel.h"
#include "lists/RowIconImages.h"
#include "session/StartupValues.h"
#include "shared/TextCase.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

// "Icons on configuration command list (gray for bars only)": 1 always, 2 for bars only.
constexpr std::int32_t kIconsAlways = 1;
constexpr std::int32_t kIconsForBars = 2;

bool barOrTray(const CommandList& list) {
    const std::string name = list.listName();
    return equalsIgnoringCase(name, "Bar") || equalsIgnoringCase(name, "Tray");
}

} // namespace

// The fractions are cut to whole pixels and the last column takes the remainder, so the four add
// up to the control width. For 501 without the wide left column: 105, 165, 115 and 501 - 385 =
// 116. The lower bound of 0 only matters for a negative width.
CommandListsForm::ColumnWidths CommandListsForm::columnWidths(int controlWidth,
                                                              bool wideLeftColumn) {
    const double w = controlWidth;
    const int name = static_cast<int>(0.21 * w);
    const int left = static_cast<int>((wideLeftColumn ? 0.59 : 0.33) * w);
    const int middle = static_cast<int>((wideLeftColumn ? 0.10 : 0.23) * w);
    const int right = std::max(0, controlWidth - name - left - middle);
    return {name, left, middle, right};
}

// Maps a pointer position to 0, 1 or 2, the range editItem accepts as a tab. The name column and
// the one after it both give 0, as does a point past the last column. With widths 105, 165, 115
// and 116, x = 269 gives 0, 270 gives 1, 385 to 501 give 2 and 502 gives 0.
int CommandListsForm::columnAt(int x, const ColumnWidths& widths) {
    const int toMiddle = widths[0] + widths[1];
    const int toRight = toMiddle + widths[2];
    if (x > toRight + widths[3]) {
        return 0;
    }
    if (x >= toRight) {
        return 2;
    }
    if (x >= toMiddle) {
        return 1;
    }
    return 0;
}

CommandListsForm::CommandListsForm(Configuration& config, StartupValues& start, Platform& platform,
                                   UserInterface& ui, bool barAndTray)
    : config_(config), start_(start), platform_(platform), ui_(ui), barAndTray_(barAndTray) {}

// The pointer goes into the vector config_.lists, so it must not be kept across anything that may
// add or remove lists. Methods that open a dialog call this again afterwards and check for null
// once more.
CommandList* CommandListsForm::list() {
    if (selectedList_ < 0 || static_cast<std::size_t>(selectedList_) >= config_.lists.size()) {
        return nullptr;
    }
    return &config_.lists[static_cast<std::size_t>(selectedList_)];
}

// Shares the range check of the other overload; the cast is only used to look up the element, and
// the result is const again.
const CommandList* CommandListsForm::list() const {
    return const_cast<CommandListsForm*>(this)->list();
}

// Leaves selectedEntry_ and selectedList_ as they were. Since entries and list indexes may both
// have moved, the caller has to set them again before the selection is used. Lists whose names
// compare equal stay in the order of their indexes.
void CommandListsForm::rebuildSelector() {
    selector_.clear();
    for (std::size_t i = 0; i < config_.lists.size(); ++i) {
        if (!barAndTray_ || barOrTray(config_.lists[i])) {
            selector_.push_back(static_cast<int>(i));
        }
    }
    std::stable_sort(selector_.begin(), selector_.end(), [this](int a, int b) {
        return compareIgnoringCase(config_.lists[static_cast<std::size_t>(a)].listName(),
                                   config_.lists[static_cast<std::size_t>(b)].listName()) < 0;
    });
    ++selectorVersion_;
}

// A linear search, because selector_ is ordered by name and not by index. The result is -1 for a
// list that is not offered, such as one that is neither Bar nor Tray when barAndTray_ is set.
int CommandListsForm::entryOfList(int listIndex) const {
    const auto it = std::find(selector_.begin(), selector_.end(), listIndex);
    return it == selector_.end() ? -1 : static_cast<int>(it - selector_.begin());
}

std::string CommandListsForm::entryName(int entry) const {
    if (entry < 0 || static_cast<std::size_t>(entry) >= selector_.size()) {
        return {};
    }
    return config_.lists[static_cast<std::size_t>(selector_[static_cast<std::size_t>(entry)])]
        .listName();
}

// Starts afresh each time, except that messageShown_ and the filter text outlive the call. A start
// request is only returned, not carried out: the caller passes it to runStartRequest.
CommandListsForm::Activation CommandListsForm::activate() {
    Activation result;
    selector_.clear();
    selectedEntry_ = -1;
    selectedList_ = -1;
    selectedItem_ = -1;
    dragging_ = false;
    dragSource_ = dropTarget_ = -1;
    scrollArmed_ = false;
    if (barAndTray_ && !messageShown_) {
        messageShown_ = true;
        result.showBarAndTrayMessage = true;
    }
    rebuildSelector();
    if (!selector_.empty()) {
        selectedEntry_ = startEntry();
        selectedList_ = selector_[static_cast<std::size_t>(selectedEntry_)];
    }
    fill(-1);

    const CommandList* shown = list();
    const int count = shown ? static_cast<int>(shown->items.size()) : 0;
    // An item index past the end still qualifies when startCommand is 3 or more and has a text,
    // because such a request appends a new item and does not need an existing one.
    const bool qualifies = shown != nullptr && start_.startItem >= 0 &&
                           (start_.startItem < count ||
                            (start_.startCommand >= 3 && !start_.startCommandText.empty()));
    if (qualifies) {
        result.startRequest = StartRequest{start_.startItem, std::max(0, start_.startCommand)};
        // Uses the request up: -1 fails the test above, so a later activation does not return it
        // again.
        start_.startItem = -1;
        // The requested item must be the one shown and selected.
        clearFilter();
        selectItem(result.startRequest->item);
    }
    return result;
}

// Falls back to entry 0 when no name matches, so callers must make sure first that selector_ is
// not empty.
int CommandListsForm::startEntry() const {
    const std::string last = config_.strings[ConfigStrings::lastListName].str();
    for (std::size_t e = 0; e < selector_.size(); ++e) {
        if (equalsIgnoringCase(entryName(static_cast<int>(e)), last)) {
            return static_cast<int>(e);
        }
    }
    return 0;
}

int CommandListsForm::listNamed(const std::string& name) const {
    for (std::size_t i = 0; i < config_.lists.size(); ++i) {
        if (config_.lists[i].listName() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Remembers the name of the shown list and the number of lists. showChange compares against both
// to tell a renamed list from one that moved or was deleted, so this has to run after each change
// of selection or name.
void CommandListsForm::noteShown() {
    const CommandList* shown = list();
    shownName_ = shown ? shown->listName() : std::string();
    listCount_ = config_.lists.size();
}

// Commands 0 to 2 edit the given item on that tab. From 3 on, a new item is appended and edited on
// tab command - 3, so 4 opens tab 1; a result above 2 lets editItem choose the tab from the
// pointer. In that case request.item is ignored.
void CommandListsForm::runStartRequest(const StartRequest& request) {
    if (list() == nullptr) {
        return;
    }
    if (request.command <= 2) {
        editItem(request.item, request.command, false);
        return;
    }
    CommandList& shown = *list();
    if (shown.items.size() >= kMaxItemsForAdd) {
        return;
    }
    clearFilter();
    const int at = static_cast<int>(shown.items.size());
    insertItem(shown, static_cast<std::size_t>(at), newListItem());
    insertRow(at, RowState{});
    selectedItem_ = at;
    afterListChange();
    editItem(at, request.command - 3, true);
}

void CommandListsForm::leave() {
    const CommandList* shown = list();
    config_.strings[ConfigStrings::lastListName] =
        shown ? shown->listName().substr(0, ConfigStrings::maxLength(ConfigStrings::lastListName))
              : std::string();
    cancelDrag();
}

// Brings the selection in line with lists changed elsewhere. A negative listIndex means "stay on
// the list and item shown now"; otherwise the given list and item are selected, as far as they
// exist and are offered.
void CommandListsForm::showChange(int listIndex, int item) {
    cancelDrag();
    int wanted = listIndex >= 0 ? listIndex : selectedList_;
    int wantedItem = listIndex >= 0 ? item : selectedItem_;
    rebuildSelector();
    bool gone = false;
    if (listIndex < 0 && selectedList_ >= 0) {
        const std::size_t at = static_cast<std::size_t>(selectedList_);
        // Example: A, B and C exist and C is shown at index 2. If A is deleted, index 2 is out of
        // range, but C is found by name at index 1 and followed there. If C itself is deleted, the
        // name is not found and the count differs, so it is gone. With an equal count and an
        // unknown name it counts as renamed in place.
        if (at >= config_.lists.size() || config_.lists[at].listName() != shownName_) {
            // Lists came or went before it, or it went; renamed in place, it keeps its index.
            const int named = listNamed(shownName_);
            if (named >= 0) {
                wanted = named;
            } else if (config_.lists.size() != listCount_) {
                gone = true;
                wantedItem = -1;
            }
        }
    }
    if (!config_.lists.empty()) {
        wanted = std::clamp(wanted, 0, static_cast<int>(config_.lists.size()) - 1);
    }
    // A list that is gone must not be replaced by whichever list moved to its index, so the choice
    // falls to startEntry. A list that exists but is not offered gives way to entry 0.
    selectedEntry_ = gone ? -1 : entryOfList(wanted);
    if (selectedEntry_ < 0 && !selector_.empty()) {
        selectedEntry_ = gone ? startEntry() : 0;
    }
    selectedList_ = selectedEntry_ >= 0 ? selector_[static_cast<std::size_t>(selectedEntry_)] : -1;
    fill(-1);
    const CommandList* shown = list();
    if (shown == nullptr || wantedItem < 0 || shown->items.empty()) {
        return;
    }
    // The item count may have shrunk, so an index past the end becomes the last item. If the
    // filter hides that item, the filter is dropped, since selectItem would otherwise select
    // nothing.
    const int at = std::min(wantedItem, static_cast<int>(shown->items.size()) - 1);
    if (rowOfItem(at) < 0) {
        clearFilter();
    }
    selectItem(at);
}

// An entry out of range is a valid way to select no list at all; deleteList uses it with -1. The
// rows are then emptied by fill.
void CommandListsForm::selectEntry(int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= selector_.size()) {
        selectedEntry_ = -1;
        selectedList_ = -1;
    } else {
        selectedEntry_ = entry;
        selectedList_ = selector_[static_cast<std::size_t>(entry)];
    }
    fill(-1);
}

// Must run again whenever the setting, the selected list or its bar flag changes. It leaves the
// rows alone; callers compare iconsShown_ or the setting before and after to decide on a refill.
void CommandListsForm::evaluateIconMode() {
    const std::int32_t setting = config_.task.get(TaskInfo::iconsOnCommandList);
    const CommandList* shown = list();
    iconsShown_ = images_ != nullptr &&
                  (setting == kIconsAlways ||
                   (setting == kIconsForBars && shown != nullptr &&
                    (shown->fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar)));
}

// Rebuilds everything that hangs on the shown list. The pictures are cleared together with the row
// states, because an old state would point to a slot that no longer holds its picture. rows_ must
// have its new size before refilter and selectItem run, as both check items against it through
// rowOfItem. The argument is a copy, so fill(selectedItem_) keeps the selection despite the reset
// here.
void CommandListsForm::fill(int select) {
    selectedItem_ = -1;
    if (images_) {
        images_->clear();
    }
    const CommandList* shown = list();
    const std::size_t count = shown ? shown->items.size() : 0;
    rows_.assign(count, RowState{});
    evaluateIconMode();
    levels_ = shown ? computeItemLevels(*shown) : std::vector<int>{};
    refilter();
    selectItem(select);
    ++rowsVersion_;
    noteShown();
}

bool CommandListsForm::itemMatches(const ListItem& item, std::string_view text) {
    if (containsIgnoringCase(item.label.view(), text) ||
        containsIgnoringCase(item.toolTip.view(), text)) {
        return true;
    }
    return std::any_of(item.commands.begin(), item.commands.end(), [text](const CommandRecord& c) {
        return containsIgnoringCase(c.commandText.view(), text);
    });
}

// Collects the matching items in ascending order, which the binary search in rowOfItem depends on.
// A selected item that no longer matches is deselected. rowsVersion_ is left to the caller.
void CommandListsForm::refilter() {
    shown_.clear();
    const CommandList* shown = list();
    if (filter_.empty() || shown == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < shown->items.size(); ++i) {
        if (itemMatches(shown->items[i], filter_)) {
            shown_.push_back(static_cast<int>(i));
        }
    }
    if (rowOfItem(selectedItem_) < 0) {
        selectedItem_ = -1;
    }
}

void CommandListsForm::setFilter(std::string text) {
    if (text == filter_) {
        return;
    }
    // A drag can only start on an unfiltered list, so a new filter ends a running one.
    cancelDrag();
    filter_ = std::move(text);
    refilter();
    ++rowsVersion_;
}

void CommandListsForm::clearFilter() {
    setFilter(std::string());
}

// Rows are what is visible, items are positions in the list; the two agree only without a filter.
// Every row number from outside has to pass through here before it is used as an index into rows_
// or the items.
int CommandListsForm::itemOfRow(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    return filtered() ? shown_[static_cast<std::size_t>(row)] : row;
}

int CommandListsForm::rowOfItem(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= rows_.size()) {
        return -1;
    }
    if (!filtered()) {
        return item;
    }
    // lower_bound gives the first entry not below the item, so equality has to be checked as well.
    // With shown_ holding 2, 5 and 7, item 5 is row 1, while item 6 lands on 7 and gives -1.
    const auto it = std::lower_bound(shown_.begin(), shown_.end(), item);
    return (it != shown_.end() && *it == item) ? static_cast<int>(it - shown_.begin()) : -1;
}

// Call this after the items and rows_ have both been changed, since refilter checks against the
// size of rows_. The levels are computed anew for the whole list. Without a filter rowsVersion_
// stays as it is, because insertRow and removeRow have already raised it.
void CommandListsForm::afterListChange() {
    if (const CommandList* shown = list()) {
        levels_ = computeItemLevels(*shown);
    }
    if (filtered()) {
        // An edited item may pass the filter no longer, or now pass it.
        refilter();
        ++rowsVersion_;
    }
    ++contentVersion_;
}

// The argument here and in insertRow is an item index, not a visible row: rows_ has one state for
// each item, filtered or not. The item itself is removed separately by the caller, and the two
// must stay in step.
void CommandListsForm::removeRow(int row) {
    rows_.erase(rows_.begin() + row);
    ++rowsVersion_;
}

void CommandListsForm::insertRow(int row, RowState state) {
    rows_.insert(rows_.begin() + row, state);
    ++rowsVersion_;
}

int CommandListsForm::rowCount() const {
    return static_cast<int>(filtered() ? shown_.size() : rows_.size());
}

std::string CommandListsForm::cellText(int row, int column) const {
    const CommandList* shown = list();
    const int item = itemOfRow(row);
    if (shown == nullptr || item < 0 || column < 0 || column >= kColumns) {
        return {};
    }
    return itemColumnText(*shown, levels_, static_cast<std::size_t>(item),
                          static_cast<ItemColumn>(column));
}

// Looks the picture up the first time a row is asked for and keeps the outcome in its RowState. A
// result of -1 means that no picture is to be drawn.
int CommandListsForm::rowIcon(int row) {
    const CommandList* shown = list();
    const int item = itemOfRow(row);
    if (!iconsShown_ || shown == nullptr || item < 0 ||
        static_cast<std::size_t>(item) >= shown->items.size()) {
        return -1;
    }
    RowState& state = rows_[static_cast<std::size_t>(item)];
    if (state.stale) {
        // Cleared before the lookup, so an icon that cannot be found is not searched for again on
        // each call. Only a new RowState or a confirmed edit makes the row stale again.
        state.stale = false;
        state.picture = false;
        const ListItem& entry = shown->items[static_cast<std::size_t>(item)];
        const IconSpec spec = parseIconSpec(entry.iconSpec.view());
        const std::string source = resolveIconSource(entry, spec.source);
        if (!source.empty()) {
            int number = spec.index;
            int iconCount = 0;
            const std::optional<IconSource> icon =
                lookupIcon(platform_, source, config_.global.get(GlobalSettings::commandSeparator),
                           number, iconCount, kSmallIconSize);
            if (icon) {
                // The row's present slot is passed along so that an edited item can replace its
                // own picture. When no slot is given back, picture stays false and the old slot
                // number is kept.
                const int slot = images_->put(state.slot, *icon);
                if (slot >= 0) {
                    state.slot = slot;
                    state.picture = true;
                }
            }
        }
    }
    return state.picture ? state.slot : -1;
}

// An item that does not exist or that the filter hides results in no selection, so a selected item
// set here has a visible row.
void CommandListsForm::selectItem(int item) {
    selectedItem_ = rowOfItem(item) >= 0 ? item : -1;
}

// Mirrors the checks the actions make for themselves, so a change to one belongs in the other too.
// The notes appear once a limit is reached and explain why nothing more can be added.
CommandListsForm::Controls CommandListsForm::controls() const {
    Controls c;
    const bool anyList = !config_.lists.empty();
    const CommandList* shown = list();
    const bool item = shown != nullptr && selectedItem_ >= 0;
    c.newList = !barAndTray_ && hasDialogs() && config_.lists.size() < kMaxLists;
    c.properties = anyList && hasDialogs();
    c.deleteList = !barAndTray_ && anyList;
    c.showAsBar = !barAndTray_ && shown != nullptr;
    c.showAsBarChecked = shown != nullptr &&
                         (shown->fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar);
    c.add = shown != nullptr && hasDialogs();
    c.edit = item && hasDialogs();
    c.remove = item;
    c.move = item;
    c.copy = item;
    c.setup = hasDialogs();
    if (!barAndTray_ && config_.lists.size() >= kMaxLists) {
        c.newListNote = kListLimitNote;
    }
    if (shown != nullptr && shown->items.size() >= kMaxItemsForAdd) {
        c.addNote = kItemLimitNote;
    }
    return c;
}

void CommandListsForm::newList() {
    if (!dialogs_ || barAndTray_ || config_.lists.size() >= kMaxLists) {
        return;
    }
    beforeDialog();
    const std::optional<std::string> name = dialogs_->newListName(dialogParent_);
    if (!name || name->empty()) {
        return;
    }
    const int existing = findList(config_, *name);
    if (existing >= 0) {
        // A list of that name is simply selected.
        const int entry = entryOfList(existing);
        if (entry >= 0) {
            selectEntry(entry);
        }
        return;
    }
    const int created = createList(config_, *name, ListDefaults::Tab);
    if (created < 0) {
        return;
    }
    // The new list has no entry until the selector is rebuilt, so entryOfList would return -1 if
    // it were called first.
    rebuildSelector();
    selectEntry(entryOfList(created));
}

void CommandListsForm::properties() {
    CommandList* shown = list();
    if (!dialogs_ || shown == nullptr) {
        return;
    }
    // The dialog writes into the list itself, so these copies are the only way back after a
    // cancel.
    const RecordBytes<CommandList::kFixedSize> fixed = shown->fixed;
    const Text bitmap = shown->backgroundBitmap;
    const std::string oldName = shown->listName();
    beforeDialog();
    const bool ok = dialogs_->editListProperties(dialogParent_, selectedList_);
    shown = list();
    if (shown == nullptr) {
        return;
    }
    if (ok) {
        // The bar flag is taken from before the dialog, whatever was stored since. With 0x81
        // before and 0x05 now, the result is 0x05 with 0x80 put back, that is 0x85.
        const std::uint32_t bar = fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar;
        shown->fixed.setUnsigned(
            CommandList::flagsA,
            (shown->fixed.getUnsigned(CommandList::flagsA) & ~CommandList::kShowAsBar) | bar);
        if (shown->listName() != oldName) {
            // The entry now shows the new name, in its sorted place.
            const int listIndex = selectedList_;
            // Only sorted again, not rebuilt: with barAndTray_ set, a rebuild would drop a list
            // renamed to something other than Bar or Tray while it is still being shown. The list
            // index stays the same, but its entry may have moved.
            std::stable_sort(selector_.begin(), selector_.end(), [this](int a, int b) {
                return compareIgnoringCase(config_.lists[static_cast<std::size_t>(a)].listName(),
                                           config_.lists[static_cast<std::size_t>(b)].listName()) <
                       0;
            });
            selectedEntry_ = entryOfList(listIndex);
            ++selectorVersion_;
            // Without this, showChange would compare with the old name and take the list for one
            // that has moved or gone.
            noteShown();
        }
    } else {
        // Also what an Apply inside the dialog saved is undone here.
        shown->fixed = fixed;
        shown->backgroundBitmap = bitmap;
    }
    evaluateIconMode();
    ++contentVersion_;
}

void CommandListsForm::deleteList() {
    if (barAndTray_ || list() == nullptr) {
        return;
    }
    beforeDialog();
    if (!ui_.askYesNo(kDeleteListQuestion)) {
        return;
    }
    const int oldEntry = selectedEntry_;
    // The qualification is needed because the member function of the same name hides the free one.
    tarn::deleteList(config_, selectedList_);
    rebuildSelector();
    // Selects the entry before the deleted one: after deleting entry 3, entry 2 is shown. Deleting
    // the first entry leaves no list selected.
    selectEntry(oldEntry > 0 ? oldEntry - 1 : -1);
}

void CommandListsForm::setShowAsBar(bool shown) {
    CommandList* l = list();
    if (l == nullptr || barAndTray_) {
        return;
    }
    const std::uint32_t flags = l->fixed.getUnsigned(CommandList::flagsA);
    l->fixed.setUnsigned(CommandList::flagsA, shown ? (flags | CommandList::kShowAsBar)
                                                    : (flags & ~CommandList::kShowAsBar));
    const bool before = iconsShown_;
    evaluateIconMode();
    // With icons for bars only, this flag decides whether the rows show pictures. When that flips,
    // the rows are refilled with fresh states and the selection is kept.
    if (config_.task.get(TaskInfo::iconsOnCommandList) == kIconsForBars && before != iconsShown_) {
        fill(selectedItem_);
    }
    ++contentVersion_;
}

void CommandListsForm::barDefaults() {
    if (!dialogs_) {
        return;
    }
    // Read before the dialog opens, since the dialog may change the setting in config_ and the old
    // value is needed to see whether a refill is due.
    const std::int32_t before = config_.task.get(TaskInfo::iconsOnCommandList);
    beforeDialog();
    if (!dialogs_->editBarDefaults(dialogParent_)) {
        return;
    }
    evaluateIconMode();
    if (config_.task.get(TaskInfo::iconsOnCommandList) != before) {
        fill(selectedItem_);
    }
    ++contentVersion_;
}

void CommandListsForm::addItem(bool after) {
    CommandList* shown = list();
    if (!dialogs_ || shown == nullptr || shown->items.size() >= kMaxItemsForAdd) {
        return;
    }
    // The new item is to be seen, and edited, among all the others; the selected item passed
    // the filter, so it stays selected.
    clearFilter();
    // With item 4 selected, the new item goes to 5 when added after it and to 4 when added before
    // it. Without a selection it becomes the first item.
    const int at = selectedItem_ < 0 ? 0 : selectedItem_ + (after ? 1 : 0);
    if (!insertItem(*shown, static_cast<std::size_t>(at), newListItem()).done()) {
        return;
    }
    insertRow(at, RowState{});
    selectedItem_ = at;
    afterListChange();
    // The item is already in the list while it is being edited. Passing true makes a cancel delete
    // it again, and tab -1 leaves the choice of tab to the pointer position.
    editItem(at, -1, true);
}

// Opens the item dialog and settles what follows from its answer: a confirmed item is kept, a
// cancelled new one is deleted, and a cancelled existing one gets its old contents back. Returns
// whether the dialog was confirmed.
bool CommandListsForm::editItem(int item, int tab, bool isNew) {
    CommandList* shown = list();
    if (!dialogs_ || shown == nullptr || item < 0 ||
        static_cast<std::size_t>(item) >= shown->items.size()) {
        return false;
    }
    const int listIndex = selectedList_;
    const ListItem before = shown->items[static_cast<std::size_t>(item)];
    const int firstTab = (tab >= 0 && tab <= 2) ? tab : pointerColumn();
    beforeDialog();
    const bool ok = dialogs_->editListItem(dialogParent_, listIndex, item, firstTab);
    // The list and the item are looked up again, because either may have gone while the dialog was
    // open.
    shown = list();
    if (shown == nullptr || static_cast<std::size_t>(item) >= shown->items.size()) {
        return ok;
    }
    if (ok) {
        // Looked up again when next drawn; the row's slot takes the new picture.
        if (static_cast<std::size_t>(item) < rows_.size()) {
            rows_[static_cast<std::size_t>(item)].stale = true;
        }
        selectedItem_ = item;
        afterListChange();
    } else if (isNew) {
        selectedItem_ = item;
        deleteItem();
    } else {
        shown->items[static_cast<std::size_t>(item)] = before;
        afterListChange();
    }
    return ok;
}

void CommandListsForm::editSelected(int tab) {
    if (selectedItem_ >= 0) {
        editItem(selectedItem_, tab, false);
    }
}

void CommandListsForm::deleteItem() {
    CommandList* shown = list();
    // The visible row is noted before the removal, as it cannot be found afterwards. With items 2,
    // 5 and 7 shown and 5 deleted, row is 1; the old item 7 is now 6 and stands in row 1, so it is
    // selected. After deleting the last row, the new last one is taken.
    const int row = rowOfItem(selectedItem_);
    if (shown == nullptr || row < 0 ||
        !removeItem(*shown, static_cast<std::size_t>(selectedItem_))) {
        return;
    }
    removeRow(selectedItem_);
    // The row now at the deleted one's place, among the rows shown, is selected.
    refilter();
    const int count = rowCount();
    selectedItem_ = count == 0 ? -1 : itemOfRow(std::min(row, count - 1));
    afterListChange();
}

PopupMenu CommandListsForm::transferMenu() const {
    PopupMenu menu;
    for (std::size_t e = 0; e < selector_.size(); ++e) {
        PopupMenu::Item entry;
        entry.text = entryName(static_cast<int>(e));
        // Ids are the entry number plus one, which leaves 0 unused. transferItem expects the
        // entry, so one has to be taken off the chosen id again.
        entry.id = static_cast<int>(e) + 1;
        entry.startsColumn = e > 0 && e % kMenuColumnLength == 0;
        menu.items.push_back(std::move(entry));
    }
    return menu;
}

void CommandListsForm::transferItem(int entry, bool move) {
    CommandList* shown = list();
    if (shown == nullptr || selectedItem_ < 0 || entry < 0 ||
        static_cast<std::size_t>(entry) >= selector_.size()) {
        return;
    }
    const int destinationIndex = selector_[static_cast<std::size_t>(entry)];
    CommandList& destination = config_.lists[static_cast<std::size_t>(destinationIndex)];
    const ItemEditResult result =
        tarn::transferItem(*shown, static_cast<std::size_t>(selectedItem_), destination, move);
    if (result.status == ItemEdit::ListFull) {
        beforeDialog();
        ui_.showMessage(listFullMessage(destination));
        return;
    }
    if (!result.done()) {
        return;
    }
    // The items have changed already, but rows_ and shown_ have not, so this is still the row the
    // item had before the transfer. It must be read before fill rebuilds them.
    const int row = rowOfItem(selectedItem_);
    if (move) {
        // The row now at the moved one's place, among the rows shown, is selected.
        fill(-1);
        const int count = rowCount();
        selectedItem_ = count == 0 ? -1 : itemOfRow(std::min(row, count - 1));
    } else if (destinationIndex == selectedList_) {
        fill(selectedItem_);
    }
}

// Without a filter, visible rows and items have the same numbers for the whole drag. The target
// starts out as the source, so releasing the button without moving does nothing in endDrag.
bool CommandListsForm::beginDrag() {
    if (list() == nullptr || selectedItem_ < 0 || filtered()) {
        return false;
    }
    dragging_ = true;
    dragSource_ = dropTarget_ = selectedItem_;
    scrollArmed_ = false;
    return true;
}

// Returns true just once when the pointer leaves the rows, which tells the caller to start the
// scroll timer. Further moves outside return false until a row has been reached again. The target
// is cleared, so a release out there drops nothing.
bool CommandListsForm::dragMoved(int row) {
    if (!dragging_) {
        return false;
    }
    if (itemOfRow(row) >= 0) {
        scrollArmed_ = false;
        dropTarget_ = itemOfRow(row);
        return false;
    }
    if (scrollArmed_) {
        return false;
    }
    scrollArmed_ = true;
    dropTarget_ = -1;
    return true;
}

// Answers a tick of the scroll timer: the given direction comes back while a drag is over no row,
// and Neither ends the scrolling. A drag that was cancelled in the meantime ends it too.
CommandListsForm::Outside CommandListsForm::dragTick(int row, Outside where) {
    dropTarget_ = itemOfRow(row);
    if (dragging_ && dropTarget_ < 0) {
        return where; // the timer keeps running while the pointer is over no row
    }
    scrollArmed_ = false;
    return Outside::Neither;
}

void CommandListsForm::endDrag(bool copy) {
    if (!dragging_) {
        return;
    }
    // Both are copied first because cancelDrag resets them to -1. The drag is over in any case,
    // even when nothing is dropped or the list is full.
    const int source = dragSource_;
    const int target = dropTarget_;
    cancelDrag();
    CommandList* shown = list();
    if (shown == nullptr || target < 0 || target == source) {
        return;
    }
    const ItemEditResult result = dropItem(*shown, source, target, copy);
    if (result.status == ItemEdit::ListFull) {
        beforeDialog();
        ui_.showMessage(listFullMessage(*shown));
        return;
    }
    if (!result.done()) {
        return;
    }
    // A moved row takes its picture along. A copy gets a slot of its own when it is drawn:
    // sharing the source's slot would let an edit of either change the other's picture.
    if (!copy) {
        // Copied by value, since removeRow erases the element. result.position is used as the
        // index in the finished list, so the old row has to be taken out before the state is
        // inserted there.
        const RowState moved = rows_[static_cast<std::size_t>(source)];
        removeRow(source);
        insertRow(result.position, moved);
    } else {
        insertRow(result.position, RowState{});
    }
    selectedItem_ = result.position;
    afterListChange();
}

void CommandListsForm::cancelDrag() {
    dragging_ = false;
    dragSource_ = dropTarget_ = -1;
    scrollArmed_ = false;
}

} // namespace tarn
