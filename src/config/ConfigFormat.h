#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn {

// Opens the file and separates its sections.
inline constexpr std::uint32_t kConfigCookie = 0x0C74A240;
// A command that is no command is stored as this word alone.
inline constexpr std::uint32_t kNoCommandWord = 0xFFFFFFFF;
inline constexpr std::size_t kConfigHeaderSize = 116;
// Stored maxima of a string's length word n (text length + 1).
inline constexpr std::size_t kMaxStoredString = 264;
inline constexpr std::size_t kMaxStoredShortString = 32;

// Damage tags, in the order the reader meets them; the user sees
// "Invalid configuration file " followed by one of them.
namespace damage {
inline constexpr const char* kHeader = "cookie 0";
inline constexpr const char* kHeaderEnd = "cookie 1";
inline constexpr const char* kGlobalSettings = "Vantrel";
inline constexpr const char* kAfterGlobalSettings = "cookie 1c";
inline constexpr const char* kDesktop = "desktop";
inline constexpr const char* kTaskInfo = "TaskInfo";
inline constexpr const char* kAfterTaskInfo = "cookie 1d";
inline constexpr const char* kAlarmInfo = "AlarmInfo";
inline constexpr const char* kAfterAlarmInfo = "cookie 1e";
inline constexpr const char* kWallpaper = "Wallpaper";
inline constexpr const char* kAfterWallpaper = "cookie 1f";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kAfterSound = "cookie 2";
inline constexpr const char* kAfterItems = "cookie 3";
inline constexpr const char* kAfterHotKeys = "cookie 3b";
inline constexpr const char* kAfterTimerCommands = "cookie 3c";
inline constexpr const char* kAfterSchedules = "cookie 4";
inline constexpr const char* kString = "GetString";
inline constexpr const char* kAfterStrings = "cookie 5";
} // namespace damage

} // namespace tarn
