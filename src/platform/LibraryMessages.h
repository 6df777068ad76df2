#pragma once

#include <cstdint>

// Where the running utility's library is not a library the editor can load, its calls travel as
// messages to the utility's main window (the first of class "TarnwickMain"). The numbers lie in
// the range that window systems leave to applications (0x8000 and up).
namespace tarn::msg {

// Posted. wParam: 1 while keystrokes are being recorded (hot keys off), 0 afterwards.
inline constexpr std::uint32_t kLibraryDisableHotKeys = 0x8101;
// Sent. wParam: the window to notify with message 1426, lParam: its owner; (0, 0) stops.
inline constexpr std::uint32_t kLibraryTrayMonitor = 0x8102;
// Sent. Reply: the owner of the tray icon last detected, or 0.
inline constexpr std::uint32_t kLibraryTrayMonitorWindow = 0x8103;

} // namespace tarn::msg
