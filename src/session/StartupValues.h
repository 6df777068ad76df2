#pragma once

#include <string>

namespace tarn {

// How folder and name rules split a path: Windows knows "\" and "/" and drive colons,
// POSIX knows only "/".
enum class PathStyle { Windows, Posix };

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// What the command line asks for, and the file names derived from the configuration's name.
struct StartupValues {
    int initialPage = 0; // 0 Setup ... 7 Desktops
    bool wizardMode = false;
    bool reminderMode = false;
    std::string startListName;
    int startItem = -1;
    int startCommand = -1;
    std::string startCommandText;
    std::string configPath;
    std::string backupPath;
    std::string infoFilePath;
    std::string tempBitmapPath;
    std::string mainWindowTitle;
    std::string helpFilePath;
    // Windows 95/98 is the only family with the old defaults; nothing else is.
    bool isWin9x = false;
    // The date picker of the scheduler's dialog.
    bool datePickerAvailable = true;
};

} // namespace tarn
