#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarn {

struct Win32PlatformOptions {
    // How long a sent message may take; default TARNWICK_SEND_TIMEOUT_MS, else 30000.
    std::optional<int> sendTimeoutMs;
    // The "system.ini" the Media tab's boot section is kept in; default the system's own (the
    // bare name, which the profile functions look for in the Windows folder).
    std::string systemIni = "system.ini";
};

// The Windows backend: the utility's windows through the window manager's own calls, its
// library "tarn.dll" loaded from the folder of the program that owns its main window, the
// registry and "system.ini", the shell's folders, icons and file associations. Texts are in the
// ANSI code page, as the configuration's are.
//
// Single-threaded like the window system: windows registered here belong to the calling thread,
// whose message queue processIncoming() empties.
class Win32Platform final : public Platform {
public:
    Win32Platform();
    explicit Win32Platform(Win32PlatformOptions options);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    int sendTimeoutMs() const;
    static constexpr int kBringToFrontTimeoutMs = 2000;
    // The utility's library, by its file name.
    static constexpr const char* kLibraryName = "tarn.dll";
    // The full path of the utility's library that the calls go to, found from the program of
    // its main window; empty when no main window or no library beside its program is found.
    std::string libraryPath();

    std::vector<WindowInfo> topLevelWindows() override;
    WindowHandle findWindow(const std::string& windowClass,
                            const std::optional<std::string>& title) override;
    bool bringToFront(WindowHandle window) override;
    std::optional<std::int64_t> sendMessage(WindowHandle window, std::uint32_t message,
                                            std::int64_t wParam, std::int64_t lParam) override;
    bool postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                     std::int64_t lParam) override;
    std::optional<Rect> windowRect(WindowHandle window) override;
    std::vector<DesktopWindow> windowsOfSameProcess(WindowHandle window,
                                                    const std::string& windowClass) override;
    void setReplyWait(ReplyWait wait) override;
    void setUtilityTitle(const std::string& mainWindowTitle) override;
    ScreenMetrics screenMetrics() override;
    // The window system is always there.
    std::optional<LinkProblem> linkProblem() override { return std::nullopt; }

    // A hidden top-level window of that class and title. Its handler gets the messages that
    // other processes send (WM_USER and up, WM_COMMAND, WM_CLOSE, the key-down messages); the
    // window system's own go to the default handling.
    WindowHandle registerWindow(const std::string& windowClass, const std::string& title,
                                const Rect& rect, MessageHandler handler) override;
    void updateWindow(WindowHandle window, const std::string& title, const Rect& rect) override;
    void unregisterWindow(WindowHandle window) override;
    void processIncoming(int timeoutMs) override;
    // Messages come through the thread's queue, not a descriptor.
    int incomingDescriptor() override { return -1; }

    MouseButtons mouseButtons() override;

    // The library's functions; nothing happens while no library is found.
    void disableHotKeys(bool disable) override;
    std::string moduleFileNameOfWindow(WindowHandle window) override;
    void trayMonitor(WindowHandle notify, WindowHandle owner) override;
    WindowHandle trayMonitorWindow() override;

    std::vector<DesktopWindow> desktopWindows() override;
    WindowHandle desktopWindowOfNativeId(std::uint64_t nativeId) override;
    std::optional<DesktopWindow> describeWindow(WindowHandle window) override;
    WindowHandle topLevelWindowOf(WindowHandle window) override;
    std::string programOfWindow(WindowHandle window) override;

    std::string programPath() override;

    char pathSeparator() override { return '\\'; }
    FileNameEncoding fileNameEncoding() override { return FileNameEncoding::CodePage; }
    std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder) override;
    FileKind fileKind(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) override;
    std::int64_t currentTime() override;
    CalendarTime localTime() override;
    std::vector<std::string> specialFolders(SpecialFolder which) override;
    // Through the shell's link objects (Win32ShellLink).
    std::optional<ShellShortcut> shellShortcut(const std::string& path, bool mayAsk) override;
    // Drives A: and B: and those the system calls removable; the drive is never opened.
    bool onRemovableDrive(const std::string& path) override;
    std::optional<std::string> resolveBareName(const std::string& name) override;
    int iconCount(const std::string& path) override;
    std::optional<ShellIcon> shellIcon(const std::string& path, bool small) override;
    std::optional<std::string> programForDocument(const std::string& path) override;

    std::optional<std::string> readMediaValue(MediaValues where, const std::string& key,
                                              const std::string& name) override;
    bool writeMediaValue(MediaValues where, const std::string& key, const std::string& name,
                         const std::string& value) override;
    bool setDesktopWallpaper(const std::string& file, WallpaperFlags flags) override;
    // Through "vant32jp.dll" beside the utility's library, when there is one.
    JpegConversion convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) override;
    std::string jpegConverterName() override { return "vant32jp.dll"; }
    bool isRegularFile(const std::string& path) override;
    std::optional<std::string> shortPathName(const std::string& path) override;
    bool startScreenSaver() override;
    bool playSound(const std::string& file) override;
    void beep() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarn
