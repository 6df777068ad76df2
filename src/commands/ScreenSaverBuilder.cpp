#include "commands/ScreenSaverBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Enable", "Enable screen saver."},
    {"Disable", "Disable screen saver."},
    {"TempDisable", "Disable screen saver until mouse moved."},
    {"Start", "Start screen saver."},
    {"Stop", "Stop screen saver."},
    {"Change", "Change screen saver to random file in same folder."},
    {"ChangeTo", "Change screen saver to new file."},
    {"ChangeTimeout", "Change screen saver timeout."},
};

enum Index { kChangeTo = 6, kChangeTimeout = 7 };

constexpr const char* kActionCaption = "Saver action:";
constexpr const char* kFirstPrompt = "Enter .scr file for saver:";
constexpr const char* kChangeToPrompt = "Enter screen saver file name or use button to browse.";
constexpr const char* kTimeoutPrompt = "Enter new timeout in minutes.";

} // namespace

ScreenSaverBuilder::ScreenSaverBuilder()
    : ActionBuilder(CommandKind::ScreenSaver, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> ScreenSaverBuilder::screenSaverActions() {
    return kActions;
}

void ScreenSaverBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine});
    CommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kFirstPrompt;
}

bool ScreenSaverBuilder::takesParameter(int index) const {
    return index == kChangeTo || index == kChangeTimeout;
}

void ScreenSaverBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index),
                  index == kChangeTimeout ? kTimeoutPrompt : kChangeToPrompt, index == kChangeTo);
}

void ScreenSaverBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    ActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
