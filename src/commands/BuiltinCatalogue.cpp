#include "commands/BuiltinCatalogue.h"

#include "commands/CommandSyntax.h"

namespace tarn {

namespace {

using K = CommandKind;
using P = ParameterControl;

constexpr BuiltinCommand kCatalogue[] = {
    {"*Bar", K::Bar, "BarBuilder", 10001, P::List,
     "Show bar, close bar, move bar to mouse, uses keys on bar."},
    {"*Clip", K::Clip, "ClipBuilder", 10006, P::Field,
     "Clipboard history, clipbard file and text/copy paste."},
    {"*Configure", K::Configure, "ConfigureBuilder", 10005, P::None,
     "Activiate configuration dialog or add reminder dialog."},
    {"*Desktop", K::Desktop, "DesktopBuilder", 10007, P::Field,
     "Desktop icons, taskbar, resolution"},
    {"*Exec", K::Exec, "ExecBuilder", 10008, P::Field,
     "Command line, browse and run, mute, alarms suspend."},
    {"*File", K::File, "FileBuilder", 10002, P::Field, "Delete, copy, rename, randomize files."},
    {"*Format", K::Format, "FormatBuilder", 10009, P::Field,
     "Submenus, context-sensitive menus and bars, menu format."},
    {"*Keys", K::Send, "SendBuilder", 10010, P::Field, "Send keys to window."},
    {"*Menu", K::Menu, "MenuBuilder", 10011, P::List,
     "Show menu from command list or files in a folder."},
    {"*Message", K::Send, "SendBuilder", 10021, P::Field, "Show a message"},
    {"*Mouse", K::Send, "SendBuilder", 10020, P::Field,
     "Send mouse movements and buttons presses to a window"},
    {"*ScreenSaver", K::ScreenSaver, "ScreenSaverBuilder", 10012, P::Field,
     "Enable, disable, start, stop the screen saver"},
    {"*Script", K::Script, "ScriptBuilder", 10013, P::List,
     "Run and program scripts using command lists"},
    {"*Shutdown", K::Shutdown, "ShutdownBuilder", 10003, P::None, "Shutdown windows or Tarnwick."},
    {"*Timer", K::Timer, "TimerBuilder", 10014, P::Field, "Start, stop, clear, set timers"},
    {"*TrayIcon", K::TrayIcon, "TrayIconBuilder", 10015, P::List,
     "Access tray icons of other programs."},
    {"*VDesk", K::VDesk, "VDeskBuilder", 10016, P::List,
     "Create, switch-to, and re-arrange virtual desktops."},
    {"*Wallpaper", K::Wallpaper, "WallpaperBuilder", 10004, P::Field, "change wallpaper."},
    {"*Wait", K::Wait, "WaitBuilder", 10018, P::List, "Wait for specified time or event."},
    {"*Window", K::Window, "WindowBuilder", 10017, P::List,
     "Close, min, max, traymin, rollup, position, hide, etc any window."},
};

} // namespace

// The span takes its length from the array, so an added row is included without a count to update.
std::span<const BuiltinCommand> builtinCatalogue() {
    return kCatalogue;
}

const BuiltinCommand* findBuiltin(std::string_view name) {
    for (const BuiltinCommand& builtin : kCatalogue) {
        if (sameKeyword(name, builtin.name)) {
            return &builtin;
        }
    }
    return nullptr;
}

const BuiltinCommand* firstBuiltinOfKind(CommandKind kind) {
    for (const BuiltinCommand& builtin : kCatalogue) {
        // Row order decides for a shared kind: Send gives the *Keys row, because it stands above
        // *Message and *Mouse.
        if (builtin.kind == kind) {
            return &builtin;
        }
    }
    // Reached for CommandKind::Program, which has no row, so callers must check for null.
    return nullptr;
}

} // namespace tarn
