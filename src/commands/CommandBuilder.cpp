#include "commands/CommandBuilder.h"

#include "commands/BuiltinCatalogue.h"
#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "commands/FileFilterList.h"
#include "shared/Tokens.h"

namespace tarn {

namespace {

constexpr const char* kAllFilesFilter = "All Files (*.*)|*.*||";
constexpr const char* kOpenTitle = "Open";

} // namespace

void CommandBuilder::browseParameter(CommandEntryArea& area, const std::string& filterPrefix) {
    EntryControl* target = parameterControlOf(area);
    if (target == nullptr) {
        return;
    }
    const EntryControl::TextSelection selection = target->selection;
    const std::optional<std::string> chosen =
        area.chooseOpenFile(kOpenTitle, parseFileFilterList(filterPrefix + kAllFilesFilter));
    if (!chosen) {
        return;
    }
    std::string path = *chosen;
    if (path.find(kBlank) != std::string::npos) {
        path = '"' + path + '"';
    }
    insertAtSelection(*target, selection, path);
}

void CommandBuilder::actionChosen(CommandEntryArea&) {}

void CommandBuilder::actionHighlighted(CommandEntryArea&) {}

void CommandBuilder::trayIconCaptured(CommandEntryArea&, std::uint32_t, std::uint32_t) {}

void CommandBuilder::targetChanged(CommandEntryArea&) {}

void CommandBuilder::browseWorkFolder(CommandEntryArea&) {}

void CommandBuilder::browseMoreCommands(CommandEntryArea& area, bool shiftHeld) {
    if (!area.separatorInUse()) {
        return;
    }
    std::optional<std::string> result;
    if (shiftHeld) {
        if (const std::optional<std::string> chosen = area.chooseOpenFile(kOpenTitle, {})) {
            result = '"' + *chosen + '"';
        }
    } else if (area.services().enterCommand) {
        result = area.services().enterCommand();
    }
    if (!result || result->empty() || sameKeyword(*result, CommandRecord::kNoneText)) {
        return;
    }
    EntryControl& more = area[ControlId::MoreCommandsField];
    if (more.text.empty()) {
        more.text = cutText(*result, kMaxEntryFieldLength);
    } else {
        more.text = cutText(more.text + area.separator() + *result, kMaxEntryFieldLength);
    }
}

int CommandBuilder::helpTopic() const {
    return kProgramHelpTopic;
}

void CommandBuilder::layout(CommandEntryArea& area) {
    const bool inUse = area.separatorInUse();
    area[ControlId::MoreCommandsField].enabled = inUse;
    area[ControlId::MoreCommandsBrowseButton].enabled = inUse;
}

int CommandBuilder::catalogueHelpTopic() const {
    const BuiltinCommand* builtin = firstBuiltinOfKind(kind_);
    return builtin != nullptr ? builtin->helpTopic : kProgramHelpTopic;
}

EntryControl* CommandBuilder::parameterControlOf(CommandEntryArea& area) const {
    switch (parameterControl_) {
    case ParameterControl::Field:
        return &area[ControlId::ParameterField];
    case ParameterControl::List:
        return &area[ControlId::ParameterList];
    case ParameterControl::None:
        break;
    }
    return nullptr;
}

} // namespace tarn
