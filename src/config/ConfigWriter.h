#pragma once

#include <string>

#include "config/Configuration.h"
#include "shared/ByteSink.h"

namespace tarn {

class ContentHash;

// The file image of the configuration, in the current format with the standard record sizes,
// handed to `sink` in pieces of a small buffer as it is made, so that a large configuration is
// never held twice. False when the configuration holds more records than the file has slots for
// (a file written from it could not be read back; nothing is handed over then), or when the sink
// refused a piece.
bool streamConfiguration(const Configuration& config, const ByteSink& sink);

// The same, with the image made on a thread of its own while the calling thread hands the
// pieces before to `sink`, in the same order, so that making and writing overlap. `hash`, when
// given, takes in every piece on the making thread. The sink is only ever called on the calling
// thread; once it refuses a piece it is not called again.
bool streamConfigurationAhead(const Configuration& config, const ByteSink& sink,
                              ContentHash* hash);

// The same image in memory.
bool serializeConfiguration(const Configuration& config, std::string& out);

} // namespace tarn
