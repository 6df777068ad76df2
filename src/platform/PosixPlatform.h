#pragma once

#include "platform/DesktopLibrary.h"
#include "platform/DesktopWindowSource.h"
#include "platform/Platform.h"
#include "platform/PosixFiles.h"
#include "platform/PosixMedia.h"
#include "platform/WineBridge.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarn {

struct PosixPlatformOptions {
    // Default: from the environment (see WindowRegistry::folderFromEnvironment).
    std::optional<std::string> runtimeFolder;
    // How long a sent message may take; default TARNWICK_SEND_TIMEOUT_MS, else 30000.
    std::optional<int> sendTimeoutMs;
    // The only user id a peer may run as, in either direction; default our effective uid.
    std::optional<std::uint32_t> peerUid;
    // Where the special folders, programs and removable drives are looked for.
    PosixFilesOptions files;
    // Where the media settings are kept and which helper programs change the desktop's.
    PosixMediaOptions media;
    // The bridge to a utility running under wine; default: from the environment
    // (WineBridge::fromEnvironment) unless wineFromEnvironment is false.
    std::optional<WineBridgeSettings> wine;
    bool wineFromEnvironment = true;
};

// The window link between processes of one user on a POSIX system. Every window taking part is
// an entry file plus a Unix-domain socket in the user's runtime folder; its process answers on
// that socket from processIncoming(). A peer of another user is never talked to.
//
// With a wine prefix set (WineBridge), the utility's windows that the link does not have are
// looked for in that prefix through tarnwick-bridge.exe, and the library calls go there when no
// utility takes part in the link; their handles carry a bit of their own.
//
// Single-threaded, like the window system it stands in for: every call, handlers included,
// runs on the thread that calls processIncoming(). While a sent message waits for its reply,
// messages sent to our own windows are still handled (posted ones wait), so two processes that
// send to each other do not lock up.
class PosixPlatform final : public Platform {
public:
    PosixPlatform();
    explicit PosixPlatform(PosixPlatformOptions options);
    ~PosixPlatform() override;
    PosixPlatform(const PosixPlatform&) = delete;
    PosixPlatform& operator=(const PosixPlatform&) = delete;

    // False when the runtime folder was refused; the backend then acts as if no window existed.
    bool runtimeFolderUsable() const;
    const std::string& runtimeFolder() const;
    // Why the runtime folder was refused; empty when it is usable.
    const std::string& runtimeFolderProblem() const;
    int sendTimeoutMs() const;

    // The user-interface layer sets these from the real screen and pointer.
    void setScreenMetrics(const ScreenMetrics& metrics);
    void setMouseButtonsProvider(std::function<MouseButtons()> provider);
    // Where the desktop's own windows come from; without a source the desktop lists none.
    void setDesktopWindowSource(std::unique_ptr<DesktopWindowSource> source);
    // What reads desktop entries and names the user's folders; without one no desktop entry is
    // read and the user's folders are "~/Desktop" and "~".
    void setDesktopLibrary(std::unique_ptr<DesktopLibrary> library);
    // Told once when the bridge to a utility under wine fails; the editor then goes on without
    // that link.
    void setWineTroubleHandler(std::function<void(const LinkProblem&)> handler);
    // True while a bridge to a utility under wine is set up (and has not failed).
    bool usesWineBridge() const;

