#pragma once

#include <string>

#include "config/Configuration.h"
#include "shared/ByteSink.h"

namespace tarn {

// The file image of the configuration, in the current format with the standard record sizes,
// handed to `sink` in pieces of a small buffer as it is made, so that a large configuration is
// never held twice. False when the configuration holds more records than the file has slots for
// (a file written from it could not be read back; nothing is handed over then), or when the sink
// refused a piece.
bool streamConfiguration(const Configuration& config, const ByteSink& sink);

// The same image in memory.
bool serializeConfiguration(const Configuration& config, std::string& out);

} // namespace tarn
