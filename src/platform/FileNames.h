#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn {

class Platform;
class UserInterface;

// Names and paths between the file system's spelling and the configuration's code page, in
// which commands are stored.

// Nothing when the name holds a character the code page cannot write.
std::optional<std::string> fileNameToAnsi(Platform& platform, std::string_view name);
std::string ansiToFileName(Platform& platform, std::string_view ansi);

inline constexpr const char* kPathNotHeldMessage =
    "Tarnwick's configuration cannot hold a character of this path:\r";

// A path a chooser gave (the file system's spelling) as the configuration stores it. A path the
// code page cannot hold is refused with a message naming it: nothing. Without a platform the
// path is taken as it is.
std::optional<std::string> chosenPathForConfiguration(Platform* platform, UserInterface& ui,
                                                      const std::optional<std::string>& chosen);

// A stored path (the configuration's code page) as a chooser is to start from it: in the file
// system's spelling, so that a folder whose name has a letter outside ASCII is found. Without a
// platform the path is taken as it is.
std::string chooserStartPath(Platform* platform, std::string_view stored);

} // namespace tarn
