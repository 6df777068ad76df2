/*
 * Builds the field table from the X list and exposes it through fields().
 */
#include "config/WallpaperInfo.h"

namespace tarn {

namespace {
const FieldInfo kFields[] = {TARN_WALLPAPER_INFO_FIELDS(TARN_FIELD_INFO)};
}

std::span<const FieldInfo> WallpaperInfo::fields() {
    return kFields;
}

} // namespace tarn
