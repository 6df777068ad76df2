#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

// A Platform for tests: a scripted list of windows, and a record of everything asked of it.
// Nothing is hidden: tests set and read the public members directly.
class FakePlatform : public Platform {
public:
    struct Window {
        WindowHandle handle = kNoWindow; // kNoWindow: addWindow picks the next free handle
        std::string windowClass;
        std::string title;
        Rect rect;
        bool visible = true;
        // What a message sent to this window returns; nullopt: it never answers.
        std::optional<std::int64_t> reply = 0;
        std::string moduleFileName; // program file of the owning process
    };

    struct Message {
        WindowHandle window = kNoWindow;
        std::uint32_t message = 0;
        std::int64_t wParam = 0;
        std::int64_t lParam = 0;
        bool operator==(const Message&) const = default;
    };

    // A call into the running utility's library, by its exported name: "DisableHotKeys",
    // "TrayMonitor", "GetTrayMonitorHwnd", "GetAModuleFileName", with its arguments.
    struct LibraryCall {
        std::string name;
        std::int64_t first = 0;
        std::int64_t second = 0;
        bool operator==(const LibraryCall&) const = default;
    };

    // --- Scripted state ---
    std::vector<Window> windows; // in the system's order
    ScreenMetrics metrics;
    MouseButtons buttons;
    std::string program = "/opt/tarnwick/tarnconf";
    WindowHandle trayMonitorResult = kNoWindow;

    // --- Recorded calls ---
    std::vector<Message> sent;      // every sendMessage, also to missing windows
    std::vector<Message> posted;    // every postMessage, also to missing windows
    std::vector<Message> delivered; // every message handed to a window of ours
    std::vector<WindowHandle> broughtToFront;
    std::vector<LibraryCall> libraryCalls;
    int mouseButtonReads = 0;

    // Adds a window of another process; returns its handle.
    WindowHandle addWindow(Window window);
    WindowHandle addWindow(const std::string& windowClass, const std::string& title,
                           const Rect& rect = {});
    Window* window(WindowHandle handle);
    // Hands a message to a window of ours as if another process had sent it; nullopt when the
    // window is not ours.
    std::optional<std::int64_t> deliver(WindowHandle window, std::uint32_t message,
                                        std::int64_t wParam, std::int64_t lParam);
    bool isOurs(WindowHandle window) const { return m_handlers.count(window) != 0; }

    std::vector<WindowInfo> topLevelWindows() override;
    WindowHandle findWindow(const std::string& windowClass,
                            const std::optional<std::string>& title) override;
    bool bringToFront(WindowHandle window) override;
    std::optional<std::int64_t> sendMessage(WindowHandle window, std::uint32_t message,
                                            std::int64_t wParam, std::int64_t lParam) override;
    bool postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                     std::int64_t lParam) override;
    std::optional<Rect> windowRect(WindowHandle window) override;
    ScreenMetrics screenMetrics() override { return metrics; }

    WindowHandle registerWindow(const std::string& windowClass, const std::string& title,
                                const Rect& rect, MessageHandler handler) override;
    void updateWindow(WindowHandle window, const std::string& title, const Rect& rect) override;
    void unregisterWindow(WindowHandle window) override;
    // Delivers the messages posted to windows of ours; never waits.
    void processIncoming(int timeoutMs) override;

    MouseButtons mouseButtons() override;

    void disableHotKeys(bool disable) override;
    std::string moduleFileNameOfWindow(WindowHandle window) override;
    void trayMonitor(WindowHandle notify, WindowHandle owner) override;
    WindowHandle trayMonitorWindow() override;

    std::string programPath() override { return program; }

private:
    std::map<WindowHandle, MessageHandler> m_handlers;
    std::vector<Message> m_queue; // posted to windows of ours, not yet delivered
    WindowHandle m_nextHandle = 0x1000;
};

} // namespace tarn
