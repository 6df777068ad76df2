#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarn {

// The user's folders as the desktop names them in "user-dirs.dirs": lines such as
//   XDG_DESKTOP_DIR="$HOME/Desktop"
// Only values in double quotes that start with "$HOME" (followed by "/" or nothing) or with
// "/" count; a backslash inside the quotes takes the next character as it is. The result maps
// each key to its absolute folder, without a trailing "/" (the root stays "/"). Lines that do
// not follow the form are skipped, as the desktop's own reader skips them.
std::map<std::string, std::string> parseUserDirs(std::string_view text, const std::string& home);

} // namespace tarn
