/*
 * Edits a built-in command as plain text, splitting it into name, parameters and further commands
 * and joining them again on storing. Loading also takes a snapshot of the stored text and of the
 * fields made from it; if the fields still match on storing, the original text is returned instead
 * of a recomposed one. The name in the command field also picks the help topic.
 */
#include "commands/CGenericBuilder.h"

#include "commands/BuiltinCatalogue.h"
#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "shared/Tokens.h"

namespace tarn {

CGenericBuilder::CGenericBuilder(CommandKind kind)
    : CCommandBuilder(kind, ParameterControl::Field), helpTopic_(catalogueHelpTopic()) {}

void CGenericBuilder::layout(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ParameterLabel});
    CCommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kParameterCaption;
    updateHelpTopic(area);
}

void CGenericBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    splitMoreCommands(area, record.commandText);
    CommandLineParts parts = splitCommandLine(record.commandText, area.separator());
    area[ControlId::CommandField].text = std::move(parts.program);
    area[ControlId::ParameterField].text = std::move(parts.parameters);
    // *Menu and *Message keep a second text in the work folder, *Message its "On top" flag.
    area[ControlId::WorkFolderField].text = record.workFolder;
    if (kind() == CommandKind::Send) {
        area[ControlId::FirstCheck].check = record.topMost != 0 ? 1 : 0;
    }
    updateHelpTopic(area);

    // The snapshot must come after the fields are filled, because it copies what they hold now;
    // later edits are detected against it.
    loaded_ = true;
    loadedState_ = {record.commandText, area[ControlId::CommandField].text,
                    area[ControlId::ParameterField].text, area[ControlId::MoreCommandsField].text};
}

void CGenericBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    if (unchangedSinceLoad(area)) {
        record.commandText = loadedState_.commandText;
    } else {
        const std::string command =
            cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength);
        const std::string parameters =
            cutText(area[ControlId::ParameterField].text, kMaxEntryFieldLength);
        // Both texts are cut to the field limit before the further commands are joined on, so that
        // cut does not touch them.
        record.commandText = composeCommandLine(command, appendMoreCommands(area, parameters));
    }
    // The work folder and the topmost flag are outside the comparison above, so they are stored
    // from the controls even when the command text is unchanged.
    record.workFolder = area[ControlId::WorkFolderField].text;
    if (kind() == CommandKind::Send) {
        record.topMost = area[ControlId::FirstCheck].check != 0 ? 1 : 0;
    }
}

void CGenericBuilder::presetAction(CommandEntryArea& area, const std::string& keyword) {
    // This replaces the whole parameter text, so it belongs after loadCommand, which would
    // overwrite it.
    area[ControlId::ParameterField].text = keyword;
}

void CGenericBuilder::updateHelpTopic(const CommandEntryArea& area) {
    std::size_t cursor = 0;
    std::string name = nextToken(area[ControlId::CommandField].text, cursor);
    if (!name.empty() && name.front() == ';') {
        name.erase(0, 1);
    }
    // If the name is unknown or belongs to another kind, the previous topic stays, at first the
    // one set by the constructor.
    const BuiltinCommand* builtin = findBuiltin(name);
    if (builtin != nullptr && builtin->kind == kind()) {
        helpTopic_ = builtin->helpTopic;
    }
}

bool CGenericBuilder::unchangedSinceLoad(const CommandEntryArea& area) const {
    // The further commands count only while a separator is in use; without one their field is
    // ignored.
    return loaded_ && area[ControlId::CommandField].text == loadedState_.command &&
           area[ControlId::ParameterField].text == loadedState_.parameters &&
           (!area.separatorInUse() ||
            area[ControlId::MoreCommandsField].text == loadedState_.moreCommands);
}

} // namespace tarn
