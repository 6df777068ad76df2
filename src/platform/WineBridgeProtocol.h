#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

// The lines that the Linux editor and tarnwick-bridge.exe (under wine, in the utility's prefix)
// exchange over the bridge's standard input and output. One request a line, each answered by
// exactly one reply line ("= ..."); event lines ("! ...") may come in between. Numbers are
// decimal, texts hexadecimal bytes (so that blanks and line ends cannot break a line), window
// handles the bridge's own (HWND values).
//
//   find CLASS TITLE|-      = HANDLE (0: none)
//   list                    = HANDLE:CLASS:TITLE:VISIBLE ...    (the utility's windows)
//   send HANDLE MSG W L     = RESULT | = -
//   post HANDLE MSG W L     = 1 | = 0
//   rect HANDLE             = LEFT TOP RIGHT BOTTOM | = -
//   describe HANDLE         = CLASS TITLE VISIBLE LEFT TOP RIGHT BOTTOM | = -
//   module HANDLE           = TEXT (may be empty)
//   hotkeys 0|1             = 1       (the library's DisableHotKeys)
//   tray 0|1                = 1       (TrayMonitor with the bridge's window, or (0, 0))
//   traywindow              = HANDLE  (GetTrayMonitorHwnd)
//   quit                              (or the end of the input)
// The bridge starts with the line "ready"; "! 1426 W L" relays the library's message.
namespace tarn::wine {

inline constexpr const char* kReady = "ready";
inline constexpr const char* kQuit = "quit";
inline constexpr const char* kBridgeWindowClass = "TarnwickBridge";
// No line is longer: a window's class and title are at most 256 bytes each, doubled in hex.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

struct Request {
    enum class Kind {
        Invalid,
        Find,
        List,
        Send,
        Post,
        Rect,
        Describe,
        Module,
        HotKeys,
        Tray,
        TrayWindow,
        Quit
    };
    Kind kind = Kind::Invalid;
    std::string text;                 // Find: the class
    std::optional<std::string> title; // Find
    WindowHandle window = kNoWindow;
    std::uint32_t message = 0;
    std::int64_t wParam = 0; // HotKeys, Tray: the flag
    std::int64_t lParam = 0;
};

std::string hex(std::string_view bytes);
std::optional<std::string> unhex(std::string_view text);

std::string findRequest(const std::string& windowClass, const std::optional<std::string>& title);
std::string windowRequest(const char* verb, WindowHandle window);
std::string messageRequest(const char* verb, WindowHandle window, std::uint32_t message,
                           std::int64_t wParam, std::int64_t lParam);
std::string flagRequest(const char* verb, bool flag);
Request parseRequest(std::string_view line);

std::string replyNone();
std::string replyNumber(std::int64_t value);
std::string replyHandle(WindowHandle value);
std::string replyText(const std::string& text);
std::string replyRect(const Rect& rect);
std::string replyWindows(const std::vector<WindowInfo>& windows);
std::string replyDescription(const DesktopWindow& window);

bool isReply(std::string_view line);
// The reply's words after "="; nothing for "= -".
std::optional<std::vector<std::string>> replyWords(std::string_view line);
std::optional<std::int64_t> number(std::string_view word);
std::optional<std::vector<WindowInfo>> parseWindows(const std::vector<std::string>& words);
// A described window; its handle is left to the caller.
std::optional<DesktopWindow> parseDescription(const std::vector<std::string>& words);

struct Event {
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
};
std::string eventLine(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
std::optional<Event> parseEvent(std::string_view line);

} // namespace tarn::wine
