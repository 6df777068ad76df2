/*
 * Picks the object that edits a command text by the kind lookupCommandKind finds in it. The caller
 * passes its current builder in and gets one back: the same object while the kind holds, otherwise
 * a fresh one that has laid out the shared entry area. When the kind is unchanged and is not Send,
 * neither layout nor caption is touched.
 */
#include "commands/BuilderSelection.h"

#include "commands/CBarBuilder.h"
#include "commands/CClipBuilder.h"
#include "commands/CConfigureBuilder.h"
#include "commands/CDesktopBuilder.h"
#include "commands/CExecBuilder.h"
#include "commands/CFileBuilder.h"
#include "commands/CFormatBuilder.h"
#include "commands/CMenuBuilder.h"
#include "commands/CProgramBuilder.h"
#include "commands/CScreenSaverBuilder.h"
#include "commands/CScriptBuilder.h"
#include "commands/CSendBuilder.h"
#include "commands/CShutdownBuilder.h"
#include "commands/CTimerBuilder.h"
#include "commands/CTrayIconBuilder.h"
#include "commands/CVDeskBuilder.h"
#include "commands/CWaitBuilder.h"
#include "commands/CWallpaperBuilder.h"
#include "commands/CWindowBuilder.h"
#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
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
    case CommandKind::Bar:
        return std::make_unique<CBarBuilder>();
    case CommandKind::Menu:
        return std::make_unique<CMenuBuilder>();
    case CommandKind::Format:
        return std::make_unique<CFormatBuilder>();
    case CommandKind::Script:
        return std::make_unique<CScriptBuilder>();
    case CommandKind::Timer:
        return std::make_unique<CTimerBuilder>();
    case CommandKind::Clip:
        return std::make_unique<CClipBuilder>();
    case CommandKind::File:
        return std::make_unique<CFileBuilder>();
    case CommandKind::Exec:
        return std::make_unique<CExecBuilder>();
    case CommandKind::Configure:
        return std::make_unique<CConfigureBuilder>();
    case CommandKind::Desktop:
        return std::make_unique<CDesktopBuilder>();
    case CommandKind::Wallpaper:
        return std::make_unique<CWallpaperBuilder>();
    case CommandKind::ScreenSaver:
        return std::make_unique<CScreenSaverBuilder>();
    case CommandKind::Shutdown:
        return std::make_unique<CShutdownBuilder>();
    case CommandKind::TrayIcon:
        return std::make_unique<CTrayIconBuilder>();
    case CommandKind::Send:
        return std::make_unique<CSendBuilder>();
    }
    // Reached only by a value outside the cases above, such as a number cast to CommandKind; it
    // gets the program builder rather than a null pointer, which selectBuilder would dereference.
    return std::make_unique<CProgramBuilder>();
}

std::unique_ptr<CCommandBuilder> selectBuilder(CommandEntryArea& area, std::string_view text,
                                               std::unique_ptr<CCommandBuilder> current) {
    const CommandKind kind = lookupCommandKind(text);
    EntryControl& help = area[ControlId::HelpButton];
    // A null current falls through to creation, so a caller may start without a builder.
    if (current && current->kind() == kind) {
        if (kind == CommandKind::Send) {
            // Send covers *Keys, *Message and *Mouse, so the name can change while the kind does
            // not: going from *Keys to *Mouse turns "*Keys Help" into "*Mouse Help".
            help.caption = firstToken(text) + kHelpSuffix;
            current->layout(area);
        }
        return current;
    }
    // Destroys the old builder before the next one is made and lays out the area, so the two never
    // exist together.
    current.reset();
    std::unique_ptr<CCommandBuilder> builder = createBuilder(kind);
    builder->layout(area);
    // Program text has no built-in keyword to show, hence the fixed word: it gives "Command Help",
    // while "*Wait 5" gives "*Wait Help".
    help.caption =
        (kind == CommandKind::Program ? std::string(kProgramHelpName) : firstToken(text)) +
        kHelpSuffix;
    return builder;
}

} // namespace tarn
