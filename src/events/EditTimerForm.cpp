#include "events/EditTimerForm.h"

#include <algorithm>
#include <cstdint>

#include "shared/UserInterface.h"

namespace tarn {

EditTimerForm::EditTimerForm(TimerRecord& timer, std::int32_t& changeFlag,
                             const std::string& rowName, const CommandEntryServices& services)
    : timer_(timer), changeFlag_(changeFlag), copy_(timer), changed_(changeFlag != 0),
      title_(std::string(kTitle) + rowName.substr(0, kTitleNameLength)), controller_(services) {}

void EditTimerForm::open(int firstTab) {
    tab_ = firstTab == TimerEditing::StopTab || firstTab == TimerEditing::ResetTab
               ? firstTab
               : TimerEditing::StartTab;
    controller_.area().fillCommandList();
    controller_.open(copy_.commands[TimerEditing::slotOfTab(tab_)]);
}

void EditTimerForm::selectTab(int tab) {
    if (tab < 0 || tab > 2 || tab == tab_) {
        return;
    }
    storeCommand();
    tab_ = tab;
    controller_.load(copy_.commands[TimerEditing::slotOfTab(tab_)]);
}

void EditTimerForm::currentValueEdited() {
    if (!initialising_) {
        changed_ = true;
    }
}

TimerEditing::Clock EditTimerForm::shownCurrent() const {
    return TimerEditing::split(copy_.fixed.get(TimerRecord::currentValue));
}

TimerEditing::Clock EditTimerForm::shownReset() const {
    // The reset value is unsigned; one beyond a signed word is shown at the most it can be.
    const std::uint32_t reset = copy_.fixed.getUnsigned(TimerRecord::resetValue);
    return TimerEditing::split(
        static_cast<std::int32_t>(std::min<std::uint32_t>(reset, INT32_MAX)));
}

void EditTimerForm::storeTimes(const TimerEditing::Clock& current, std::int32_t resetHours,
                               std::int32_t resetMinutes) {
    copy_.fixed.set(TimerRecord::currentValue,
                    TimerEditing::join(current.hours, current.minutes, current.seconds));
    copy_.fixed.set(TimerRecord::resetValue, TimerEditing::join(resetHours, resetMinutes, 0));
}

void EditTimerForm::storeCommand() {
    controller_.store(copy_.commands[TimerEditing::slotOfTab(tab_)]);
}

void EditTimerForm::commit() {
    timer_ = copy_;
    changeFlag_ = changed_ ? 1 : 0;
}

void EditTimerForm::help() {
    area().ui().showHelpTopic(kHelpTopic);
}

void EditTimerForm::close() {
    controller_.close();
}

} // namespace tarn
