/*
 * Supplies the *Configure form, in which the chosen tab word is the whole parameter text. Nothing
 * else is shown or stored apart from the program and any further commands.
 */
#include "commands/CConfigureBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

// The words the editor's own start-up takes for its first tab; they have no descriptions.
constexpr CActionBuilder::Action kActions[] = {
    {"Setup", ""},     {"GUI", ""},      {"CommandLists", ""},
    {"Key/Mouse", ""}, {"Timers", ""},   {"Scheduler", ""},
    {"Media", ""},     {"Desktops", ""}, {"NewReminderMessage", ""},
};

constexpr const char* kActionCaption = "Initial configuration tab:";

} // namespace

CConfigureBuilder::CConfigureBuilder()
    : CActionBuilder(CommandKind::Configure, ParameterControl::None, kActions, kActionCaption) {}

std::span<const CActionBuilder::Action> CConfigureBuilder::configureActions() {
    return kActions;
}

void CConfigureBuilder::arrangeControls(CommandEntryArea& area) {
    // The help line is left out because the descriptions are empty strings.
    showControls(area, {ControlId::ActionLabel, ControlId::ActionList});
    CCommandBuilder::layout(area);
}

bool CConfigureBuilder::takesParameter(int) const {
    // This agrees with ParameterControl::None: text after the tab word has no control to load into
    // and is not written back.
    return false;
}

} // namespace tarn
