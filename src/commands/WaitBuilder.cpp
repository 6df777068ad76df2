#include "commands/WaitBuilder.h"

#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"

namespace tarn {

namespace {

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

WaitBuilder::WaitBuilder() : CommandBuilder(CommandKind::Wait, ParameterControl::List) {}

std::span<const char* const> WaitBuilder::options() {
    return kOptions;
}

void WaitBuilder::layout(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterList, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton});
    CommandBuilder::layout(area);
    area[ControlId::ParameterLabel].caption = kPrompt;
    // Refilling keeps the text: the option typed or loaded stays.
    area[ControlId::ParameterList].setEntries(
        std::vector<std::string>(std::begin(kOptions), std::end(kOptions)));
}

void WaitBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    splitMoreCommands(area, record.commandText);
    CommandLineParts parts = splitCommandLine(record.commandText, area.separator());
    area[ControlId::CommandField].text = std::move(parts.program);
    area[ControlId::ParameterList].text = std::move(parts.parameters);
    layout(area);
}

void WaitBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    std::string command = cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength);
    const std::string option = takeWordsAfterName(
        area, command, cutText(area[ControlId::ParameterList].text, kMaxCommandTextLength));
    record.commandText = composeCommandLine(command, appendMoreCommands(area, option));
}

int WaitBuilder::helpTopic() const {
    return catalogueHelpTopic();
}

} // namespace tarn
