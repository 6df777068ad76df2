/*
 * Supplies the *Desktop form, where only the icon-position and resolution actions take a
 * parameter. As the prompt table decides both what is shown and what is stored, an action needs
 * only its entry there to gain or lose its parameter.
 */
#include "commands/CDesktopBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

// The order is shared with kPrompts below. "Resolution" is last, so it is also what
// chosenActionIndex returns when no keyword matches.
constexpr CActionBuilder::Action kActions[] = {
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
// Only the number of entries is checked here; their order has to be kept by hand.
static_assert(std::size(kPrompts) == std::size(kActions));

constexpr const char* kActionCaption = "Desktop action:";

} // namespace

CDesktopBuilder::CDesktopBuilder()
    : CActionBuilder(CommandKind::Desktop, ParameterControl::Field, kActions, kActionCaption) {}

std::span<const CActionBuilder::Action> CDesktopBuilder::desktopActions() {
    return kActions;
}

bool CDesktopBuilder::takesParameter(int index) const {
    // "HideShowWindows" at index 6 has no prompt and gives false; "SaveIcons" at index 7 has one
    // and gives true.
    return promptOf(kPrompts, index) != nullptr;
}

// arrangeControls is not overridden, so the parameter label, field and browse button get their
// visibility from this call.
void CDesktopBuilder::arrangeAction(CommandEntryArea& area, int index) {
    showParameter(area, takesParameter(index), promptOf(kPrompts, index), true);
}

void CDesktopBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    // The icon-position filter replaces whatever prefix the caller passed.
    CActionBuilder::browseParameter(area, kFilterPrefix);
}

} // namespace tarn
