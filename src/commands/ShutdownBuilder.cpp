#include "commands/ShutdownBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ActionBuilder::Action kActions[] = {
    {"Tarnwick", "Exit Tarnwick."},
    {"Dialog", "Display windows shutdown dialog."},
    {"Reboot", "Shutdown and reboot system."},
    {"Restart", "Shutdown and restart without rebooting."},
    {"Logoff", "Logoff current user."},
    {"Windows", "Shutdown windows."},
};

enum Index { kTarnwick, kDialog };

constexpr const char* kActionCaption = "Shutdown action:";
constexpr const char* kNoConfirmWord = "noconfirm";
constexpr const char* kForceWord = "force";

std::string lowered(std::string text) {
    for (char& c : text) {
        c = foldKeywordChar(c);
    }
    return text;
}

} // namespace

ShutdownBuilder::ShutdownBuilder()
    : ActionBuilder(CommandKind::Shutdown, ParameterControl::None, kActions, kActionCaption) {}

std::span<const ActionBuilder::Action> ShutdownBuilder::shutdownActions() {
    return kActions;
}

void ShutdownBuilder::arrangeControls(CommandEntryArea& area) {
    ActionBuilder::arrangeControls(area);
    EntryControl& confirm = area[ControlId::FirstCheck];
    EntryControl& force = area[ControlId::SecondCheck];
    confirm.caption = kConfirmCaption;
    force.caption = kForceCaption;
    confirm.check = 0;
    force.check = 0;
}

bool ShutdownBuilder::takesParameter(int) const {
    return false;
}

void ShutdownBuilder::arrangeAction(CommandEntryArea& area, int index) {
    area[ControlId::FirstCheck].show(true);
    area[ControlId::SecondCheck].show(index != kTarnwick && index != kDialog);
}

std::string ShutdownBuilder::flagWords(const CommandEntryArea& area, int) const {
    std::string words;
    if (area[ControlId::FirstCheck].check == 0) {
        words += std::string(" ") + kNoConfirmWord;
    }
    const EntryControl& force = area[ControlId::SecondCheck];
    if (force.visible && force.check != 0) {
        words += std::string(" ") + kForceWord;
    }
    return words;
}

std::string ShutdownBuilder::loadFlagWords(CommandEntryArea& area, const std::string&,
                                           std::string rest) {
    const std::string words = lowered(rest);
    area[ControlId::FirstCheck].check = words.find(kNoConfirmWord) == std::string::npos ? 1 : 0;
    area[ControlId::SecondCheck].check = words.find(kForceWord) != std::string::npos ? 1 : 0;
    return rest;
}

} // namespace tarn
