#include "commands/BuilderSelection.h"

#include "commands/BarBuilder.h"
#include "commands/ClipBuilder.h"
#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/ConfigureBuilder.h"
#include "commands/DesktopBuilder.h"
#include "commands/ExecBuilder.h"
#include "commands/FileBuilder.h"
#include "commands/FormatBuilder.h"
#include "commands/MenuBuilder.h"
#include "commands/ProgramBuilder.h"
#include "commands/ScreenSaverBuilder.h"
#include "commands/ScriptBuilder.h"
#include "commands/SendBuilder.h"
#include "commands/ShutdownBuilder.h"
#include "commands/TimerBuilder.h"
#include "commands/TrayIconBuilder.h"
#include "commands/VDeskBuilder.h"
#include "commands/WaitBuilder.h"
#include "commands/WallpaperBuilder.h"
#include "commands/WindowBuilder.h"
#include "shared/Tokens.h"

namespace tarn {

namespace {

constexpr const char* kHelpSuffix = " Help";
constexpr const char* kProgramHelpName = "Command";

// The cursor is local, so each call starts at the beginning and the rest of the text is ignored.
std::string firstToken(std::string_view text) {
    std::size_t cursor = 0;
    return nextToken(text, cursor);
}

} // namespace

std::unique_ptr<CommandBuilder> createBuilder(CommandKind kind) {
    switch (kind) {
    case CommandKind::Program:
        return std::make_unique<ProgramBuilder>();
    case CommandKind::Window:
        return std::make_unique<WindowBuilder>();
    case CommandKind::Wait:
        return std::make_unique<WaitBuilder>();
    case CommandKind::VDesk:
        return std::make_unique<VDeskBuilder>();
    case CommandKind::Bar:
        return std::make_unique<BarBuilder>();
    case CommandKind::Menu:
        return std::make_unique<MenuBuilder>();
    case CommandKind::Format:
        return std::make_unique<FormatBuilder>();
    case CommandKind::Script:
        return std::make_unique<ScriptBuilder>();
    case CommandKind::Timer:
        return std::make_unique<TimerBuilder>();
    case CommandKind::Clip:
        return std::make_unique<ClipBuilder>();
    case CommandKind::File:
        return std::make_unique<FileBuilder>();
    case CommandKind::Exec:
        return std::make_unique<ExecBuilder>();
    case CommandKind::Configure:
        return std::make_unique<ConfigureBuilder>();
    case CommandKind::Desktop:
        return std::make_unique<DesktopBuilder>();
    case CommandKind::Wallpaper:
        return std::make_unique<WallpaperBuilder>();
    case CommandKind::ScreenSaver:
        return std::make_unique<ScreenSaverBuilder>();
    case CommandKind::Shutdown:
        return std::make_unique<ShutdownBuilder>();
    case CommandKind::TrayIcon:
        return std::make_unique<TrayIconBuilder>();
    case CommandKind::Send:
        return std::make_unique<SendBuilder>();
    }
    return std::make_unique<ProgramBuilder>();
}

std::unique_ptr<CommandBuilder> selectBuilder(CommandEntryArea& area, std::string_view text,
                                              std::unique_ptr<CommandBuilder> current) {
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
    std::unique_ptr<CommandBuilder> builder = createBuilder(kind);
    builder->layout(area);
    help.caption =
        (kind == CommandKind::Program ? std::string(kProgramHelpName) : firstToken(text)) +
        kHelpSuffix;
    return builder;
}

} // namespace tarn
