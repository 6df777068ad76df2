#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn {

class Platform;

// Names and paths between the file system's spelling and the configuration's code page, in
// which commands are stored.

// Nothing when the name holds a character the code page cannot write.
std::optional<std::string> fileNameToAnsi(Platform& platform, std::string_view name);
std::string ansiToFileName(Platform& platform, std::string_view ansi);

} // namespace tarn
