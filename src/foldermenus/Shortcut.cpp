/*
 * Reads two kinds of shortcut, told apart by the ending of the file name, into the same records.
 * For a Windows shortcut the platform's shell is asked first, and the file is parsed here only
 * when the shell gives no answer; a desktop entry comes from the platform already split into
 * fields. The kind still matters to callers that open the paths, since the two kinds can spell
 * file names differently.
 */
#include "foldermenus/Shortcut.h"

#include "foldermenus/ShellLink.h"
#include "platform/DesktopEntry.h"
#include "platform/Platform.h"
#include "shared/AnsiCodec.h"

#include <cctype>
#include <optional>

namespace tarn {

namespace {

// Compares byte by byte without regard to case, so "A.LNK" ends with ".lnk". The casts matter
// because std::tolower is undefined for negative values, which bytes above 0x7F become where char
// is signed.
bool endsWithFolded(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i]))) {
            return false;
        }
    }
    return true;
}

// A shortcut's relative path is written with backslashes; on a system with another separator
// it is turned into that system's form and taken from the shortcut's own folder.
std::string besideShortcut(Platform& platform, const std::string& shortcut, std::string relative) {
    const char separator = platform.pathSeparator();
    if (separator != '\\') {
        for (char& c : relative) {
            if (c == '\\') {
                c = separator;
            }
        }
    }
    // Keeps the separator with the folder: "/home/u/a.lnk" and "bin\x.exe" give
    // "/home/u/bin/x.exe". A shortcut named without a folder leaves the relative path alone.
    const std::size_t end = shortcut.rfind(separator);
    const std::string folder =
        end == std::string::npos ? std::string() : shortcut.substr(0, end + 1);
    return folder + relative;
}

// An unreadable file and one that does not parse give the same empty result, so callers handle
// both in one place.
std::optional<ShellLink> loadShellLink(Platform& platform, const std::string& path) {
    const std::optional<std::string> bytes = platform.readFile(path, ShellLink::kMaxFileSize);
    return bytes ? ShellLink::parse(*bytes) : std::nullopt;
}

} // namespace

bool isWindowsShortcutPath(std::string_view path) {
    return endsWithFolded(path, ".lnk");
}

bool isDesktopEntryPath(std::string_view path) {
    return endsWithFolded(path, ".desktop");
}

bool isShortcutPath(std::string_view path) {
    return isWindowsShortcutPath(path) || isDesktopEntryPath(path);
}

ShortcutInfo readShortcut(Platform& platform, const std::string& path, bool mayAsk) {
    ShortcutInfo info;
    if (isWindowsShortcutPath(path)) {
        // An answer from the shell is final, even one with an empty target: the file is not parsed
        // as well. mayAsk concerns this call alone.
        if (const std::optional<ShellShortcut> shell = platform.shellShortcut(path, mayAsk)) {
            info.found = !shell->targetPath.empty();
            info.targetPath = shell->targetPath;
            info.arguments = shell->arguments;
            info.workFolder = shell->workFolder;
            info.description = shell->description;
            return info;
        }
        const std::optional<ShellLink> link = loadShellLink(platform, path);
        if (!link) {
            return info;
        }
        info.targetPath = link->targetPath();
        // The relative path is a last resort, used when neither the link information nor the
        // environment block gave a target.
        if (info.targetPath.empty() && !link->relativePath.empty()) {
            info.targetPath = besideShortcut(platform, path, link->relativePath);
        }
        info.arguments = link->arguments;
        info.workFolder = link->workingDir;
        info.description = link->name;
    } else if (isDesktopEntryPath(path)) {
        const std::optional<DesktopEntry> entry = platform.readDesktopEntry(path);
        // The test for an empty command must come first, because front() and begin() + 1 below
        // need at least one element.
        if (!entry || entry->command.empty()) {
            return info;
        }
        // The first element is the program; the rest are joined into one line, quoted so that they
        // can be split again into the same arguments.
        info.targetPath = entry->command.front();
        info.arguments = argumentLine(
            std::vector<std::string>(entry->command.begin() + 1, entry->command.end()));
        info.workFolder = entry->workFolder;
        // A name the code page cannot write is left to the caller's own label.
        info.description = utf8ToAnsiExactly(entry->name).value_or(std::string());
    }
    info.found = !info.targetPath.empty();
    return info;
}

ShortcutIcon readShortcutIcon(Platform& platform, const std::string& path) {
    ShortcutIcon icon;
    if (isWindowsShortcutPath(path)) {
        // Passes false for mayAsk, so looking up an icon does not request the asking that
        // readShortcut can allow.
        if (const std::optional<ShellShortcut> shell = platform.shellShortcut(path, false)) {
            icon.path = shell->iconPath;
            icon.index = shell->iconIndex;
        } else if (const std::optional<ShellLink> link = loadShellLink(platform, path)) {
            icon.path = link->iconPath();
            icon.index = link->iconIndex;
        }
    } else if (isDesktopEntryPath(path)) {
        if (const std::optional<DesktopEntry> entry = platform.readDesktopEntry(path)) {
            icon = desktopEntryIcon(*entry, platform.pathSeparator());
        }
    }
    return icon;
}

// Splits icons into files and theme names by the separator alone: "/usr/share/a.png" stays a path,
// while "editor.png" becomes the theme name "editor".
ShortcutIcon desktopEntryIcon(const DesktopEntry& entry, char separator) {
    ShortcutIcon icon;
    icon.path = entry.icon;
    // A name without a folder is looked up in the icon theme, without its extension.
    icon.themeName = !icon.path.empty() && icon.path.find(separator) == std::string::npos;
    if (icon.themeName) {
        for (const char* ext : {".png", ".svg", ".xpm"}) {
            // The listed extensions are all four characters long, hence the 4. A name that is
            // nothing but ".png" is kept, since cutting it would leave an empty name, and the
            // break lets at most one extension go.
            if (endsWithFolded(icon.path, ext) && icon.path.size() > 4) {
                icon.path.resize(icon.path.size() - 4);
                break;
            }
        }
    }
    return icon;
}

// Joins arguments by the quoting rules Windows programs commonly use to split a command line.
// Backslashes are special only in front of a quote, so they are counted and written once the next
// character is known.
std::string argumentLine(const std::vector<std::string>& arguments) {
    std::string result;
    for (const std::string& argument : arguments) {
        if (!result.empty()) {
            result += ' ';
        }
        // An empty argument has to be quoted, as it would vanish from the line otherwise.
        // Backslashes alone need no quotes: C:\a\b is copied unchanged.
        if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
            result += argument;
            continue;
        }
        result += '"';
        std::size_t backslashes = 0;
        for (char c : argument) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') {
                // Doubles the backslashes before a quote and adds one for the quote itself: one
                // backslash and a quote come out as three backslashes and a quote.
                result.append(backslashes * 2 + 1, '\\');
            } else {
                result.append(backslashes, '\\');
            }
            backslashes = 0;
            result += c;
        }
        result.append(backslashes * 2, '\\'); // before the closing quote
        result += '"';
    }
    return result;
}

} // namespace tarn
