#pragma once

namespace tarn {

// Which built-in a command text starts, from its first word. The numbers are the utility's own;
// 12, 13 and 15 are not used.
enum class CommandKind : int {
    Program = 0, // a program, document or folder, or a star name that is not a built-in
    File = 1,
    Window = 2,
    Shutdown = 3,
    ScreenSaver = 4,
    Wallpaper = 5,
    Bar = 6,
    Clip = 7,
    Exec = 8,
    Desktop = 9,
    Configure = 10,
    Format = 11,
    Script = 14,
    Timer = 16,
    TrayIcon = 17,
    VDesk = 18,
    Menu = 19,
    Send = 20, // *Keys, *Message and *Mouse share one builder
    Wait = 21,
};

} // namespace tarn
