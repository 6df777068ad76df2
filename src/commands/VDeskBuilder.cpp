#include "commands/VDeskBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Arrange", "Show all 9 desktops for rearrange and switch."},
    {"Clear", "Clear current desktop."},
    {"ClearAllClose", "Clear all desktops and close all programs."},
    {"Consolidate", "Move all windows to current desktop."},
    {"Menu", "Show menu of virtual desktop options."},
    {"Next", "Switch to next desktop in sequence."},
    {"Previous", "Switch to previous desktop in sequence."},
    {"SwitchMenu", "Show switch menu"},
    {"ShowMenu", "Show show menu"},
    {"Reload", "Clear desktop and reload from command list of same name."},
    {"SwitchTo", "Switch to desktop"},
    {"New", "Create new desktop"},
    {"NewFromList", "Create new desktop and initialize contents by running command list"},
    {"ReplaceByList", "Close current desktop and replace contents by running command list"},
};

enum Index { kSwitchTo = 10, kNew = 11, kNewFromList = 12, kReplaceByList = 13 };

constexpr const char* kActionCaption = "VDesk action:";
constexpr const char* kSwitchToPrompt = "Set to name of virtual desktop to switch to.";
constexpr const char* kNewPrompt = "Enter new desktop name.";
constexpr const char* kFromListPrompt = "Select command list to initialize virtual desktop.";

} // namespace

VDeskBuilder::VDeskBuilder()
    : ActionBuilder(CommandKind::VDesk, ParameterControl::List, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> VDeskBuilder::vdeskActions() {
    return kActions;
}

void VDeskBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel});
    CommandBuilder::layout(area);
}

bool VDeskBuilder::takesParameter(int index) const {
    return index >= kSwitchTo;
}

void VDeskBuilder::arrangeAction(CommandEntryArea& area, int index) {
    EntryControl& list = area[ControlId::ParameterList];
    EntryControl& prompt = area[ControlId::ParameterLabel];
    const bool withParameter = takesParameter(index);
    list.show(withParameter);
    prompt.show(withParameter);
    // Refilling keeps the text typed into the list.
    switch (index) {
    case kSwitchTo:
        prompt.caption = kSwitchToPrompt;
        list.setEntries(area.desktopNames());
        break;
    case kNew:
        prompt.caption = kNewPrompt;
        list.setEntries({});
        break;
    case kNewFromList:
    case kReplaceByList:
        prompt.caption = kFromListPrompt;
        list.setEntries(area.commandListNames());
        break;
    default:
        break;
    }
}

} // namespace tarn
