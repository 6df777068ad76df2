#include "commands/TimerBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Start", "Start timer."},
    {"Stop", "Stop timer."},
    {"StartStop", "Start timer if stopped.  Stop if running."},
    {"Clear", "Set timer to zero."},
    {"Set", "Set timer to value and optionally start or stop."},
};

enum Index { kSet = 4 };

constexpr const char* kActionCaption = "Timer action:";
constexpr const char* kLetterPrompt = "Enter timer letter (a-z) or set of letters (no spaces).";
constexpr const char* kSetPrompt =
    "Enter + (start), - ( stop) or blank, timer letter, hours minutes seconds.";
constexpr const char* kSetSample =
    "Samples: +a 0 0 0 (start a at 0)  q 1 5 0 (set q to 1 hour, 5 minutes).";

} // namespace

TimerBuilder::TimerBuilder()
    : ActionBuilder(CommandKind::Timer, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> TimerBuilder::timerActions() {
    return kActions;
}

void TimerBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area,
                 {ControlId::ActionLabel, ControlId::ActionList, ControlId::ActionHelpLine,
                  ControlId::ParameterField, ControlId::ParameterLabel, ControlId::SampleLine});
    CommandBuilder::layout(area);
}

void TimerBuilder::arrangeAction(CommandEntryArea& area, int index) {
    const bool set = index == kSet;
    area[ControlId::ParameterLabel].caption = set ? kSetPrompt : kLetterPrompt;
    area[ControlId::SampleLine].caption = set ? kSetSample : "";
}

} // namespace tarn
