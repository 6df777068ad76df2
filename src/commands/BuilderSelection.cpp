#include "commands/BuilderSelection.h"

#include "commands/CGenericBuilder.h"
#include "commands/CProgramBuilder.h"
#include "commands/CVDeskBuilder.h"
#include "commands/CWaitBuilder.h"
#include "commands/CWindowBuilder.h"
#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "shared/Tokens.h"

namespace tarn {

namespace {

constexpr const char* kHelpSuffix = " Help";
constexpr const char* kProgramHelpName = "Command";

std::string firstToken(std::string_view text) {
    std::size_t cursor = 0;
    return nextToken(text, cursor);
}

} // namespace

std::unique_ptr<CCommandBuilder> createBuilder(CommandKind kind) {
    switch (kind) {
    case CommandKind::Program:
        return std::make_unique<CProgramBuilder>();
    case CommandKind::Window:
        return std::make_unique<CWindowBuilder>();
    case CommandKind::Wait:
        return std::make_unique<CWaitBuilder>();
    case CommandKind::VDesk:
        return std::make_unique<CVDeskBuilder>();
    case CommandKind::File:
    case CommandKind::Shutdown:
    case CommandKind::ScreenSaver:
    case CommandKind::Wallpaper:
    case CommandKind::Bar:
    case CommandKind::Clip:
    case CommandKind::Exec:
    case CommandKind::Desktop:
    case CommandKind::Configure:
    case CommandKind::Format:
    case CommandKind::Script:
    case CommandKind::Timer:
    case CommandKind::TrayIcon:
    case CommandKind::Menu:
    case CommandKind::Send:
        return std::make_unique<CGenericBuilder>(kind);
    }
    return std::make_unique<CProgramBuilder>();
}

std::unique_ptr<CCommandBuilder> selectBuilder(CommandEntryArea& area, std::string_view text,
                                               std::unique_ptr<CCommandBuilder> current) {
    const CommandKind kind = lookupCommandKind(text);
    EntryControl& help = area[ControlId::HelpButton];
    if (current && current->kind() == kind) {
        if (kind == CommandKind::Send) {
            help.caption = firstToken(text) + kHelpSuffix;
            current->layout(area);
        }
        return current;
    }
    current.reset();
    std::unique_ptr<CCommandBuilder> builder = createBuilder(kind);
    builder->layout(area);
    help.caption =
        (kind == CommandKind::Program ? std::string(kProgramHelpName) : firstToken(text)) +
        kHelpSuffix;
    return builder;
}

} // namespace tarn
