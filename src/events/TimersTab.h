#pragma once

#include <QPoint>
#include <memory>
#include <optional>

#include "session/SheetPage.h"

class QCheckBox;
class QPushButton;

namespace tarn {

class RecordBinding;
class ReportListView;
class TimerTableModel;

// The Timers tab: the 26 timers a to z in a report list; "Edit" (or a double or right click)
// opens "Edit timer" on the selected one, on the command tab of the column under the pointer.
class TimersTab : public SheetPage {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Timers";
    static constexpr Template kTemplates{20042, 20057};
    static constexpr int kHelpTopic = 115;

    TimersTab(ConfigSession& session, bool large, QWidget* parent = nullptr);
    ~TimersTab() override;

    int helpTopic() const override { return kHelpTopic; }
    void onSetActive() override;
    bool onKillActive() override;
    bool commitControls() override;

    ReportListView* timerList() const { return list_; }
    QPushButton* editButton() const { return edit_; }
    QCheckBox* logFileBox() const { return logFile_; }
    int selectedTimer() const { return selected_; }

    // Edit on the selected timer, the pointer at `viewportPos` of the list (the pointer's place
    // now when not given). True when the dialog ended with OK.
    bool editSelected(std::optional<QPoint> viewportPos = std::nullopt);

private:
    void setColumnWidths();
    void updateControls();

    std::unique_ptr<TimerTableModel> timers_;
    std::unique_ptr<RecordBinding> binding_;
    ReportListView* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    QCheckBox* logFile_ = nullptr;
    int selected_ = -1;
    bool columnsMade_ = false;
};

} // namespace tarn
