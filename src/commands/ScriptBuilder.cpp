#include "commands/ScriptBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Run", "Run a command list."},
    {"Close", "Close all programs on a command list."},
    {"Jump", "Jump to specified item name on command list."},
    {"If", "Skip next command if a condition is false"},
    {"Flag", "Set, clear, or reverse a flag"},
    {"Set", "Set a variable to a string"},
    {"Add", "Add a number to a variable."},
    {"Multiply", "Multiply a number by a variable."},
    {"Quit", "Exit script."},
};

enum Index { kRun, kClose, kJump, kIf, kFlag, kSet, kAdd, kMultiply, kQuit };

constexpr const char* kConditions[] = {
    "window caption_list",
    "nowindow caption_list",
    "visiblewindow caption_list",
    "novisiblewindow caption_list",
    "active caption_list",
    "noactive caption_list",
    "modem",
    "nomodem",
    "alt",
    "noalt",
    "ctrl",
    "noctrl",
    "saver",
    "nosaver",
    "shift",
    "noshift",
    "flag number",
    "activevdesk vdeskname",
    "noactivevdesk vdeskname",
};

constexpr const char* kActionCaption = "Script action::";
constexpr const char* kListPrompt = "Select command list.";
constexpr const char* kJumpPrompt = "Enter item label to jump to.";
constexpr const char* kIfPrompt =
    "Select if command.  Overtype number, caption_list, or vdeskname.";
constexpr const char* kFlagPrompt = "Enter clear, set, or reverse then first flag then last flag.";
constexpr const char* kVariablePrompt = "Enter variable name then value.";

} // namespace

ScriptBuilder::ScriptBuilder()
    : ActionBuilder(CommandKind::Script, ParameterControl::List, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> ScriptBuilder::scriptActions() {
    return kActions;
}

std::span<const char* const> ScriptBuilder::conditions() {
    return kConditions;
}

void ScriptBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel});
    CommandBuilder::layout(area);
}

bool ScriptBuilder::takesParameter(int index) const {
    return index != kQuit;
}

void ScriptBuilder::arrangeAction(CommandEntryArea& area, int index) {
    EntryControl& list = area[ControlId::ParameterList];
    // Every refill keeps the text typed into the list.
    switch (index) {
    case kRun:
    case kClose:
        showParameter(area, true, kListPrompt);
        list.setEntries(area.commandListNames());
        break;
    case kIf:
        showParameter(area, true, kIfPrompt);
        list.setEntries(std::vector<std::string>(std::begin(kConditions), std::end(kConditions)));
        break;
    case kJump:
        showParameter(area, true, kJumpPrompt);
        list.setEntries({});
        break;
    case kFlag:
        showParameter(area, true, kFlagPrompt);
        list.setEntries({});
        break;
    case kSet:
    case kAdd:
    case kMultiply:
        showParameter(area, true, kVariablePrompt);
        list.setEntries({});
        break;
    default:
        showParameter(area, false, nullptr);
        break;
    }
}

} // namespace tarn
