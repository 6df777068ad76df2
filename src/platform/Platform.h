#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

// Opaque handle of a top-level window, as the window system gives it; 0 is no window.
using WindowHandle = std::uint64_t;
inline constexpr WindowHandle kNoWindow = 0;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct ScreenMetrics {
    int screenWidth = 1024; // primary screen, pixels
    int screenHeight = 768;
    int iconWidth = 32; // system icon width, used for bar widths and heights alike
    bool operator==(const ScreenMetrics&) const = default;
};

struct WindowInfo {
    WindowHandle handle = kNoWindow;
    std::string windowClass;
    std::string title;
    bool visible = true;
};

struct MouseButtons {
    bool left = false;
    bool middle = false;
    bool right = false;
};

// Everything the editor asks of the window system and of the running utility: finding its
// windows, sending them messages, its library calls. One backend per system plus a test double.
class Platform {
public:
    virtual ~Platform() = default;

    // --- Windows -----------------------------------------------------------------------
    // All top-level windows taking part, in the system's order.
    virtual std::vector<WindowInfo> topLevelWindows() = 0;
    // First window of the class, and of the title when one is given; kNoWindow if none.
    virtual WindowHandle findWindow(const std::string& windowClass,
                                    const std::optional<std::string>& title) = 0;
    // Brings the window's last active pop-up (or the window) to the foreground.
    virtual bool bringToFront(WindowHandle window) = 0;
    // Sends a message and waits until it was handled; nullopt when the window is gone,
    // refused or did not answer in time. Senders never learn more than that.
    virtual std::optional<std::int64_t> sendMessage(WindowHandle window, std::uint32_t message,
                                                    std::int64_t wParam, std::int64_t lParam) = 0;
    // Posts a message without waiting; false when it could not be delivered.
    virtual bool postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                             std::int64_t lParam) = 0;
    virtual std::optional<Rect> windowRect(WindowHandle window) = 0;
    virtual ScreenMetrics screenMetrics() = 0;

    // --- Windows of this process -------------------------------------------------------
    // Messages that arrive for a window of ours; the result is the reply to the sender.
    using MessageHandler = std::function<std::int64_t(std::uint32_t message, std::int64_t wParam,
                                                      std::int64_t lParam)>;
    // Makes a window of ours findable by other processes; kNoWindow on failure.
    virtual WindowHandle registerWindow(const std::string& windowClass, const std::string& title,
                                        const Rect& rect, MessageHandler handler) = 0;
    virtual void updateWindow(WindowHandle window, const std::string& title, const Rect& rect) = 0;
    virtual void unregisterWindow(WindowHandle window) = 0;
    // Hands the messages waiting for our windows to their handlers, waiting at most timeoutMs
    // for the first one. Called from the user-interface thread only.
    virtual void processIncoming(int timeoutMs) = 0;

    // --- Input -------------------------------------------------------------------------
    // Mouse buttons held down at this moment.
    virtual MouseButtons mouseButtons() = 0;

    // --- The running utility's library ---------------------------------------------------
    virtual void disableHotKeys(bool disable) = 0;
    // Program file of the process that owns the window, or empty.
    virtual std::string moduleFileNameOfWindow(WindowHandle window) = 0;
    // Watch for the user's next click on a tray icon and report it to `notify` with message
    // 1426; (kNoWindow, kNoWindow) stops watching.
    virtual void trayMonitor(WindowHandle notify, WindowHandle owner) = 0;
    // Owner of the tray icon last detected, or kNoWindow.
    virtual WindowHandle trayMonitorWindow() = 0;

    // --- Process -------------------------------------------------------------------------
    // Full path of the running program.
    virtual std::string programPath() = 0;
};

// Messages exchanged with the running utility.
namespace msg {
inline constexpr std::uint32_t kReload = 1420;
inline constexpr std::uint32_t kShowAllBars = 1432;
inline constexpr std::uint32_t kSaveDesktopIcons = 1391;
inline constexpr std::uint32_t kRestoreDesktopIcons = 1392;
inline constexpr std::uint32_t kTrayIconCaptured = 1426;
inline constexpr std::uint32_t kCopyCommand = 1350;
inline constexpr std::uint32_t kPasteCommand = 1351;
// Asks a window to come to the foreground (what the window system does for bringToFront).
inline constexpr std::uint32_t kActivate = 0x0006;
} // namespace msg

inline constexpr const char* kMainWindowClass = "TarnwickMain";
inline constexpr const char* kToolbarWindowClass = "TarnwickToolbar";

} // namespace tarn
