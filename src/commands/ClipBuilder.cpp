#include "commands/ClipBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Menu", "Show menu of clips and copy selection to clipboard."},
    {"MenuPaste", "Show menu of clips and paste selection with Ctrl-V."},
    {"MenuIPaste", "Show menu of clips and paste selection with Ctrl-Ins."},
    {"File", "Copy file to clipboard."},
    {"FileIPaste", "Copy file and paste selection with Ctrl-Ins."},
    {"FilePaste", "Copy file and paste selection with Ctrl-V."},
    {"CopyTo", "Copy clipboard to file."},
    {"ClearClipboard", "Clear clipboard"},
    {"ClearRecent", "Clear list of recent clips."},
    {"ShortDate", "Copy date to clipboard in short date format."},
    {"LongDate", "Copy date to clipboard in long date format."},
    {"Time", "Copy time to clipboard."},
    {"Text", "Copy text to clipboard."},
    {"TextPaste", "Copy text to clipboard then send Ctrl-V to paste."},
};

constexpr const char* kFolderPrompt =
    "Enter folder to display, \"captured\", or leave blank for all";
constexpr const char* kFilePrompt = "Enter file name for clip";
constexpr const char* kTextPrompt = "Enter text to put on clipboard";

// The prompt of each action; nullptr for the actions without a parameter. The menus (M) ask
// for a folder, the texts for a text, the files (F) and CopyTo for a file.
constexpr const char* kPrompts[] = {
    kFolderPrompt, kFolderPrompt, kFolderPrompt, kFilePrompt, kFilePrompt, kFilePrompt, kFilePrompt,
    nullptr,       nullptr,       nullptr,       nullptr,     nullptr,     kTextPrompt, kTextPrompt,
};
static_assert(std::size(kPrompts) == std::size(kActions));

constexpr const char* kActionCaption = "Clip action:";

} // namespace

ClipBuilder::ClipBuilder()
    : ActionBuilder(CommandKind::Clip, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> ClipBuilder::clipActions() {
    return kActions;
}

void ClipBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ActionLabel, ControlId::ActionList, ControlId::ActionHelpLine,
                        ControlId::ParameterLabel});
    CommandBuilder::layout(area);
}

bool ClipBuilder::takesParameter(int index) const {
    return promptOf(kPrompts, index) != nullptr;
}

void ClipBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), promptOf(kPrompts, index), true);
}

void ClipBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    ActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
