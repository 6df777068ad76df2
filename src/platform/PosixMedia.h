#pragma once

#include "platform/Platform.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

class MediaToolkit;

struct PosixMediaOptions {
    // The store of the media values; default: TARNWICK_MEDIA_STORE, else
    // $XDG_CONFIG_HOME/tarnwick/media-settings.ini, else ~/.config/tarnwick/media-settings.ini.
    std::optional<std::string> storePath;
    // The program that changes the desktop's settings; default: "gsettings" on PATH. Empty:
    // there is none.
    std::optional<std::string> gsettingsProgram;
    // The program that starts the screen saver; default: "xdg-screensaver" on PATH.
    std::optional<std::string> screenSaverProgram{};
    // A helper program that takes longer is stopped.
    int programTimeoutMs = 5000;
};

// The media settings on a POSIX desktop: the registry values and "system.ini" are one store
// file of this user (MediaStore); the wallpaper also goes to GNOME's desktop settings when that
// desktop is there; pictures and sounds are left to the user-interface layer's toolkit.
class PosixMedia {
public:
    explicit PosixMedia(PosixMediaOptions options = {});

    static std::string defaultStorePath();
    const std::string& storePath() const { return storePath_; }
    // Without a toolkit no JPEG is converted and no sound is played.
    void setToolkit(MediaToolkit* toolkit) { toolkit_ = toolkit; }

    std::optional<std::string> readValue(Platform::MediaValues where, const std::string& key,
                                         const std::string& name) const;
    bool writeValue(Platform::MediaValues where, const std::string& key, const std::string& name,
                    const std::string& value);
    bool setDesktopWallpaper(const std::string& file, Platform::WallpaperFlags flags);
    Platform::JpegConversion convertJpegToBitmap(const std::string& jpeg,
                                                 const std::string& bitmap);
    std::string jpegConverterName();
    static bool isRegularFile(const std::string& path);
    static std::optional<std::string> shortPathName(const std::string& path);
    bool startScreenSaver();
    bool playSound(const std::string& file);
    void beep();

    // The section of the store that a registry key or a "system.ini" section is kept in.
    static std::string sectionOf(Platform::MediaValues where, const std::string& key);
    // A file: URI of an absolute path, every byte outside the unreserved ones escaped.
    static std::string fileUri(const std::string& path);
    // The path of a file: URI as a GVariant string ("'file:///a%20b'") or bare; nothing for
    // another kind of URI.
    static std::optional<std::string> pathOfFileUri(std::string_view uri);
    // The desktop's copy of a converted bitmap: beside it, its name with "-" and six characters
    // before its extension ("!twk_tmp-a1B2c3.bmp").
    static bool isDesktopCopyOf(const std::string& path, const std::string& bitmap);

private:
    // Runs the program with the arguments (no shell), waiting at most programTimeoutMs; its
    // standard output when it ended with status 0.
    std::optional<std::string> run(const std::string& program,
                                   const std::vector<std::string>& arguments) const;
    std::string program(const std::optional<std::string>& option, const char* name) const;
    // A new copy of the bitmap for the desktop, or nothing when none can be made.
    static std::optional<std::string> makeDesktopCopy(const std::string& bitmap);

    PosixMediaOptions options_;
    std::string storePath_;
    MediaToolkit* toolkit_ = nullptr;
    // The last bitmap a JPEG was converted to, and the copy of it the desktop was handed last.
    std::string convertedBitmap_;
    std::string desktopCopy_;
};

} // namespace tarn
