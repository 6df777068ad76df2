/*
 * Maps a row number of a 24-row table to a media kind, a shown name and a pair of change settings.
 * Row 0 is the wallpaper, row 1 the screen saver, and rows 2 to 23 are sound events. The getters
 * and setChange make the same three-way choice, so a row is read from and written to the same
 * fields: the first two rows in the wallpaper record, the rest in the sound record. Nothing is
 * kept here; the configuration is passed in with each call.
 */
#include "pages/MediaRows.h"

#include "config/Configuration.h"

namespace tarn {

// The position in this table is the row number less kFirstSoundRow, so a moved entry shows its
// name beside another row's settings.
const std::array<MediaRows::SoundEvent, MediaRows::kSoundEvents> MediaRows::kEvents = {{
    {"Tarnwick Chime", "Tarnwick Chime"},
    {"Tarnwick Alarm", "Tarnwick Alarm"},
    {"Tarnwick Clip", "Tarnwick Clip"},
    {"Windows Start", "SystemStart"},
    {"Windows Exit", "SystemExit"},
    {"Asterisk", "SystemAsterisk"},
    {"Default Beep", "SystemDefault"},
    {"Critical Stop", "SystemHand"},
    {"Question", "SystemQuestion"},
    {"Exclamation", "SystemExclamation"},
    {"Maximize", "Maximize"},
    {"Minimize", "Minimize"},
    {"Open App", "Open"},
    {"Close App", "Close"},
    {"Menu Popup", "MenuPopup"},
    {"Menu Cmd", "MenuCommand"},
    {"Mail Beep", "MailBeep"},
    {"Restore Up", "RestoreUp"},
    {"Restore Down", "RestoreDown"},
    {"Begin Drag", "TWBeginDrag"},
    {"End Drag", "TWEndDrag"},
    {"Recycle", "TWShred"},
}};

MediaKind MediaRows::kindOf(int row) {
    return row == kWallpaperRow     ? MediaKind::Wallpaper
           : row == kScreenSaverRow ? MediaKind::ScreenSaver
                                    : MediaKind::Sound;
}

std::string_view MediaRows::sourceName(int row) {
    if (row == kWallpaperRow) {
        return "Wallpaper";
    }
    if (row == kScreenSaverRow) {
        return "Screensaver";
    }
    // Row 2 gives index 0, "Tarnwick Chime", and row 23 gives index 21, "Recycle". The index is
    // not checked, so the caller must pass 0 to 23.
    return kEvents[static_cast<std::size_t>(row - kFirstSoundRow)].shown;
}

std::int32_t MediaRows::changeMode(const Configuration& config, int row) {
    if (row == kWallpaperRow) {
        return config.wallpaper.get(WallpaperInfo::wallpaperChangeMode);
    }
    if (row == kScreenSaverRow) {
        return config.wallpaper.get(WallpaperInfo::saverChangeMode);
    }
    // The sound fields are asked for by table row, not by index into kEvents.
    return config.sound.get(SoundInfo::changeMode(row));
}

std::int32_t MediaRows::changeWhen(const Configuration& config, int row) {
    if (row == kWallpaperRow) {
        return config.wallpaper.get(WallpaperInfo::wallpaperChangeWhen);
    }
    if (row == kScreenSaverRow) {
        return config.wallpaper.get(WallpaperInfo::saverChangeWhen);
    }
    return config.sound.get(SoundInfo::changeWhen(row));
}

void MediaRows::setChange(Configuration& config, int row, std::int32_t mode, std::int32_t when) {
    if (row == kWallpaperRow) {
        config.wallpaper.set(WallpaperInfo::wallpaperChangeMode, mode);
        config.wallpaper.set(WallpaperInfo::wallpaperChangeWhen, when);
    } else if (row == kScreenSaverRow) {
        config.wallpaper.set(WallpaperInfo::saverChangeMode, mode);
        config.wallpaper.set(WallpaperInfo::saverChangeWhen, when);
    } else {
        config.sound.set(SoundInfo::changeMode(row), mode);
        config.sound.set(SoundInfo::changeWhen(row), when);
    }
}

// Mode 1 with 15 gives "Seq 15", mode 2 with 99999 gives "Random saver start", and mode 0 gives
// "None" whatever `when` holds.
std::string MediaRows::howChangeText(std::int32_t mode, std::int32_t when) {
    if (mode == WallpaperInfo::kChangeNone) {
        return "None";
    }
    std::string text = mode == WallpaperInfo::kChangeInSequence ? "Seq " : "Random ";
    if (when == WallpaperInfo::kWhenAtStartUp) {
        text += "start-up";
    } else if (when == WallpaperInfo::kWhenSaverStarts) {
        text += "saver start";
    } else {
        text += std::to_string(when);
    }
    return text;
}

} // namespace tarn
