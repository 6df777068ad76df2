#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

struct Configuration;

// The three kinds of media a row of the Media tab stands for.
enum class MediaKind { Wallpaper = 0, ScreenSaver = 1, Sound = 2 };

// The rows of the Media tab: the wallpaper, the screen saver and the 22 sound events, each
// with the rotation fields (how and when the utility changes it) it keeps in the records.
struct MediaRows {
    static constexpr int kCount = 24;
    static constexpr int kWallpaperRow = 0;
    static constexpr int kScreenSaverRow = 1;
    static constexpr int kFirstSoundRow = 2;
    static constexpr int kSoundEvents = 22;

    struct SoundEvent {
        const char* shown; // in the list
        const char* event; // the name the system knows the event by
    };
    static const std::array<SoundEvent, kSoundEvents> kEvents;

    static MediaKind kindOf(int row);
    static std::string_view sourceName(int row);

    // The rotation fields of a row: the change mode (0 none, 1 in sequence, 2 at random) and
    // when it changes (0 at start-up, 99999 when the screen saver starts, else an interval).
    static std::int32_t changeMode(const Configuration& config, int row);
    static std::int32_t changeWhen(const Configuration& config, int row);
    static void setChange(Configuration& config, int row, std::int32_t mode, std::int32_t when);

    // The "How Change" column: "None", or "Seq " / "Random " followed by "start-up",
    // "saver start" or the interval.
    static std::string howChangeText(std::int32_t mode, std::int32_t when);
};

} // namespace tarn
