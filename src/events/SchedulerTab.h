#pragma once

#include <QPoint>
#include <memory>

#include "session/SheetPage.h"

class QPushButton;

namespace tarn {

class ReportListView;
class ScheduleTableModel;

// The Scheduler tab: the schedule entries in a report list, the earliest date first, then the
// idle and the start-up entries. "New", "Edit" (or a double click) and "Delete" (or the Delete
// key) change them, each change going into the records at once; "Setup ..." opens the alarm
// options. Opened for a reminder, the tab starts a new "*Message" entry at once and has the
// sheet close after its dialog.
class SchedulerTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Scheduler";
    static constexpr Template kTemplates{20043, 197};
    static constexpr int kHelpTopic = 114;
    static constexpr const char* kReminderCommand = "*Message";

    SchedulerTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~SchedulerTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;
    // Every change goes into the records as it is made.
    bool commitControls() override { return true; }

    ReportListView* scheduleList() const { return list_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* setupButton() const { return setup_; }
    int selectedRow() const { return selected_; }

    // New: a record for now (a reminder message in reminder mode) in its place, then its
    // dialog; Cancel takes it out again. True when it was confirmed.
    bool newEntry();
    // Edit on the selected row; true when the dialog ended with OK.
    bool editSelected();
    void deleteSelected();
    void setup();

signals:
    // Reminder mode: the new entry's dialog has closed; the sheet closes too, saving only when
    // the entry was confirmed.
    void reminderFinished(bool confirmed);

private:
    bool edit(bool isNew);
    // Takes the selected row's record out; false when no row is selected.
    bool removeSelected();
    // Every row again, the row of record `selectRecord` selected (none with -1).
    void fill(int selectRecord = -1);
    void updateControls();
    void setColumnWidths();
    void showRowMenu(QPoint globalPos);

    std::unique_ptr<ScheduleTableModel> rows_;
    ReportListView* list_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* setup_ = nullptr;
    int selected_ = -1;
    bool columnsMade_ = false;
    bool reminderPending_ = false;
};

} // namespace tarn
