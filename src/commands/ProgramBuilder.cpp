#include "commands/ProgramBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

constexpr ProgramBuilder::ShowState kShowStates[] = {
    {"Normal", 5}, {"Minimized", 2}, {"Maximized", 3}, {"Hidden", 0}, {"Tray Minned", 10002},
};

} // namespace

ProgramBuilder::ProgramBuilder() : CommandBuilder(CommandKind::Program, ParameterControl::Field) {}

std::span<const ProgramBuilder::ShowState> ProgramBuilder::showStates() {
    return kShowStates;
}

void ProgramBuilder::layout(CommandEntryArea& area) {
    using C = ControlId;
    showControls(area, {C::ParameterField, C::WorkFolderField, C::ActionLabel, C::ActionList,
                        C::FirstCheck, C::SecondCheck, C::ParameterLabel, C::WorkFolderLabel,
                        C::ParameterBrowseButton, C::WorkFolderBrowseButton});
    CommandBuilder::layout(area);
    area[C::ActionLabel].caption = kActionCaption;
    area[C::FirstCheck].caption = kTopMostCaption;
    area[C::SecondCheck].caption = kSwitchToCaption;
    area[C::ParameterLabel].caption = kParameterCaption;
    area[C::WorkFolderLabel].caption = kWorkFolderCaption;
    std::vector<std::string> captions;
    for (const ShowState& state : kShowStates) {
        captions.emplace_back(state.caption);
    }
    EntryControl& list = area[C::ActionList];
    list.setEntries(std::move(captions));
    list.selectEntry(0);
}

void ProgramBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    splitMoreCommands(area, record.commandText);
    CommandLineParts parts = splitCommandLine(record.commandText, area.separator());
    area[ControlId::CommandField].text = std::move(parts.program);
    area[ControlId::ParameterField].text = cutText(parts.parameters, kMaxEntryFieldLength);
    area[ControlId::WorkFolderField].text = record.workFolder;

    int entry = 0; // every value without an entry of its own shows as "Normal"
    for (std::size_t i = 0; i < std::size(kShowStates); ++i) {
        if (kShowStates[i].value == record.showState) {
            entry = static_cast<int>(i);
        }
    }
    area[ControlId::ActionList].selectEntry(entry);
    area[ControlId::FirstCheck].check = record.topMost != 0 ? 1 : 0;
    area[ControlId::SecondCheck].check = record.switchToIfActive != 0 ? 1 : 0;
}

void ProgramBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    const std::string command = cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength);
    const std::string parameters =
        cutText(area[ControlId::ParameterField].text, kMaxEntryFieldLength);
    const std::string more = appendMoreCommands(area, parameters);
    std::string text = composeCommandLine(command, more);
    // A program part that is a built-in's name (loaded from a text that ends it with the mark)
    // would read as that built-in after a blank: the mark keeps it the program it was.
    if (lookupCommandKind(text) != CommandKind::Program) {
        text = cutText(command + kParameterMark + more, kMaxCommandTextLength);
    }
    record.commandText = std::move(text);
    record.workFolder = area[ControlId::WorkFolderField].text;
    record.topMost = area[ControlId::FirstCheck].check != 0 ? 1 : 0;
    record.switchToIfActive = area[ControlId::SecondCheck].check != 0 ? 1 : 0;

    const int selected = area[ControlId::ActionList].selected;
    record.showState = selected >= 0 && static_cast<std::size_t>(selected) < std::size(kShowStates)
                           ? kShowStates[selected].value
                           : CommandRecord::kShowNormal;
}

void ProgramBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    CommandBuilder::browseParameter(area, {});
}

void ProgramBuilder::browseWorkFolder(CommandEntryArea& area) {
    const std::optional<std::string> folder = area.chooseFolder(kFolderChooserTitle);
    if (!folder) {
        return;
    }
    EntryControl& field = area[ControlId::WorkFolderField];
    // A selection only counts while the user works in the field; otherwise the caret left
    // at the start would put the new folder in front of the old one.
    if (field.focus) {
        replaceSelection(field, *folder, kMaxEntryFieldLength);
    } else {
        field.text = cutText(*folder, kMaxEntryFieldLength);
    }
}

} // namespace tarn
