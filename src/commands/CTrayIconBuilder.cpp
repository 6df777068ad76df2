/*
 * Lets the user pick a tray icon by name and one of the mouse actions, or Hide, to apply to it.
 * The action table goes to CActionBuilder through the constructor, while arrangeControls shows the
 * controls and fills the parameter list from the area's trayIconNames service. No action needs its
 * own arrangement, so the prompt is set just once there.
 */
#include "commands/CTrayIconBuilder.h"

#include <algorithm>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr CActionBuilder::Action kActions[] = {
    {"Left", "Simulate left click on icon."},
    {"LeftDouble", "Simulate double left click on icon."},
    {"Middle", "Simulate middle click on icon."},
    {"MiddleDouble", "Simulate double middle click on icon."},
    {"Right", "Simulate right click on icon."},
    {"RightDouble", "Simulate double right click on icon."},
    {"Hide", "Hide icon (you can still send mouse clicks to it)"},
};

constexpr const char* kActionCaption = "Tray icon action:";

} // namespace

CTrayIconBuilder::CTrayIconBuilder()
    : CActionBuilder(CommandKind::TrayIcon, ParameterControl::List, kActions, kActionCaption) {}

std::span<const CActionBuilder::Action> CTrayIconBuilder::trayIconActions() {
    return kActions;
}

void CTrayIconBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ActionLabel, ControlId::ActionList,
                        ControlId::ActionHelpLine, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton});
    CCommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kIconPrompt;
    std::vector<std::string> names;
    // The service is an optional callback; without it names stays empty and the list is left with
    // no entries.
    if (const auto& trayIconNames = area.services().trayIconNames) {
        names = trayIconNames();
    }
    // Stable, so names that keywordLess ranks as equal stay in the order the service gave them.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return keywordLess(a, b); });
    EntryControl& list = area[ControlId::ParameterList];
    // Must be read before the move below, after which the content of names can no longer be relied
    // on.
    const bool any = !names.empty();
    list.setEntries(std::move(names));
    if (any) {
        list.selectEntry(0);
    }
    // Adding and deleting entries needs the tray icon capture; until the editor has it the
    // button stays in its place, disabled.
    area[ControlId::ParameterBrowseButton].enabled = false;
}

} // namespace tarn
