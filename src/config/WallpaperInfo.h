/*
 * Names the rotation settings inside a 64-byte record, with one X list giving both the offset
 * constants and the table behind fields(). The listed words end at byte 32; the remaining bytes
 * are held without names.
 */
#pragma once

#include <span>

#include "config/RecordBytes.h"

namespace tarn {

// Wallpaper and screen-saver rotation (64 bytes, all zero by default).
#define TARN_WALLPAPER_INFO_FIELDS(X)                                                              \
    X(Word, randomParentFolder, 0)                                                                 \
    X(Word, restartSaverIfChanged, 4)                                                              \
    X(Word, wallpaperChangeMode, 8)                                                                \
    X(Word, wallpaperChangeWhen, 12)                                                               \
    X(Word, saverChangeMode, 24)                                                                   \
    X(Word, saverChangeWhen, 28)

class WallpaperInfo : public RecordBytes<64> {
public:
    TARN_WALLPAPER_INFO_FIELDS(TARN_DECLARE_FIELD)

    // Change modes and the two special "when" values.
    static constexpr std::int32_t kChangeNone = 0;
    // Modes are stored in wallpaperChangeMode and saverChangeMode.
    static constexpr std::int32_t kChangeInSequence = 1;
    static constexpr std::int32_t kChangeAtRandom = 2;
    // Zero is also the default, so this value alone does not show that rotation is on: the mode
    // may still be kChangeNone.
    static constexpr std::int32_t kWhenAtStartUp = 0;
    static constexpr std::int32_t kWhenSaverStarts = 99999;

    static std::span<const FieldInfo> fields();
};

} // namespace tarn
