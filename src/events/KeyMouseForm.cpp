/*
 * Keeps the rows of the hot key list in step with the records in the configuration and carries out
 * the user's changes to them. The records are the only source: rows, same-binding marks and
 * selection are indexes into them, which an insertion or a deletion shifts. Therefore each
 * operation that changes the records, the filter or the sort column ends in fill, which derives
 * all of these again. Editing and setup go through the dialogs given to setDialogs and do nothing
 * until there are some.
 */
#include "events/KeyMouseForm.h"

#include <algorithm>
#include <utility>

#include "events/HotKeyEditing.h"
#include "events/HotKeyOrder.h"

namespace tarn {

// Both references are kept, so the configuration and the table must outlive the form. There are no
// rows until activate is called.
KeyMouseForm::KeyMouseForm(Configuration& config, const KeyActionTable& table)
    : config_(config), table_(table) {}

char KeyMouseForm::charThenKey() const {
    return HotKeyEditing::charThenKeyCharacter(config_.alarm);
}

std::int32_t KeyMouseForm::sortColumn() const {
    return config_.alarm.get(AlarmInfo::keyListSortColumn);
}

void KeyMouseForm::activate() {
    fill(-1);
}

// Takes a record index to select, not a row, or -1 for none. rows_ holds only the records that
// pass the filter, while sameBinding_ has one element for every record.
void KeyMouseForm::fill(int select) {
    const std::vector<HotKeyRecord>& keys = config_.hotKeys;
    rows_.clear();
    sameBinding_.assign(keys.size(), -1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (HotKeyEditing::matches(keys[i], filter_, table_)) {
            rows_.push_back(static_cast<int>(i));
        }
        // Over all records: the other entry of a binding may be one the filter hides.
        if (const auto other = HotKeyEditing::sameBindingAs(keys, i)) {
            sameBinding_[i] = static_cast<int>(*other);
        }
    }
    const std::int32_t column = sortColumn();
    const char character = charThenKey();
    // Stable: rows that compare equal keep their storage order.
    std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
        return HotKeyEditing::compareRows(keys[static_cast<std::size_t>(a)],
                                          keys[static_cast<std::size_t>(b)], column, table_,
                                          character) < 0;
    });
    selected_ = -1;
    // Must follow the filling of rows_: a record without a row is refused, so one hidden by the
    // filter ends up unselected.
    selectRecord(select);
    ++rowsVersion_;
}

// With rows_ {4, 0, 2}, row 0 shows record 4, and rowOfRecord(0) gives 1.
int KeyMouseForm::recordOfRow(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

int KeyMouseForm::rowOfRecord(int record) const {
    if (record < 0) {
        return -1;
    }
    const auto it = std::find(rows_.begin(), rows_.end(), record);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::string KeyMouseForm::cellText(int row, int column) const {
    const int record = recordOfRow(row);
    // The configuration is shared, so the records may have become fewer since the last fill; a row
    // left over from then shows empty text.
    if (record < 0 || static_cast<std::size_t>(record) >= config_.hotKeys.size()) {
        return {};
    }
    return HotKeyEditing::cellText(config_.hotKeys[static_cast<std::size_t>(record)], column,
                                   table_, charThenKey());
}

int KeyMouseForm::sameBindingOfRow(int row) const {
    const int record = recordOfRow(row);
    return record < 0 || static_cast<std::size_t>(record) >= sameBinding_.size()
               ? -1
               : sameBinding_[static_cast<std::size_t>(record)];
}

std::string KeyMouseForm::sameBindingText(int row) const {
    const int other = sameBindingOfRow(row);
    if (other < 0 || static_cast<std::size_t>(other) >= config_.hotKeys.size()) {
        return {};
    }
    return "The entry " +
           HotKeyEditing::entryDescription(config_.hotKeys[static_cast<std::size_t>(other)], table_,
                                           charThenKey()) +
           " is on the same key and windows.";
}

void KeyMouseForm::setFilter(std::string text) {
    if (text == filter_) {
        return;
    }
    filter_ = std::move(text);
    // Passed by value, so the old selection survives the reset of selected_ inside fill.
    fill(selected_);
}

void KeyMouseForm::selectRecord(int record) {
    selected_ = rowOfRecord(record) >= 0 ? record : -1;
}

KeyMouseForm::Controls KeyMouseForm::controls() const {
    Controls c;
    c.add = config_.hotKeys.size() < HotKeyEditing::kMaxRecords;
    c.edit = c.remove = selected_ >= 0;
    return c;
}

void KeyMouseForm::headingClicked(int column) {
    // Columns run from 0 to 3; anything else leaves the stored sort column alone.
    if (column < 0 || column >= HotKeyEditing::kColumns) {
        return;
    }
    config_.alarm.set(AlarmInfo::keyListSortColumn,
                      HotKeyEditing::sortColumnAfterClick(sortColumn(), column));
    fill(selected_);
}

bool KeyMouseForm::add() {
    if (config_.hotKeys.size() >= HotKeyEditing::kMaxRecords) {
        return false;
    }
    filter_.clear();
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, HotKeyEditing::kNewKeyWord);
    key.command = CommandRecord::empty();
    // The record is in the configuration before its dialog opens, since edit works on a stored
    // record and needs its index.
    const std::size_t at = insertHotKeyInOrder(config_.hotKeys, std::move(key));
    fill(static_cast<int>(at));
    edit(static_cast<int>(at), true);
    return true;
}

bool KeyMouseForm::edit(int record, bool isNew) {
    std::vector<HotKeyRecord>& keys = config_.hotKeys;
    if (record < 0 || static_cast<std::size_t>(record) >= keys.size() || dialogs_ == nullptr) {
        return false;
    }
    const auto index = static_cast<std::size_t>(record);
    // The dialog changes only this copy, so a cancelled edit leaves the stored record untouched.
    HotKeyRecord copy = keys[index];
    if (!dialogs_->editHotKey(copy, index, isNew)) {
        if (isNew) {
            // deleteSelected works on selected_, so the new record has to be the selected one
            // first.
            selectRecord(record);
            deleteSelected();
        }
        return false;
    }
    // The key word may have changed, so the record is taken out and inserted afresh. Erasing first
    // keeps index valid and makes the returned position final: with key words 65, 112, 123,
    // changing 65 to 120 leaves 112, 123 and inserts at 1.
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
    const std::size_t at = insertHotKeyInOrder(keys, std::move(copy));
    fill(static_cast<int>(at));
    return true;
}

void KeyMouseForm::deleteSelected() {
    std::vector<HotKeyRecord>& keys = config_.hotKeys;
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= keys.size()) {
        return;
    }
    const int deleted = selected_;
    keys.erase(keys.begin() + deleted);
    // Deleting record 3 selects record 2, deleting record 0 selects the new record 0, and an
    // emptied list selects nothing.
    fill(keys.empty() ? -1 : std::max(0, deleted - 1));
}

void KeyMouseForm::setup() {
    // On cancel the rows and rowsVersion_ stay as they are.
    if (dialogs_ != nullptr && dialogs_->keyMouseSetup()) {
        fill(selected_);
    }
}

} // namespace tarn
