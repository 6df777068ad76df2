#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/MediaRows.h"
#include "platform/Platform.h"
#include "shared/UserInterface.h"

namespace tarn {

// The system's media settings that the Media tab and the Set media file dialog change at once:
// the desktop wallpaper (JPEG pictures through a bitmap made beside the configuration), the
// screen saver and the sound of each event. Plain logic over the platform; it tells the user
// what it refuses.
class SystemMedia {
public:
    static constexpr const char* kDesktopKey = "Control Panel\\Desktop";
    static constexpr const char* kWallpaperValue = "Wallpaper";
    static constexpr const char* kJpegValue = "TarnwickJpegFile";
    static constexpr const char* kScreenSaverValue = "SCRNSAVE.EXE";
    static constexpr const char* kBootSection = "boot";
    static constexpr const char* kTempBitmapName = "!twk_tmp.bmp";
    static constexpr const char* kNone = "(none)";

    // The messages of refused files; the file follows each.
    static constexpr const char* kNotFullPath = "The file must be named with its full path:\r";
    static constexpr const char* kBadCharacters =
        "The file name holds characters that cannot be stored:\r";
    static constexpr const char* kTooLong = "The file name is too long:\r";
    static constexpr const char* kNotFound = "Cannot find the file:\r";
    static constexpr const char* kIsFolder = "This is a folder, not a file:\r";
    static constexpr const char* kCannotStore = "Cannot store the setting for the file:\r";
    static constexpr const char* kCannotStartSaver = "Cannot start the screen saver:\r";
    static constexpr const char* kCannotPlay = "Cannot play the sound file:\r";

    // `tempBitmapPath`: where a JPEG wallpaper's bitmap is written; `isWin9x`: the screen saver
    // is kept in "system.ini" rather than in the registry.
    SystemMedia(Platform& platform, UserInterface& ui, bool isWin9x, std::string tempBitmapPath);

    Platform& platform() { return platform_; }

    // The current wallpaper: the JPEG a bitmap of ours was made from rather than that bitmap;
    // "(None)" reads as empty.
    std::string getWallpaper();
    // Makes the file the wallpaper (a ".lnk" shortcut: its target), converting a JPEG picture
    // and, with `rememberJpeg`, keeping its name. An empty name changes nothing. True when the
    // wallpaper was set.
    bool setWallpaper(const std::string& file, Platform::WallpaperFlags flags, bool rememberJpeg);
    // Sets the wallpaper back to a file it had before, an empty name taking it away.
    bool restoreWallpaper(const std::string& file);
    std::string getScreenSaver();
    // "(none)" or an empty name switches the screen saver off; a file that is not there is
    // refused with a message and the screen saver stays.
    bool setScreenSaver(const std::string& file);
    std::string getEventSound(int event);
    // An empty name takes the sound away.
    bool setEventSound(int event, const std::string& file);

    // What a row of the Media tab uses now, and its change as the tab makes it.
    std::string currentFile(int row);
    bool setCurrentFile(int row, const std::string& file);

    // The message that refuses a file for the system's settings: it must be an existing regular
    // file named with its full path, at most 263 characters long and without control
    // characters. Nothing when it may be used.
    std::optional<std::string> refusal(const std::string& file);
    // Whether the file is of the kind a Test may try: the kind's extensions (".lnk" also for
    // the wallpaper), in any letter case.
    static bool isOfKind(MediaKind kind, const std::string& file);
    // The filters of a kind's file choosers: its own files first, then all files.
    static std::vector<FileFilter> fileFilters(MediaKind kind);
    // The message that refuses a file of another kind; the file follows it.
    static std::string otherKindMessage(MediaKind kind);
    // The message that refuses a file for a row of the kind, at a Test and at OK alike: a
    // folder, a file of another kind, or one `refusal` refuses. Nothing when it may be used.
    std::optional<std::string> kindRefusal(MediaKind kind, const std::string& file);

    // Tries the file at once: a wallpaper becomes the wallpaper, a screen saver starts (and
    // the one before it is put back), a sound plays. A file of another kind, or one that is
    // refused, is not tried: the user is told. True when it was tried.
    bool tryFile(MediaKind kind, const std::string& file);

private:
    bool refuse(const std::string& file);
    bool writeScreenSaverValue(const std::string& value);

    Platform& platform_;
    UserInterface& ui_;
    bool isWin9x_;
    std::string tempBitmapPath_;
};

} // namespace tarn
