#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn {

struct DesktopEntry;
class Platform;

// What a shortcut leads to. `found` when it names a target path.
struct ShortcutInfo {
    bool found = false;
    std::string targetPath;
    std::string arguments;
    std::string workFolder;
    std::string description;
};

// Where a shortcut's icon comes from: icon number `index` of the file `path`, or, when
// `themeName` is set, the icon of that name in the desktop's theme (`path` then holds it).
struct ShortcutIcon {
    std::string path;
    int index = 0;
    bool themeName = false;
};

// True for the files read as shortcuts: Windows shortcuts (".lnk") and desktop entries
// (".desktop"), in any letter case.
bool isShortcutPath(std::string_view path);
bool isWindowsShortcutPath(std::string_view path);
bool isDesktopEntryPath(std::string_view path);

// Reads a shortcut file through the platform. A Windows shortcut gives its target, arguments,
// working folder and description; a desktop entry, as the platform reads it, its command (for
// a console program the terminal that runs it), its Path and its localised Name (as ANSI).
// Where the platform has the shell's link objects (Windows), they read a Windows shortcut and
// look for a moved target, asking the user only when `mayAsk`; elsewhere the target is taken
// as stored and no question is asked. A file that cannot be read or is damaged gives
// found = false.
ShortcutInfo readShortcut(Platform& platform, const std::string& path, bool mayAsk);

// The icon location of a shortcut (a desktop entry's Icon key counts as one); an empty path
// when it names none or cannot be read.
ShortcutIcon readShortcutIcon(Platform& platform, const std::string& path);
// The icon of a desktop entry read already; `separator` is the platform's path separator.
ShortcutIcon desktopEntryIcon(const DesktopEntry& entry, char separator);

// Arguments as one parameter text: an argument with a blank, a tab or a double quote, or an
// empty one, is put in double quotes (a quote inside as \", backslashes before a quote
// doubled), so that the program receives the arguments as they were.
std::string argumentLine(const std::vector<std::string>& arguments);

} // namespace tarn