    // Every live window: each other process's window is asked whether it lives.
    std::vector<WindowInfo> topLevelWindows() override;
    // One reading of the folder; only the windows that match are asked whether they live,
    // oldest first, until one does.
    WindowHandle findWindow(const std::string& windowClass,
                            const std::optional<std::string>& title) override;
    // Sends msg::kActivate, waiting at most kBringToFrontTimeoutMs (or the send time-out when
    // that is shorter); true when the window handled it.
    bool bringToFront(WindowHandle window) override;
    static constexpr int kBringToFrontTimeoutMs = 2000;
    std::optional<std::int64_t> sendMessage(WindowHandle window, std::uint32_t message,
                                            std::int64_t wParam, std::int64_t lParam) override;
    bool postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                     std::int64_t lParam) override;
    std::optional<Rect> windowRect(WindowHandle window) override;
    // One reading of the folder; only the windows of that process and class are asked whether
    // they live.
    std::vector<DesktopWindow> windowsOfSameProcess(WindowHandle window,
                                                    const std::string& windowClass) override;
    ScreenMetrics screenMetrics() override;
    // Called about every 15 ms while a send waits; also while connecting to a full listener.
    void setReplyWait(ReplyWait wait) override;
    // The runtime folder and what is wrong with it, when it was refused.
    std::optional<LinkProblem> linkProblem() override;

    WindowHandle registerWindow(const std::string& windowClass, const std::string& title,
                                const Rect& rect, MessageHandler handler) override;
    void updateWindow(WindowHandle window, const std::string& title, const Rect& rect) override;
    void unregisterWindow(WindowHandle window) override;
    // A negative timeoutMs waits until a message arrives.
    void processIncoming(int timeoutMs) override;
    // Readable while a connection waits on one of our windows, a request is arriving or a
    // posted message is queued (an epoll set on Linux); -1 when the runtime folder was refused.
    int incomingDescriptor() override;

    MouseButtons mouseButtons() override;

    // The library calls travel as messages to the utility's main window (findUtilityWindow
    // with the title set here; platform/LibraryMessages.h). Hot keys go on again in the
    // utility they were turned off in, while it runs.
    void setUtilityTitle(const std::string& mainWindowTitle) override;
    void disableHotKeys(bool disable) override;
    std::string moduleFileNameOfWindow(WindowHandle window) override;
    void trayMonitor(WindowHandle notify, WindowHandle owner) override;
    WindowHandle trayMonitorWindow() override;

    // The desktop's windows come from the source, with handles of their own kind, so that
    // they never meet the handles of the link; the link's windows are described from their
    // entries (always top-level).
    std::vector<DesktopWindow> desktopWindows() override;
    WindowHandle desktopWindowOfNativeId(std::uint64_t nativeId) override;
    std::optional<DesktopWindow> describeWindow(WindowHandle window) override;
    WindowHandle topLevelWindowOf(WindowHandle window) override;
    std::string programOfWindow(WindowHandle window) override;

    std::string programPath() override;
    std::string userSettingsFolder() override;

    // Files, folders and icons: see PosixFiles.
    char pathSeparator() override { return '/'; }
    // Names on the POSIX desktops are UTF-8 whatever the locale says.
    FileNameEncoding fileNameEncoding() override { return FileNameEncoding::Utf8; }
    std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder) override;
    FileKind fileKind(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) override;
    std::int64_t currentTime() override;
    CalendarTime localTime() override;
    std::vector<std::string> specialFolders(SpecialFolder which) override;
    // A regular file of at most kMaxDesktopEntryBytes, read by the desktop library.
    std::optional<DesktopEntry> readDesktopEntry(const std::string& path) override;
    bool startMenuHoldsDesktopEntries() override { return true; }
    static constexpr std::size_t kMaxDesktopEntryBytes = 1024 * 1024;
    bool onRemovableDrive(const std::string& path) override;
    std::string expandHomeFolder(const std::string& path) override;
    std::optional<std::string> resolveBareName(const std::string& name) override;
    int iconCount(const std::string& path) override;
    std::optional<ShellIcon> shellIcon(const std::string& path, bool small) override;
    std::optional<std::string> programForDocument(const std::string& path) override;

    // --- Media: see PosixMedia ---
    // The user-interface layer reads the pictures and plays the sounds.
    void setMediaToolkit(MediaToolkit* toolkit);
    const std::string& mediaStorePath() const;
    std::optional<std::string> readMediaValue(MediaValues where, const std::string& key,
                                              const std::string& name) override;
    bool writeMediaValue(MediaValues where, const std::string& key, const std::string& name,
                         const std::string& value) override;
    bool setDesktopWallpaper(const std::string& file, WallpaperFlags flags) override;
    JpegConversion convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) override;
    std::string jpegConverterName() override;
    bool isRegularFile(const std::string& path) override;
    std::optional<std::string> shortPathName(const std::string& path) override;
    bool startScreenSaver() override;
    bool playSound(const std::string& file) override;
    void beep() override;
    // --- End of media ---

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    PosixMedia m_media;
};

} // namespace tarn
