#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "commands/CommandEntryController.h"
#include "config/TimerRecord.h"
#include "events/TimerEditing.h"

namespace tarn {

// "Edit timer": one timer on a copy, its three commands in one command-entry area under the
// tabs "Start", "Stop" and "Reset". The caller's change flag of the timer follows a confirmed
// change of the current value or the running state; the widget side binds the name and the
// flags to the copy and reports which controls the user touched.
class EditTimerForm {
public:
    static constexpr const char* kTitle = "Edit timer ";
    static constexpr int kHelpTopic = 120;
    static constexpr std::array<const char*, 3> kTabs = {"Start", "Stop", "Reset"};
    static constexpr std::size_t kTitleNameLength = 35;
    static constexpr std::size_t kMaxNameLength = 31;
    static constexpr std::size_t kMaxCommandLength = 263;
    static constexpr int kMaxHours = 31000;
    static constexpr int kMaxMinutes = 59;
    static constexpr int kMaxSeconds = 59;

    // `timer` and `changeFlag` are the caller's, overwritten by commit; `rowName` is the list
    // row's "Name" text.
    EditTimerForm(TimerRecord& timer, std::int32_t& changeFlag, const std::string& rowName,
                  const CommandEntryServices& services);
    EditTimerForm(const EditTimerForm&) = delete;
    EditTimerForm& operator=(const EditTimerForm&) = delete;

    TimerRecord& copy() { return copy_; }
    const TimerRecord& copy() const { return copy_; }
    CommandEntryController& controller() { return controller_; }
    const CommandEntryArea& area() const { return controller_.area(); }
    const std::string& title() const { return title_; }
    int currentTab() const { return tab_; }
    bool changed() const { return changed_; }
    bool initialising() const { return initialising_; }

    // Tab 1 shows the stop command, 2 the reset one, anything else the start one.
    void open(int firstTab);
    // Stores the shown command into its slot and loads the one of `tab`.
    void selectTab(int tab);
    // The fields are filled: from now on the user's changes count.
    void finishInitialising() { initialising_ = false; }

    // The user changed the hour, minute or second field, clicked "Running" or "Clear".
    void currentValueEdited();

    // The values shown at opening, and the time fields as they are stored.
    TimerEditing::Clock shownCurrent() const;
    TimerEditing::Clock shownReset() const;
    void storeTimes(const TimerEditing::Clock& current, std::int32_t resetHours,
                    std::int32_t resetMinutes);
    void storeCommand();
    // OK: the copy over the timer, the local flag into the caller's.
    void commit();

    void help();
    void close();

private:
    TimerRecord& timer_;
    std::int32_t& changeFlag_;
    TimerRecord copy_;
    bool changed_;
    bool initialising_ = true;
    std::string title_;
    int tab_ = 0;
    CommandEntryController controller_;
};

} // namespace tarn
