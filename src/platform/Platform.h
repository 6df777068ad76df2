#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopEntry.h"
#include "shared/CalendarTime.h"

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

// What a path names, as far as the file system tells without opening it.
enum class FileKind {
    Missing, // nothing there, or its attributes cannot be read
    File,
    Folder,
};

// One entry of a folder listing. Symbolic links are resolved for their kind and times, but a
// link to a folder stays a link: whoever walks a tree must not enter it.
struct FolderEntry {
    enum class Kind { File, Folder, LinkToFolder };
    std::string name;
    Kind kind = Kind::File;
    std::int64_t lastWriteTime = 0;  // seconds since 1970-01-01 UTC
    std::int64_t lastAccessTime = 0; // seconds since 1970-01-01 UTC
    bool operator==(const FolderEntry&) const = default;
};

// How the file system spells names: in the configuration's code page (a system whose file calls
// take that code page) or as UTF-8 (the POSIX desktops).
enum class FileNameEncoding {
    CodePage,
    Utf8,
};

// The folders the folder-menu names stand for. The user's and the machine-wide ones differ;
// a system may give several folders for one name (the first one counts first) or none.
enum class SpecialFolder {
    Recent,
    Desktop,
    StartMenu,
    Programs,
    Personal,
    AllDesktop,
    AllStartMenu,
    AllPrograms,
};

// An icon as the platform names it; the user-interface layer turns it into a picture, so the
// core never holds window-system handles.
struct IconSource {
    enum class Kind {
        FileIcon,  // icon number `index` held in the file `path` (an icon file, a program)
        ShellIcon, // what the desktop shows for the file or folder `path`
        ThemeIcon, // an icon of the desktop's theme, by its name `name`
    };
    Kind kind = Kind::ShellIcon;
    std::string path;
    int index = 0;
    // ThemeIcon: the name; ShellIcon: a theme name to try before the file's type icon (empty
    // when there is none).
    std::string name;
    bool folder = false; // ShellIcon: `path` is a folder
    bool small = false;  // the small (16 x 16) picture, else the large one

    static IconSource fileIcon(const std::string& path, int index, bool small = false) {
        IconSource s;
        s.kind = Kind::FileIcon;
        s.path = path;
        s.index = index;
        s.small = small;
        return s;
    }
    static IconSource shellIcon(const std::string& path, bool folder = false, bool small = false) {
        IconSource s;
        s.kind = Kind::ShellIcon;
        s.path = path;
        s.folder = folder;
        s.small = small;
        return s;
    }

    bool operator==(const IconSource&) const = default;
};

// The shell's answer for a file: its icon and its place in the system image list (-1 on a
// system without one).
struct ShellIcon {
    IconSource icon;
    int imageIndex = -1;
    bool operator==(const ShellIcon&) const = default;
};

// What the window picker and the tray icon capture learn of a window of another program.
// Texts are in the configuration's code page (Windows-1252).
struct DesktopWindow {
    WindowHandle handle = kNoWindow;
    std::string caption;
    std::string windowClass;
    Rect rect; // on the screen, frame included where the window manager tells it
    bool visible = true;
    bool operator==(const DesktopWindow&) const = default;
};

// A Windows shortcut (".lnk") as the system's shell link objects read it. Texts are in the
// configuration's code page.
struct ShellShortcut {
    std::string targetPath;
    std::string arguments;
    std::string workFolder;
    std::string description;
    std::string iconPath; // empty when the shortcut names no icon location
    int iconIndex = 0;
    bool operator==(const ShellShortcut&) const = default;
};

