/*
 * Finds where a command's icon comes from by narrowing one file name step by step. The program
 * part of the command is put in the disk's spelling, swapped for a shortcut's icon location when
 * there is one, and resolved to a full name. The icon is then taken from that file by number, or
 * from the shell through shellFallback. iconNumber and iconCount are read as well as written, so
 * the caller sets both before the call.
 */
#include "foldermenus/IconLookup.h"

#include "commands/CommandSyntax.h"
#include "config/CommandRecord.h"
#include "foldermenus/Shortcut.h"
#include "platform/FileNames.h"

#include <string>

namespace tarn {

namespace {

// Asks the shell about the file itself first; the program that opens the document is tried only
// when that gives nothing and the caller wants it. Whatever iconCount held before, it leaves here
// as 1 or 0.
std::optional<IconSource> shellFallback(Platform& platform, const std::string& file, bool small,
                                        int& iconCount, ShellImage* shellImage,
                                        bool askForDocumentProgram) {
    std::optional<ShellIcon> shell = platform.shellIcon(file, small);
    if (!shell && askForDocumentProgram) {
        std::string document = file;
        // The program is looked up for the document a shortcut leads to, not for the shortcut. A
        // Windows shortcut's target is converted from the code page first, while a desktop entry's
        // target is used as it stands.
        if (isShortcutPath(document)) {
            const ShortcutInfo target = readShortcut(platform, document, false);
            if (target.found) {
                document = isWindowsShortcutPath(document)
                               ? ansiToFileName(platform, target.targetPath)
                               : target.targetPath;
            }
        }
        const std::optional<std::string> program = platform.programForDocument(document);
        shell = platform.shellIcon(program ? *program : file, small);
    }
    if (shell && shellImage != nullptr) {
        shellImage->index = shell->imageIndex;
        shellImage->fromSystemList = true;
    }
    iconCount = shell ? 1 : 0;
    if (!shell) {
        return std::nullopt;
    }
    return shell->icon;
}

} // namespace

std::optional<IconSource> lookupIcon(Platform& platform, std::string_view commandText,
                                     char separator, int& iconNumber, int& iconCount, int size,
                                     ShellImage* shellImage, bool askForDocumentProgram) {
    // Cleared before the first early return, so a caller that reuses the struct never sees the
    // previous lookup's answer.
    if (shellImage != nullptr) {
        *shellImage = ShellImage{};
    }
    if (commandText.empty() || commandText.front() == '*' ||
        commandText == CommandRecord::kNoneText) {
        return std::nullopt;
    }
    std::string program = splitCommandLine(commandText, separator).program;
    if (separatorInUse(separator)) {
        program = program.substr(0, program.find(separator));
    }
    // The command is code-page text; the disk is asked with its own spelling of the name, and
    // a leading "~" as the shell would read it (the stored text keeps it).
    std::string file = platform.expandHomeFolder(ansiToFileName(platform, program));
    if (file.empty() || platform.onRemovableDrive(file)) {
        return std::nullopt;
    }
    const bool small = size == kSmallIconSize;

    if (isShortcutPath(file)) {
        const ShortcutIcon location = readShortcutIcon(platform, file);
        if (location.themeName) {
            // The desktop entry's own shell icon stands in when the theme lacks the name.
            IconSource theme;
            theme.kind = IconSource::Kind::ThemeIcon;
            theme.name = location.path;
            theme.path = file;
            theme.small = small;
            iconNumber = 0;
            iconCount = 1;
            return theme;
        }
        if (!location.path.empty()) {
            // A Windows shortcut stores its icon location in the code page, a desktop entry
            // in the file system's spelling.
            file = platform.expandHomeFolder(isWindowsShortcutPath(file)
                                                 ? ansiToFileName(platform, location.path)
                                                 : location.path);
            // The shortcut's number replaces the caller's only together with its path. Without a
            // path, the shortcut file itself goes on with the caller's number.
            iconNumber = location.index;
            // Tested again because a shortcut on a fixed disk can name an icon file on a removable
            // one.
            if (platform.onRemovableDrive(file)) {
                return std::nullopt;
            }
        }
    }

    const std::optional<std::string> resolved = platform.resolveBareName(file);
    const FileKind kind = resolved ? platform.fileKind(*resolved) : FileKind::Missing;
    if (resolved) {
        file = *resolved;
    }
    // A folder, a missing file or too high a number has no numbered icon to offer, so the number
    // drops to 0. An unresolved name still goes to the shell as it is.
    if (kind != FileKind::File || iconNumber >= kMaxIconNumber) {
        iconNumber = 0;
        return shellFallback(platform, file, small, iconCount, shellImage, askForDocumentProgram);
    }

    const int held = platform.iconCount(file);
    if (iconCount == -1) {
        iconCount = held;
    }
    // With 3 icons held, numbers 0 to 2 are served from the file; 3, or a negative number from a
    // shortcut, goes to the shell.
    if (iconNumber >= 0 && iconNumber < held) {
        return IconSource::fileIcon(file, iconNumber, small);
    }
    return shellFallback(platform, file, small, iconCount, shellImage, askForDocumentProgram);
}

} // namespace tarn
