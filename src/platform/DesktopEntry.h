#pragma once

#include <string>
#include <vector>

namespace tarn {

// What a desktop entry (".desktop") of the POSIX desktops says, as the desktop's own library
// reads it. Texts are UTF-8, as the file has them.
struct DesktopEntry {
    // The entry's Name for the user's language (Name[de_DE], Name[de], then Name).
    std::string name{};
    // The program and its arguments from Exec, the launcher's field codes left out. An entry
    // that runs in a terminal (Terminal=true) starts with the terminal and its argument for a
    // command ("x-terminal-emulator", "-e"), so that the command shows where it runs. Empty
    // when the entry runs nothing (no Exec, an unclosed quote).
    std::vector<std::string> command{};
    bool terminal = false;
    std::string workFolder{}; // Path
    std::string icon{};       // Icon as written: a theme name or a file
    // False for an entry the desktop leaves out of its menus: Hidden or NoDisplay, a TryExec
    // program that is not installed, OnlyShowIn or NotShowIn that leaves out the current
    // desktop.
    bool shown = true;

    bool operator==(const DesktopEntry&) const = default;
};

} // namespace tarn
