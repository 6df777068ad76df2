#include "pages/SystemMedia.h"

#include <array>
#include <utility>

#include "foldermenus/Shortcut.h"
#include "platform/FileNames.h"
#include "shared/AnsiCodec.h"
#include "shared/AsciiText.h"
#include "shared/Limits.h"
#include "shared/TextCase.h"

namespace tarn {

namespace {

std::string eventKey(int event) {
    return std::string("AppEvents\\Schemes\\Apps\\.Default\\") +
           MediaRows::kEvents[static_cast<std::size_t>(event)].event + "\\.Current";
}

bool hasExtension(const std::string& file, std::string_view extension) {
    return file.size() > extension.size() &&
           equalsIgnoringCase(std::string_view(file).substr(file.size() - extension.size()),
                              extension);
}

// The name after the last separator of either kind.
std::string_view fileNamePart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

struct KindFiles {
    const char* caption;
    const char* patterns;
    std::array<const char*, 4> extensions;
    const char* refusal;
};

const KindFiles& filesOf(MediaKind kind) {
    static const KindFiles kWallpaper{"Wallpaper files (*.bmp;*.jpg;*.jpeg)",
                                      "*.bmp;*.jpg;*.jpeg",
                                      {".bmp", ".jpg", ".jpeg", ".lnk"},
                                      "Only wallpaper files (*.bmp;*.jpg;*.jpeg) can be used:\r"};
    static const KindFiles kSaver{"Screen saver files (*.scr)",
                                  "*.scr",
                                  {".scr", nullptr, nullptr, nullptr},
                                  "Only screen saver files (*.scr) can be used:\r"};
    static const KindFiles kSound{"Sound files (*.wav)",
                                  "*.wav",
                                  {".wav", nullptr, nullptr, nullptr},
                                  "Only sound files (*.wav) can be used:\r"};
    switch (kind) {
    case MediaKind::Wallpaper:
        return kWallpaper;
    case MediaKind::ScreenSaver:
        return kSaver;
    case MediaKind::Sound:
        break;
    }
    return kSound;
}

} // namespace

SystemMedia::SystemMedia(Platform& platform, UserInterface& ui, bool isWin9x,
                         std::string tempBitmapPath)
    : platform_(platform), ui_(ui), isWin9x_(isWin9x), tempBitmapPath_(std::move(tempBitmapPath)) {}

std::vector<FileFilter> SystemMedia::fileFilters(MediaKind kind) {
    const KindFiles& files = filesOf(kind);
    return {{files.caption, files.patterns}, {"All Files (*.*)", "*.*"}};
}

std::string SystemMedia::otherKindMessage(MediaKind kind) {
    return filesOf(kind).refusal;
}

bool SystemMedia::isOfKind(MediaKind kind, const std::string& file) {
    for (const char* extension : filesOf(kind).extensions) {
        if (extension != nullptr && hasExtension(file, extension)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> SystemMedia::refusal(const std::string& file) {
    if (holdsControlCharacter(file)) {
        return std::string(kBadCharacters);
    }
    if (file.size() > kMaxTextLength) {
        return std::string(kTooLong);
    }
    const bool absolute =
        platform_.pathSeparator() == '/'
            ? !file.empty() && file.front() == '/'
            : (file.size() >= 3 && file[1] == ':' && (file[2] == '\\' || file[2] == '/')) ||
                  file.rfind("\\\\", 0) == 0;
    if (!absolute) {
        return std::string(kNotFullPath);
    }
    if (!platform_.isRegularFile(file)) {
        // A folder is there all right: "cannot find" would send the user looking for it.
        return std::string(platform_.fileKind(file) == FileKind::Folder ? kIsFolder : kNotFound);
    }
    return std::nullopt;
}

std::optional<std::string> SystemMedia::kindRefusal(MediaKind kind, const std::string& file) {
    if (!isOfKind(kind, file) && platform_.fileKind(file) != FileKind::Folder) {
        return otherKindMessage(kind);
    }
    return refusal(file);
}

bool SystemMedia::refuse(const std::string& file) {
    if (const std::optional<std::string> problem = refusal(file)) {
        ui_.showPathMessage(*problem, file);
        return true;
    }
    return false;
}

std::string SystemMedia::getWallpaper() {
    using MV = Platform::MediaValues;
    std::string file =
        platform_.readMediaValue(MV::UserRegistry, kDesktopKey, kWallpaperValue).value_or("");
    if (equalsIgnoringCase(fileNamePart(file), kTempBitmapName)) {
        const std::string jpeg =
            platform_.readMediaValue(MV::UserRegistry, kDesktopKey, kJpegValue).value_or("");
        if (!jpeg.empty()) {
            file = jpeg;
        }
    }
    if (equalsIgnoringCase(file, "(None)")) {
        file.clear();
    }
    if (file.size() > kMaxTextLength) {
        file.resize(kMaxTextLength);
    }
    return file;
}

bool SystemMedia::setWallpaper(const std::string& given, Platform::WallpaperFlags flags,
                               bool rememberJpeg) {
    std::string file = given;
    if (isWindowsShortcutPath(file)) {
        const ShortcutInfo shortcut = readShortcut(platform_, file, true);
        if (shortcut.found) {
            file = shortcut.targetPath;
        }
    }
    if (file.empty()) {
        return false;
    }
    if (refuse(file)) {
        return false;
    }
    if (!hasExtension(file, ".jpg") && !hasExtension(file, ".jpeg")) {
        if (!platform_.setDesktopWallpaper(file, flags)) {
            ui_.showPathMessage(kCannotStore, file);
            return false;
        }
        return true;
    }
    const std::string shown =
        fileNameToAnsi(platform_, file).value_or(utf8ToAnsi(file)); // the titled box shows ANSI
    switch (platform_.convertJpegToBitmap(file, tempBitmapPath_)) {
    case Platform::JpegConversion::Unavailable:
        ui_.showTitledMessage("Tarnwick Configure",
                              "Cannot load jpeg " + platform_.jpegConverterName());
        platform_.beep();
        return false;
    case Platform::JpegConversion::Failed:
        ui_.showTitledMessage("Tarnwick Configuration", "Cannot process jpeg file\r" + shown);
        return false;
    case Platform::JpegConversion::Converted:
        break;
    }
    if (!platform_.setDesktopWallpaper(tempBitmapPath_, flags)) {
        ui_.showPathMessage(kCannotStore, file);
        return false;
    }
    if (rememberJpeg) {
        platform_.writeMediaValue(Platform::MediaValues::UserRegistry, kDesktopKey, kJpegValue,
                                  file);
    }
    return true;
}

bool SystemMedia::restoreWallpaper(const std::string& file) {
    if (file.empty()) {
        return platform_.setDesktopWallpaper({}, {});
    }
    return setWallpaper(file, {}, true);
}

std::string SystemMedia::getScreenSaver() {
    using MV = Platform::MediaValues;
    std::string file =
        (isWin9x_ ? platform_.readMediaValue(MV::SystemIni, kBootSection, kScreenSaverValue)
                  : platform_.readMediaValue(MV::UserRegistry, kDesktopKey, kScreenSaverValue))
            .value_or("");
    if (file.size() > kMaxTextLength) {
        file.resize(kMaxTextLength);
    }
    return file;
}

bool SystemMedia::writeScreenSaverValue(const std::string& value) {
    using MV = Platform::MediaValues;
    return isWin9x_
               ? platform_.writeMediaValue(MV::SystemIni, kBootSection, kScreenSaverValue, value)
               : platform_.writeMediaValue(MV::UserRegistry, kDesktopKey, kScreenSaverValue, value);
}

bool SystemMedia::setScreenSaver(const std::string& file) {
    std::string value;
    if (!file.empty() && !equalsIgnoringCase(file, kNone)) {
        if (refuse(file)) {
            return false;
        }
        const std::optional<std::string> shortPath = platform_.shortPathName(file);
        if (!shortPath) {
            ui_.showPathMessage(kNotFound, file);
            return false;
        }
        value = *shortPath;
    }
    if (!writeScreenSaverValue(value)) {
        ui_.showPathMessage(kCannotStore, file);
        return false;
    }
    return true;
}

std::string SystemMedia::getEventSound(int event) {
    std::string file =
        platform_.readMediaValue(Platform::MediaValues::UserRegistry, eventKey(event), "")
            .value_or("");
    if (file.size() > kMaxTextLength) {
        file.resize(kMaxTextLength);
    }
    return file;
}

bool SystemMedia::setEventSound(int event, const std::string& file) {
    if (!file.empty() && refuse(file)) {
        return false;
    }
    if (!platform_.writeMediaValue(Platform::MediaValues::UserRegistry, eventKey(event), "",
                                   file)) {
        ui_.showPathMessage(kCannotStore, file);
        return false;
    }
    return true;
}

std::string SystemMedia::currentFile(int row) {
    switch (MediaRows::kindOf(row)) {
    case MediaKind::Wallpaper:
        return getWallpaper();
    case MediaKind::ScreenSaver:
        return getScreenSaver();
    case MediaKind::Sound:
        break;
    }
    return getEventSound(row - MediaRows::kFirstSoundRow);
}

bool SystemMedia::setCurrentFile(int row, const std::string& file) {
    switch (MediaRows::kindOf(row)) {
    case MediaKind::Wallpaper:
        return setWallpaper(file, {}, true);
    case MediaKind::ScreenSaver:
        return setScreenSaver(file);
    case MediaKind::Sound:
        break;
    }
    return setEventSound(row - MediaRows::kFirstSoundRow, file);
}

bool SystemMedia::tryFile(MediaKind kind, const std::string& file) {
    if (const std::optional<std::string> problem = kindRefusal(kind, file)) {
        ui_.showPathMessage(*problem, file);
        return false;
    }
    switch (kind) {
    case MediaKind::Wallpaper:
        return setWallpaper(file, {}, true);
    case MediaKind::ScreenSaver: {
        // The one before comes back as it was, whatever it names.
        const std::string before = getScreenSaver();
        if (!setScreenSaver(file)) {
            return false;
        }
        const bool started = platform_.startScreenSaver();
        writeScreenSaverValue(before);
        if (!started) {
            ui_.showPathMessage(kCannotStartSaver, file);
        }
        return started;
    }
    case MediaKind::Sound:
        break;
    }
    if (!platform_.playSound(file)) {
        ui_.showPathMessage(kCannotPlay, file);
        return false;
    }
    return true;
}

} // namespace tarn
