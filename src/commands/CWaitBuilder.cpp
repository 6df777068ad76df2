#include "commands/CWaitBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

// caption_list is a placeholder the user types over, so the stored option need not match an entry,
// and storeCommand does not check it against this table.
constexpr const char* kOptions[] = {
    "window caption_list",
    "nowindow caption_list",
    "visiblewindow caption_list",
    "novisiblewindow caption_list",
    "active caption_list",
    "noactive caption_list",
    "message n text",
    "modem",
    "nomodem",
    "alt",
    "noalt",
    "ctrl",
    "noctrl",
    "saver",
    "nosaver",
    "shift",
    "noshift",
    "activity",
    "ready",
};

} // namespace

CWaitBuilder::CWaitBuilder() : CCommandBuilder(CommandKind::Wait, ParameterControl::List) {}

std::span<const char* const> CWaitBuilder::options() {
    return kOptions;
}

void CWaitBuilder::layout(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton});
    CCommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kPrompt;
    // Refilling keeps the text: the option typed or loaded stays.
    area[ControlId::ParameterList].setEntries(
        std::vector<std::string>(std::begin(kOptions), std::end(kOptions)));
}

void CWaitBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    splitMoreCommands(area, record.commandText);
    CommandLineParts parts = splitCommandLine(record.commandText, area.separator());
    area[ControlId::CommandField].text = std::move(parts.program);
    area[ControlId::ParameterList].text = std::move(parts.parameters);
    // Runs after the text is set, which works only because refilling the list keeps its text.
    layout(area);
}

void CWaitBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    std::string command = cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength);
    const std::string option = takeWordsAfterName(
        area, command, cutText(area[ControlId::ParameterList].text, kMaxCommandTextLength));
    record.commandText = composeCommandLine(command, appendMoreCommands(area, option));
}

int CWaitBuilder::helpTopic() const {
    return catalogueHelpTopic();
}

} // namespace tarn
