#pragma once

#include "platform/DesktopLibrary.h"
#include "platform/Platform.h"
#ifndef _WIN32
#include "platform/WakePipe.h"
#endif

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
        // A child window: the window that holds it (kNoWindow for a top-level one).
        WindowHandle parent = kNoWindow;
        // The owning process; windows of process 0 each stand alone.
        std::int64_t process = 0;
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
    // The desktop's windows, topmost first; child windows too (they have a parent).
    std::vector<Window> desktop;
    // What desktopWindowOfNativeId answers for the toolkit's ids of our windows.
    std::map<std::uint64_t, WindowHandle> nativeIds;
    ScreenMetrics metrics;
    MouseButtons buttons;
    std::string program = "/opt/tarnwick/tarnconf";
    // The user's settings folder; empty: the system has none.
    std::string settingsFolder;
    WindowHandle trayMonitorResult = kNoWindow;
    std::optional<LinkProblem> linkProblemResult; // what linkProblem() answers
    std::string utilityTitle;                     // what setUtilityTitle was given
    ReplyWait replyWait;                          // what setReplyWait was given
    int windowLooks = 0; // calls that look through the windows (find, list, by process)

    // --- Recorded calls ---
    std::vector<Message> sent;      // every sendMessage, also to missing windows
    std::vector<Message> posted;    // every postMessage, also to missing windows
    std::vector<Message> delivered; // every message handed to a window of ours
    std::vector<WindowHandle> broughtToFront;
    std::vector<LibraryCall> libraryCalls;
    int mouseButtonReads = 0;
    int processIncomingCalls = 0;

    // --- Scripted files and folders ---
    // Paths are compared as given, except that a trailing separator of a folder is ignored.
    char separator = '/';
    FileNameEncoding fileNames = FileNameEncoding::Utf8;
    std::map<std::string, std::vector<FolderEntry>> folderListings; // a folder, in listing order
    std::map<std::string, std::string> fileContents;                // a file
    std::map<std::string, FileKind> fileKinds; // overrides what the two maps above say
    std::int64_t now = 1700000000;
    CalendarTime localNow{2024, 3, 15, 9, 41, 27, 500}; // what localTime() answers
    std::map<SpecialFolder, std::vector<std::string>> specials;
    // Desktop entries by path, as the desktop's library would read them. A path not listed is
    // read from fileContents by `desktopLibrary` when one is set, else it is no entry.
    std::map<std::string, DesktopEntry> desktopEntries;
    DesktopLibrary* desktopLibrary = nullptr;
    // What startMenuHoldsDesktopEntries answers.
    bool startMenuOfDesktopEntries = false;

    // --- Scripted icons ---
    std::vector<std::string> removablePrefixes; // a path starting with one (any case) is removable
    // Bare names the system finds; a bare name not listed is not found.
    std::map<std::string, std::string> bareNames;
    // The home folders expandHomeFolder knows, by user name ("" for the user running).
    std::map<std::string, std::string> homeFolders;
    std::map<std::string, int> iconCounts;
    std::map<std::string, ShellIcon> shellIcons;
    // Without a scripted answer the shell knows every existing file and folder.
    bool shellKnowsExistingFiles = true;
    std::map<std::string, std::string> documentPrograms;

    // Every path that was looked at on the (scripted) disk, in order, by the name of the call:
    // "listFolder", "fileKind", "readFile", "readDesktopEntry", "resolveBareName", "iconCount",
    // "shellIcon", "programForDocument". onRemovableDrive is decided from the text and is not
    // recorded.
    struct FileQuery {
        std::string call;
        std::string path;
        bool operator==(const FileQuery&) const = default;
    };
    std::vector<FileQuery> fileQueries;
    // True when some recorded query names the path or a path inside it.
    bool touched(const std::string& pathPrefix) const;

    // Adds an entry to the listing of `folder` (creating the listing) and, for a file, its
    // contents; returns the entry's full path.
    std::string addEntry(const std::string& folder, const FolderEntry& entry,
                         const std::string& contents = {});
    // Adds a desktop entry file to the listing of `folder`, which reads as `entry`; returns its
    // full path.
    std::string addDesktopEntry(const std::string& folder, const std::string& name,
                                DesktopEntry entry);

    // Adds a window of another process; returns its handle.
    WindowHandle addWindow(Window window);
    // Adds a window to the desktop's, below those added before; returns its handle.
    WindowHandle addDesktopWindow(Window window);
    WindowHandle addWindow(const std::string& windowClass, const std::string& title,
                           const Rect& rect = {});
    // A window of the link or of the desktop.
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
    std::vector<DesktopWindow> windowsOfSameProcess(WindowHandle window,
                                                    const std::string& windowClass) override;
    ScreenMetrics screenMetrics() override { return metrics; }
    void setReplyWait(ReplyWait wait) override { replyWait = std::move(wait); }
    std::optional<LinkProblem> linkProblem() override { return linkProblemResult; }

    WindowHandle registerWindow(const std::string& windowClass, const std::string& title,
                                const Rect& rect, MessageHandler handler) override;
    void updateWindow(WindowHandle window, const std::string& title, const Rect& rect) override;
    void unregisterWindow(WindowHandle window) override;
    // Delivers the messages posted to windows of ours; never waits.
    void processIncoming(int timeoutMs) override;
    // Readable while a message posted to a window of ours waits.
    int incomingDescriptor() override;

    MouseButtons mouseButtons() override;

    void setUtilityTitle(const std::string& mainWindowTitle) override {
        utilityTitle = mainWindowTitle;
    }
    void disableHotKeys(bool disable) override;
    std::string moduleFileNameOfWindow(WindowHandle window) override;
    void trayMonitor(WindowHandle notify, WindowHandle owner) override;
    WindowHandle trayMonitorWindow() override;

    std::vector<DesktopWindow> desktopWindows() override;
    WindowHandle desktopWindowOfNativeId(std::uint64_t nativeId) override;
    std::optional<DesktopWindow> describeWindow(WindowHandle window) override;
    WindowHandle topLevelWindowOf(WindowHandle window) override;
    std::string programOfWindow(WindowHandle window) override;

    std::string programPath() override { return program; }
    std::string userSettingsFolder() override { return settingsFolder; }

    char pathSeparator() override { return separator; }
    FileNameEncoding fileNameEncoding() override { return fileNames; }
    std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder) override;
    FileKind fileKind(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) override;
    std::int64_t currentTime() override { return now; }
    CalendarTime localTime() override { return localNow; }
    std::vector<std::string> specialFolders(SpecialFolder which) override;
    // Recorded as "readDesktopEntry"; a file read through `desktopLibrary` as "readFile" too.
    std::optional<DesktopEntry> readDesktopEntry(const std::string& path) override;
    bool startMenuHoldsDesktopEntries() override { return startMenuOfDesktopEntries; }

    bool onRemovableDrive(const std::string& path) override;
    std::string expandHomeFolder(const std::string& path) override;
    std::optional<std::string> resolveBareName(const std::string& name) override;
    int iconCount(const std::string& path) override;
    std::optional<ShellIcon> shellIcon(const std::string& path, bool small) override;
    std::optional<std::string> programForDocument(const std::string& path) override;

    // --- Media ---
    // The media values, by where, key and name (compared without regard to ASCII case, as the
    // registry does).
    struct MediaValueKey {
        MediaValues where = MediaValues::UserRegistry;
        std::string key;
        std::string name;
        bool operator==(const MediaValueKey&) const = default;
    };
    std::vector<std::pair<MediaValueKey, std::string>> mediaValues;
    bool mediaWritesFail = false;
    // Each wallpaper set, in order; with updateProfile it also becomes the "Wallpaper" value of
    // "Control Panel\Desktop", as the system keeps it.
    std::vector<std::pair<std::string, WallpaperFlags>> wallpapersSet;
    JpegConversion jpegResult = JpegConversion::Converted;
    std::vector<std::pair<std::string, std::string>> jpegConversions; // JPEG, bitmap
    std::map<std::string, std::string> shortPaths; // an existing file without one: itself
    bool screenSaverStarts = true;
    // The screen saver ("SCRNSAVE.EXE" of the system's place for it) at each start.
    std::vector<std::string> screenSaverStartedWith;
    bool isWin9x = false; // where screenSaverStartedWith looks
    std::vector<std::string> playedSounds;
    int beeps = 0;
    // Sets a value without recording it as written.
    void putMediaValue(MediaValues where, const std::string& key, const std::string& name,
                       const std::string& value);
    std::optional<std::string> mediaValue(MediaValues where, const std::string& key,
                                          const std::string& name) const;

    std::optional<std::string> readMediaValue(MediaValues where, const std::string& key,
                                              const std::string& name) override;
    bool writeMediaValue(MediaValues where, const std::string& key, const std::string& name,
                         const std::string& value) override;
    bool setDesktopWallpaper(const std::string& file, WallpaperFlags flags) override;
    JpegConversion convertJpegToBitmap(const std::string& jpeg, const std::string& bitmap) override;
    std::string jpegConverterName() override { return "jpeg.dll"; }
    bool isRegularFile(const std::string& path) override;
    std::optional<std::string> shortPathName(const std::string& path) override;
    bool startScreenSaver() override;
    bool playSound(const std::string& file) override;
    void beep() override { ++beeps; }
    // --- End of media ---

private:
    // Appends the window to `list`, with the next free handle when it has none.
    WindowHandle addTo(std::vector<Window>& list, Window added);
    std::string normalized(const std::string& path) const;
    FileKind kindOf(const std::string& path) const;

    std::map<WindowHandle, MessageHandler> m_handlers;
    std::vector<Message> m_queue; // posted to windows of ours, not yet delivered
#ifndef _WIN32
    WakePipe m_queued;
#endif
    WindowHandle m_nextHandle = 0x1000;
};

} // namespace tarn
