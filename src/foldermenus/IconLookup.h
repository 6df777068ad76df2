#pragma once

#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace tarn {

// Where the shell's answer sits in the system image list; set only by the shell fallback.
struct ShellImage {
    int index = -1;
    bool fromSystemList = false;
};

// The size argument of lookupIcon that asks for the small icon; any other asks for the large.
inline constexpr int kSmallIconSize = 2;
// Icon numbers from here on are not looked for in the file.
inline constexpr int kMaxIconNumber = 100000;

// The icon of the program, document or folder that a command text starts, in this order of
// tries: no icon for an empty, "(none)" or built-in ("*") command; a leading "~" read as the
// home folder; none for a file on a
// removable drive, which is not touched; a shortcut's icon location in place of the file;
// a bare program name as the system finds it; icon `iconNumber` of the file itself; the
// shell's icon for the file (for a document the shell knows nothing of, and with
// askForDocumentProgram, the icon of the program that opens it).
//
// iconNumber may be replaced (by a shortcut's icon number, or 0 when the file's own icons are
// not used). An iconCount of -1 asks for the number of icons in the file; after the shell
// fallback it is 1 when the shell gave an icon and 0 otherwise.
std::optional<IconSource> lookupIcon(Platform& platform, std::string_view commandText,
                                     char separator, int& iconNumber, int& iconCount, int size,
                                     ShellImage* shellImage = nullptr,
                                     bool askForDocumentProgram = false);

} // namespace tarn
