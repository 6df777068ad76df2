#include "commands/ExecBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"BrowseRun", "Display file open dialog; selected entry is run."},
    {"CommandLine", "Display tiny command line window"},
    {"HideWindow", "Show a dialog which allows a window to be selected and hidden"},
    {"Autoscroll", "Start automatic scrolling"},
    {"Scroll", "Scroll window"},
    {"ClearRecent", "Clear recent documents folder"},
    {"Autopress", "Learn or unlearn a window type for to be clicked on when mouse stopped"},
    {"MoveSize", "Show window size and position as mouse moves"},
    {"Disable", "Disable Tarnwick until mouse moved over bar"},
    {"Mute", "Mute sound when executed; remove mute on next execution"},
    {"RestoreLastMin", "Restore last minimized window"},
    {"ClearRecentExplorer", "Clear list of explorer windows used by *Menu Explorer"},
    {"Alarms", "Enable or disable scheduler"},
    {"ToFile", "Write text to file"},
    {"Prompt", "Prompt and set a flag according to Yes/No answer"},
    {"Dos", "Submit command to Dos and then restart Windows"},
    {"Volume", "Change sound volume for .wav files"},
};

// The prompt of each action; nullptr for the actions without a parameter.
constexpr const char* kPrompts[] = {
    "Enter starting folder or leave blank for default",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Enter on, off, or reverse",
    "Enter path in quotes, keyword date (optional), text in quotes",
    "Enter flag number then text",
    "Enter command",
    "Enter number between 0 and 15",
};
static_assert(std::size(kPrompts) == std::size(kActions));

// The one action whose parameter is a folder to browse for.
constexpr int kBrowseRun = 0;

constexpr const char* kActionCaption = "Action:";

} // namespace

ExecBuilder::ExecBuilder()
    : ActionBuilder(CommandKind::Exec, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> ExecBuilder::execActions() {
    return kActions;
}

bool ExecBuilder::takesParameter(int index) const {
    return promptOf(kPrompts, index) != nullptr;
}

void ExecBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), promptOf(kPrompts, index), index == kBrowseRun);
}

void ExecBuilder::actionChosen(CommandEntryArea& area) {
    ActionBuilder::actionChosen(area);
    actionHighlighted(area);
}

void ExecBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    EntryControl& field = area[ControlId::ParameterField];
    if (const std::optional<std::string> folder = area.chooseFolder(kFolderChooserTitle)) {
        replaceSelection(field, *folder, kMaxEntryFieldLength);
    }
}

} // namespace tarn
