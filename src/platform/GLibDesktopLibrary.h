#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DesktopLibrary.h"

namespace tarn {

struct GLibDesktopLibraryOptions {
    // The terminal and its argument for a command that Terminal=true entries run in. Default:
    // the desktop's terminal setting (GNOME's "default-applications.terminal") when that names
    // an installed program, else "x-terminal-emulator -e", which every Debian terminal offers.
    std::optional<std::vector<std::string>> terminal;
    // The current desktops, separated by ':' as XDG_CURRENT_DESKTOP has them; default: that
    // variable at each read.
    std::optional<std::string> currentDesktops{};
};

// Desktop entries and user folders as GLib reads them (GKeyFile, g_get_user_special_dir), the
// way GNOME and most launchers do: escapes, lists, localised names by the user's locale
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Exec is split as GLib's launcher splits it (shell
// quoting); its field codes (%f, %U, %i, %c, %k, ...) stand for files and the entry's own
// name, icon and place, which a stored command has none of, so they are left out, and %% is
// a '%'. A TryExec program is looked for on PATH.
class GLibDesktopLibrary final : public DesktopLibrary {
public:
    explicit GLibDesktopLibrary(GLibDesktopLibraryOptions options = {});

    std::optional<DesktopEntry> readDesktopEntry(std::string_view contents) override;
    // Read once per process, as GLib does.
    std::optional<std::string> userFolder(UserFolder which) override;

    // The desktop's terminal setting, else "x-terminal-emulator -e".
    static std::vector<std::string> desktopTerminal();
    // An Exec value without its field codes: a '%' and the letter after it go, "%%" stays
    // one '%'; any other '%' stays.
    static std::string withoutFieldCodes(std::string_view exec);

private:
    GLibDesktopLibraryOptions options_;
};

} // namespace tarn
