#include "commands/ConfigureBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

// The words the editor's own start-up takes for its first tab; they have no descriptions.
constexpr ActionBuilder::Action kActions[] = {
    {"Setup", ""},     {"GUI", ""},      {"CommandLists", ""},
    {"Key/Mouse", ""}, {"Timers", ""},   {"Scheduler", ""},
    {"Media", ""},     {"Desktops", ""}, {"NewReminderMessage", ""},
};

constexpr const char* kActionCaption = "Initial configuration tab:";

} // namespace

ConfigureBuilder::ConfigureBuilder()
    : ActionBuilder(CommandKind::Configure, ParameterControl::None, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> ConfigureBuilder::configureActions() {
    return kActions;
}

void ConfigureBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ActionLabel, ControlId::ActionList});
    CommandBuilder::layout(area);
}

bool ConfigureBuilder::takesParameter(int) const {
    return false;
}

} // namespace tarn