// Why the link to other processes cannot be used. Without it no window of another process is
// found, nothing is sent and nobody reaches our windows.
struct LinkProblem {
    std::string place;  // the folder (or other resource) it needs, as a path
    std::string reason; // what is wrong with it, as a clause: "it belongs to another user"
    bool operator==(const LinkProblem&) const = default;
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
    // Brings the window's last active pop-up (or the window) to the foreground. Waits for a
    // window that does not answer about two seconds at most, not the full time a sent message
    // may take; false when the window is gone or did not answer.
    virtual bool bringToFront(WindowHandle window) = 0;
    // Sends a message and waits until it was handled; nullopt when the window is gone,
    // refused or did not answer in time. Senders never learn more than that.
    virtual std::optional<std::int64_t> sendMessage(WindowHandle window, std::uint32_t message,
                                                    std::int64_t wParam, std::int64_t lParam) = 0;
    // Posts a message without waiting; false when it could not be delivered.
    virtual bool postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                             std::int64_t lParam) = 0;
    virtual std::optional<Rect> windowRect(WindowHandle window) = 0;
    // The windows of the class that belong to the process owning `window`, each with its
    // rectangle, from one look at the system's windows (the bars of one utility, for instance);
    // empty when the window is gone.
    virtual std::vector<DesktopWindow> windowsOfSameProcess(WindowHandle window,
                                                            const std::string& windowClass) = 0;
    virtual ScreenMetrics screenMetrics() = 0;

    // While a sent message waits for its reply, the backend calls this every few milliseconds
    // with the time waited so far, so that the user-interface layer can paint and offer a way
    // out; when it answers false the send stops waiting and fails as a time-out does. Once a
    // send that called it has ended (answered, failed or stopped), it is called once more with
    // a negative time, its answer ignored.
    using ReplyWait = std::function<bool(std::uint32_t message, int waitedMs)>;
    virtual void setReplyWait(ReplyWait wait) = 0;

    // Why the link cannot be used; nothing when it can.
    virtual std::optional<LinkProblem> linkProblem() = 0;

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
    // A descriptor that becomes readable when messages for our windows wait, so that the
    // user-interface loop can sleep until one arrives and then call processIncoming(0). -1 when
    // there is none to watch: a backend whose messages come through the system's own message
    // loop; a caller that has only this interface then calls processIncoming on a short timer.
    virtual int incomingDescriptor() = 0;

    // --- Input -------------------------------------------------------------------------
    // Mouse buttons held down at this moment.
    virtual MouseButtons mouseButtons() = 0;

    // --- The running utility's library ---------------------------------------------------
    // Which utility the library calls below reach when several run: the one whose main window
    // has this title (the one that uses the edited file); when none has it, or before it is
    // set, any main window of the utility's class.
    virtual void setUtilityTitle(const std::string& mainWindowTitle) = 0;
    virtual void disableHotKeys(bool disable) = 0;
    // Program file of the process that owns the window, or empty.
    virtual std::string moduleFileNameOfWindow(WindowHandle window) = 0;
    // Watch for the user's next click on a tray icon and report it to `notify` with message
    // 1426; (kNoWindow, kNoWindow) stops watching.
    virtual void trayMonitor(WindowHandle notify, WindowHandle owner) = 0;
    // Owner of the tray icon last detected, or kNoWindow.
    virtual WindowHandle trayMonitorWindow() = 0;

    // --- Windows of other programs: the window picker and the tray icon capture ---------
    // The desktop's top-level windows from the topmost down, as the window manager stacks
    // them; empty where the desktop gives no list of its windows.
    virtual std::vector<DesktopWindow> desktopWindows() = 0;
    // The handle that desktopWindows() gives one of our own windows, by the id the window
    // system knows it by (what the toolkit reports); kNoWindow where there is none.
    virtual WindowHandle desktopWindowOfNativeId(std::uint64_t nativeId) = 0;
    // What is known of a window, of the desktop or of the link; nothing when it is gone.
    virtual std::optional<DesktopWindow> describeWindow(WindowHandle window) = 0;
    // The top-level window that holds the window (itself when it is one); kNoWindow when the
    // window is gone.
    virtual WindowHandle topLevelWindowOf(WindowHandle window) = 0;
    // Full path of the program file whose process owns the window, or empty.
    virtual std::string programOfWindow(WindowHandle window) = 0;

    // --- Process -------------------------------------------------------------------------
    // Full path of the running program.
    virtual std::string programPath() = 0;
    // The user's own folder of the utility's settings, made (mode 0700) when it is missing;
    // empty where the system has none or it cannot be made. An installed editor keeps its
    // configuration there rather than beside its program.
    virtual std::string userSettingsFolder() { return {}; }

    // --- Files and folders ---------------------------------------------------------------
    // The character between the folders of a path ('\\' or '/').
    virtual char pathSeparator() = 0;
    // The encoding of the names that listFolder and specialFolders give.
    virtual FileNameEncoding fileNameEncoding() = 0;
    // The entries of a folder in the system's order, without "." and ".."; nothing when the
    // folder cannot be read. Entries that are neither files nor folders are left out.
    virtual std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder) = 0;
    virtual FileKind fileKind(const std::string& path) = 0;
    // The contents of a regular file, when it holds at most maxBytes; nothing otherwise.
    virtual std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) = 0;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t currentTime() = 0;
    // The date and time the local wall clock shows now (the system's time zone and daylight
    // saving applied), to the millisecond.
    virtual CalendarTime localTime() = 0;
    // The folders a special name stands for, each without a trailing separator.
    virtual std::vector<std::string> specialFolders(SpecialFolder which) = 0;
    // The desktop entry (".desktop") at the path, read as the desktop reads it; nothing when it
    // cannot be read or is none. A system without desktop entries keeps this default.
    virtual std::optional<DesktopEntry> readDesktopEntry(const std::string& /*path*/) {
        return std::nullopt;
    }
    // True where the Start menu's folders are the desktop's folders of desktop entries: their
    // other files (caches, lists of defaults) are the desktop's own and start nothing.
    virtual bool startMenuHoldsDesktopEntries() { return false; }
    // A shortcut as the system's shell reads it, where it has shell link objects; nothing
    // elsewhere or when the shell cannot load it, and the editor then reads the file itself.
    // A moved target is looked for, asking the user only when `mayAsk`.
    virtual std::optional<ShellShortcut> shellShortcut(const std::string& /*path*/,
                                                       bool /*mayAsk*/) {
        return std::nullopt;
    }

    // --- Icons ---------------------------------------------------------------------------
    // True when the path lies on a removable drive; decided from the path alone, so that the
    // drive is never touched.
    virtual bool onRemovableDrive(const std::string& path) = 0;
    // A path that starts with "~" or "~user" as a shell expands it, with that user's home
    // folder; any other path, and one of a user the system does not know, as it is. A system
    // without home folders in its paths keeps every path.
    virtual std::string expandHomeFolder(const std::string& path) { return path; }
    // What a program name without any folder stands for: the name itself when it names a
    // folder or drive; the program's path when it is a bare name the system finds; nothing for
    // a bare name it does not find.
    virtual std::optional<std::string> resolveBareName(const std::string& name) = 0;
    // How many icons the file holds (0 when it holds none).
    virtual int iconCount(const std::string& path) = 0;
    // The shell's icon for a file or folder; nothing when the shell knows none.
    virtual std::optional<ShellIcon> shellIcon(const std::string& path, bool small) = 0;
    // The program that opens the document, by the system's file associations; nothing when
    // none is found.
    virtual std::optional<std::string> programForDocument(const std::string& path) = 0;

    // --- Media: wallpaper, screen saver and sounds ----------------------------------------
    // The settings the Media tab changes at once, kept where the system keeps them: values of
    // the current user's registry ("Control Panel\Desktop", the keys of the sound events) and
    // the "boot" section of "system.ini". A system without those keeps one store of its own
    // that stands for both. File names are in the file system's spelling.
    enum class MediaValues { UserRegistry, SystemIni };
    // The value `name` ("" for the key's default value) of `key` (a registry key below the
    // current user, or a "system.ini" section); nothing when it is missing or unreadable.
    virtual std::optional<std::string> readMediaValue(MediaValues where, const std::string& key,
                                                      const std::string& name) = 0;
    // Writes the value as a text, making the key when needed; false when it could not.
    virtual bool writeMediaValue(MediaValues where, const std::string& key, const std::string& name,
                                 const std::string& value) = 0;
    struct WallpaperFlags {
        bool updateProfile = true; // also kept as the "Wallpaper" value of the user's desktop
        bool broadcast = true;     // the running desktop is told
        bool operator==(const WallpaperFlags&) const = default;
    };
    // Makes a picture file the desktop wallpaper; an empty name takes the wallpaper away.
    virtual bool setDesktopWallpaper(const std::string& file, WallpaperFlags flags) = 0;
    // JPEG pictures are made a bitmap for the wallpaper by a converter the system may lack.
    enum class JpegConversion { Unavailable, Failed, Converted };
    virtual JpegConversion convertJpegToBitmap(const std::string& jpeg,
                                               const std::string& bitmap) = 0;
    // The converter, as the message that it cannot be loaded names it.
    virtual std::string jpegConverterName() = 0;
    // An existing regular file (symbolic links followed): no folder, device or pipe.
    virtual bool isRegularFile(const std::string& path) = 0;
    // The short (8.3) form of an existing file's path, or the path where names have no short
    // form; nothing when the file does not exist.
    virtual std::optional<std::string> shortPathName(const std::string& path) = 0;
    // Switches the screen saver on and starts it now; false when it cannot be started.
    virtual bool startScreenSaver() = 0;
    // Starts playing a sound file and returns at once; false when it cannot be played.
    virtual bool playSound(const std::string& file) = 0;
    virtual void beep() = 0;
    // --- End of media ---------------------------------------------------------------------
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
