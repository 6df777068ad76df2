#pragma once

#include "platform/Platform.h"

#include <optional>
#include <string>

namespace tarn {

// Windows shortcuts through the shell's link objects (IShellLink with IPersistFile). The
// calling thread must have started the object services (CoInitializeEx).
class Win32ShellLink {
public:
    // The shortcut's target, arguments, work folder, description and icon location; a moved
    // target is looked for, silently and for a second at most unless `mayAsk`. Nothing when
    // the file cannot be loaded as a shortcut.
    static std::optional<ShellShortcut> read(const std::string& path, bool mayAsk);
    // Writes a shortcut file; false when the shell could not.
    static bool write(const std::string& path, const ShellShortcut& shortcut);
};

} // namespace tarn
