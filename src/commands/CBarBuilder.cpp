/*
 * Supplies the actions and controls of the *Bar form, while loading and storing are inherited.
 * Because takesParameter keeps its default, "Show" with the list Tools is stored as "Show Tools".
 */
#include "commands/CBarBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr CActionBuilder::Action kActions[] = {
    {"Show", "Show the bar."},
    {"Hide", "Hide the bar but keep it in memory."},
    {"Keys", "Set so keystrokes can navigate bar buttons"},
    {"ToMouse", "Move bar temporarily to mouse cursor "},
    {"Close", "Close the bar and remove it from memory."},
    {"HideShow", "Hide if visible; show otherwise."},
};

constexpr const char* kActionCaption = "Bar action:";

} // namespace

CBarBuilder::CBarBuilder()
    : CActionBuilder(CommandKind::Bar, ParameterControl::List, kActions, kActionCaption) {}

std::span<const CActionBuilder::Action> CBarBuilder::barActions() {
    return kActions;
}

// The parameter list and its label are shown once here and the prompt is set with them, since no
// action hides them. That is why arrangeAction below has no call to showParameter.
void CBarBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel});
    CCommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kListPrompt;
}

// The names are fetched again on each action change and at the end of layout and loadCommand.
void CBarBuilder::arrangeAction(CommandEntryArea& area, int) {
    // Refilling keeps the list name typed or loaded.
    area[ControlId::ParameterList].setEntries(area.commandListNames());
}

} // namespace tarn
