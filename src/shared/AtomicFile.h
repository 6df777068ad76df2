#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/Text.h"

namespace tarn {

// Writes the data to a new file in the same folder and renames it over `path`, so that a failed
// or interrupted save leaves the old file whole. A symbolic link at `path` is followed, so the
// file it points to is replaced and the link stays. False on any failure; the old file is then
// untouched and no temporary file is left behind.
bool writeFileAtomically(const std::string& path, std::string_view data);

// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);

// The whole file in a buffer that is not cleared before the read and that texts can share:
// for the configuration, which can be large and whose texts point into its image.
std::optional<SharedBytes> readFileImage(const std::string& path);

bool fileExists(const std::string& path);

} // namespace tarn
