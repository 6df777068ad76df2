#include "commands/ActionBuilder.h"

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "shared/Tokens.h"

namespace tarn {

ActionBuilder::ActionBuilder(CommandKind kind, ParameterControl parameterControl,
                             std::span<const Action> actions, const char* actionCaption)
    : CommandBuilder(kind, parameterControl), actions_(actions), actionCaption_(actionCaption) {}

void ActionBuilder::layout(CommandEntryArea& area) {
    arrangeControls(area);
    area[ControlId::ActionLabel].caption = actionCaption_;
    EntryControl& list = area[ControlId::ActionList];
    std::vector<std::string> keywords;
    for (const Action& action : actions_) {
        keywords.emplace_back(action.keyword);
    }
    list.setEntries(std::move(keywords));
    list.selectEntry(0);
    actionChosen(area);
}

void ActionBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    const std::string parameters = loadProgramPart(record, area);
    std::size_t cursor = 0;
    const std::string token = nextToken(parameters, cursor);
    selectAction(area, readActionToken(area, token));
    const std::string rest = loadFlagWords(area, token, parameters.substr(cursor));
    if (EntryControl* target = parameterControlOf(area)) {
        target->text = parameterControl() == ParameterControl::Field
                           ? cutText(rest, kMaxEntryFieldLength)
                           : rest;
    }
    actionChosen(area);
}

void ActionBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    const int index = chosenActionIndex(area);
    std::string parameters = storedKeyword(area);
    parameters += flagWords(area, index);
    if (takesParameter(index)) {
        if (const EntryControl* target = parameterControlOf(area)) {
            parameters += kBlank;
            parameters += cutText(target->text, kMaxCommandTextLength);
        }
    }
    record.commandText = composeStored(area, parameters);
}

void ActionBuilder::actionChosen(CommandEntryArea& area) {
    const int index = chosenActionIndex(area);
    if (index >= 0) {
        area[ControlId::ActionHelpLine].caption =
            actions_[static_cast<std::size_t>(index)].description;
    }
    arrangeAction(area, index);
}

void ActionBuilder::actionHighlighted(CommandEntryArea& area) {
    const int selected = area[ControlId::ActionList].selected;
    if (selected >= 0 && static_cast<std::size_t>(selected) < actions_.size()) {
        area[ControlId::ActionHelpLine].caption =
            actions_[static_cast<std::size_t>(selected)].description;
    }
}

int ActionBuilder::helpTopic() const {
    return catalogueHelpTopic();
}

void ActionBuilder::arrangeControls(CommandEntryArea& area) {
    showControls(area, {ControlId::ActionLabel, ControlId::ActionList, ControlId::ActionHelpLine});
    CommandBuilder::layout(area);
}

void ActionBuilder::arrangeAction(CommandEntryArea&, int) {}

bool ActionBuilder::takesParameter(int) const {
    return true;
}

std::string ActionBuilder::storedKeyword(const CommandEntryArea& area) const {
    return area[ControlId::ActionList].selectedEntry();
}

std::string ActionBuilder::flagWords(const CommandEntryArea&, int) const {
    return {};
}

std::string ActionBuilder::readActionToken(CommandEntryArea&, std::string token) {
    return token;
}

std::string ActionBuilder::loadFlagWords(CommandEntryArea&, const std::string&, std::string rest) {
    return rest;
}

int ActionBuilder::chosenActionIndex(const CommandEntryArea& area) const {
    if (actions_.empty()) {
        return -1;
    }
    const std::string keyword = area[ControlId::ActionList].selectedEntry();
    const int last = static_cast<int>(actions_.size()) - 1;
    if (!keyword.empty()) {
        for (int i = 0; i < last; ++i) {
            if (sameKeyword(keyword, actions_[static_cast<std::size_t>(i)].keyword)) {
                return i;
            }
        }
    }
    return last;
}

void ActionBuilder::selectAction(CommandEntryArea& area, const std::string& keyword) const {
    EntryControl& list = area[ControlId::ActionList];
    const int found = list.findEntry(keyword);
    list.selectEntry(found >= 0 ? found : 0);
}

void ActionBuilder::showParameter(CommandEntryArea& area, bool shown, const char* prompt,
                                  bool browse) const {
    if (EntryControl* target = parameterControlOf(area)) {
        target->show(shown);
    }
    EntryControl& label = area[ControlId::ParameterLabel];
    label.show(shown);
    if (shown && prompt != nullptr) {
        label.caption = prompt;
    }
    area[ControlId::ParameterBrowseButton].show(shown && browse);
}

const char* ActionBuilder::promptOf(std::span<const char* const> prompts, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < prompts.size()
               ? prompts[static_cast<std::size_t>(index)]
               : nullptr;
}

std::string ActionBuilder::loadProgramPart(const CommandRecord& record, CommandEntryArea& area) {
    splitMoreCommands(area, record.commandText);
    CommandLineParts parts = splitCommandLine(record.commandText, area.separator());
    area[ControlId::CommandField].text = std::move(parts.program);
    return std::move(parts.parameters);
}

std::string ActionBuilder::composeStored(const CommandEntryArea& area,
                                         const std::string& parameters) {
    const std::string command = cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength);
    return composeCommandLine(command, appendMoreCommands(area, parameters));
}

} // namespace tarn
