/*
 * Arranges the entry area for screen saver commands around an action list and one text field. Two
 * actions use that field, one for a file name and one for a number of minutes, and arrangeAction
 * picks the matching prompt. Loading and storing are inherited.
 */
#include "commands/CScreenSaverBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr CActionBuilder::Action kActions[] = {
    {"Enable", "Enable screen saver."},
    {"Disable", "Disable screen saver."},
    {"TempDisable", "Disable screen saver until mouse moved."},
    {"Start", "Start screen saver."},
    {"Stop", "Stop screen saver."},
    {"Change", "Change screen saver to random file in same folder."},
    {"ChangeTo", "Change screen saver to new file."},
    {"ChangeTimeout", "Change screen saver timeout."},
};

// Positions in kActions counted from 0: "ChangeTo" is the seventh entry and "ChangeTimeout" the
// eighth. An action inserted before them shifts both numbers.
enum Index { kChangeTo = 6, kChangeTimeout = 7 };

constexpr const char* kActionCaption = "Saver action:";
constexpr const char* kFirstPrompt = "Enter .scr file for saver:";
constexpr const char* kChangeToPrompt = "Enter screen saver file name or use button to browse.";
constexpr const char* kTimeoutPrompt = "Enter new timeout in minutes.";

} // namespace

CScreenSaverBuilder::CScreenSaverBuilder()
    : CActionBuilder(CommandKind::ScreenSaver, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const CActionBuilder::Action> CScreenSaverBuilder::screenSaverActions() {
    return kActions;
}

void CScreenSaverBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine});
    CCommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kFirstPrompt;
}

bool CScreenSaverBuilder::takesParameter(int index) const {
    return index == kChangeTo || index == kChangeTimeout;
}

// An action without a parameter also selects kChangeToPrompt here, but passes it along with a
// false first flag.
void CScreenSaverBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index),
                  index == kChangeTimeout ? kTimeoutPrompt : kChangeToPrompt, index == kChangeTo);
}

// Replaces whatever prefix the caller gave with the .scr filter.
void CScreenSaverBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    CActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
