#include "commands/BarBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Show", "Show the bar."},
    {"Hide", "Hide the bar but keep it in memory."},
    {"Keys", "Set so keystrokes can navigate bar buttons"},
    {"ToMouse", "Move bar temporarily to mouse cursor "},
    {"Close", "Close the bar and remove it from memory."},
    {"HideShow", "Hide if visible; show otherwise."},
};

constexpr const char* kActionCaption = "Bar action:";

} // namespace

BarBuilder::BarBuilder()
    : ActionBuilder(CommandKind::Bar, ParameterControl::List, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> BarBuilder::barActions() {
    return kActions;
}

void BarBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel});
    CommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kListPrompt;
}

void BarBuilder::arrangeAction(CommandEntryArea& area, int) {
    // Refilling keeps the list name typed or loaded.
    area[ControlId::ParameterList].setEntries(area.commandListNames());
}

} // namespace tarn
