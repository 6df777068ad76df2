#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace tarn {

class RecordBinding;
class UserInterface;
struct Configuration;

// "Scheduler setup": how the utility rings its alarms and shows their messages, and how the
// Scheduler tab shows dates; every control bound to its setting. OK stores all, Cancel nothing.
class SchedulerSetupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Scheduler setup";
    static constexpr int kHelpTopic = 121;
    static constexpr std::array<const char*, 5> kDateFormats = {"yy/mm/dd", "yy/dd/mm", "dd/mm/yy",
                                                                "mm/dd/yy", "short date"};
    static constexpr std::array<const char*, 5> kPositions = {
        "Center", "Upper right", "Upper left", "Lower right", "Lower left"};
    static constexpr std::array<const char*, 9> kChimeIntervals = {
        "0 (none)", "1", "2", "5", "10", "15", "20", "30", "60"};
    static constexpr std::array<const char*, 9> kResourceWarnings = {
        "0 (none)", "5", "10", "15", "20", "25", "30", "40", "50"};

    SchedulerSetupDialog(Configuration& config, UserInterface& ui, QWidget* parent = nullptr);
    ~SchedulerSetupDialog() override;

    void accept() override;

private:
    UserInterface& ui_;
    std::unique_ptr<RecordBinding> binding_;
};

} // namespace tarn
