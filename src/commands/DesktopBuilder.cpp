#include "commands/DesktopBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"HideIcons", "Hide desktop icons"},
    {"ShowIcons", "Show desktop icons"},
    {"HideShowIcons", "Hide icons if shown, else show them"},
    {"HideTaskbar", "Hide taskbar"},
    {"ShowTaskbar", "Show taskbar"},
    {"HideShowtaskbar", "Hide taskbar if shown, else show it"},
    {"HideShowWindows", "Hide all windows on desktop if visible, else show them"},
    {"SaveIcons", "Save desktop icon positions"},
    {"RestoreIcons", "Restore desktop icon positions"},
    {"SaveIconsGrid", "Save icon positions and align to grid"},
    {"Resolution", "Change display resolution"},
};

constexpr const char* kIconFilePrompt = "Enter file to save/restore from";

// The prompt of each action; nullptr for the actions without a parameter.
constexpr const char* kPrompts[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kIconFilePrompt,
    kIconFilePrompt,
    "Enter grid x y spacing, then optional file to restore from",
    "Enter new x y resolution, or leave blank for menu",
};
static_assert(std::size(kPrompts) == std::size(kActions));

constexpr const char* kActionCaption = "Desktop action:";

} // namespace

DesktopBuilder::DesktopBuilder()
    : ActionBuilder(CommandKind::Desktop, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> DesktopBuilder::desktopActions() {
    return kActions;
}

bool DesktopBuilder::takesParameter(int index) const {
    return promptOf(kPrompts, index) != nullptr;
}

void DesktopBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), promptOf(kPrompts, index), true);
}

void DesktopBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    ActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
