#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "events/KeyActionTable.h"

namespace tarn {

// The dialogs the Key/Mouse tab opens, behind an interface so that the tab's logic runs in
// tests with scripted answers.
class KeyMouseDialogs {
public:
    virtual ~KeyMouseDialogs() = default;
    // "Edit hot key/mouse action" on `key`, a copy of record `index` of the hot keys (which are
    // still as they were). True on OK, with the edited key in `key`.
    virtual bool editHotKey(HotKeyRecord& key, std::size_t index, bool isNew) = 0;
    // "Key/Mouse setup" on the live settings: OK writes them.
    virtual bool keyMouseSetup() = 0;
};

// The logic of the Key/Mouse tab: the rows of the hot keys in the stored sort order, the
// selection, and New, Edit, Delete, the heading clicks and Setup. Every row remembers its record
// index; the selection and every operation are in records. Plain logic over the records; the
// page renders it and forwards the user's actions.
class KeyMouseForm {
public:
    struct Controls {
        bool add = false; // "&New"
        bool edit = false;
        bool remove = false;
        bool operator==(const Controls&) const = default;
    };

    KeyMouseForm(Configuration& config, const KeyActionTable& table);

    void setDialogs(KeyMouseDialogs* dialogs) { dialogs_ = dialogs; }

    // The tab is shown: every row again from the records, nothing selected.
    void activate();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The record a row shows, or -1; the row of a record, or -1.
    int recordOfRow(int row) const;
    int rowOfRecord(int record) const;
    std::string cellText(int row, int column) const;
    // The other entry that is the same binding as the row's record, or -1: the list marks such
    // rows.
    int sameBindingOfRow(int row) const;
    // The tool tip of a marked row, naming the other entry; empty for an unmarked one.
    std::string sameBindingText(int row) const;

    // The filter: only the records whose key name, captions or command text contains `text`
    // (without regard to case) are rows; empty shows every record. The selected record stays
    // selected while it passes. Every operation works on the records, whatever is shown.
    void setFilter(std::string text);
    const std::string& filter() const { return filter_; }
    bool filtered() const { return !filter_.empty(); }

    int selectedRecord() const { return selected_; }
    int selectedRow() const { return rowOfRecord(selected_); }
    void selectRecord(int record);
    void selectRow(int row) { selectRecord(recordOfRow(row)); }

    Controls controls() const;
    std::int32_t sortColumn() const;
    // A click on a column heading: the stored sort column changes and the rows are sorted again.
    void headingClicked(int column);

    // "&New": a new F12 record at its place in the order, edited at once; gone again when its
    // dialog is cancelled. The filter is cleared first, so that the new record shows. Nothing
    // with 149 records. True when a record was added.
    bool add();
    // Edit on a record: the dialog on a copy; OK moves the edited copy to its place in the
    // order and selects it. True on OK.
    bool edit(int record, bool isNew = false);
    bool editSelected() { return edit(selected_); }
    // Removes the selected record; the one before it in storage order is selected then.
    void deleteSelected();
    // "&Setup ...": the rows again afterwards, the char-then-key character may have changed.
    void setup();

    // Grows whenever the rows were filled again.
    std::uint64_t rowsVersion() const { return rowsVersion_; }

private:
    void fill(int select);
    char charThenKey() const;

    Configuration& config_;
    const KeyActionTable& table_;
    KeyMouseDialogs* dialogs_ = nullptr;
    std::vector<int> rows_;        // record indexes in the shown order
    std::vector<int> sameBinding_; // per record: the other entry of the same binding, or -1
    int selected_ = -1;
    std::string filter_;
    std::uint64_t rowsVersion_ = 0;
};

} // namespace tarn
