#pragma once

#include <string>

#include "config/Configuration.h"

namespace tarn {

// The file image of the configuration, in the current format with the standard record sizes.
// False when the configuration holds more records than the file has slots for; a file written
// from it could not be read back.
bool serializeConfiguration(const Configuration& config, std::string& out);

} // namespace tarn
