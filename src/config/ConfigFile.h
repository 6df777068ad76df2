#pragma once

#include <string>

#include "config/Configuration.h"

namespace tarn {

class UserInterface;

struct ReadResult {
    enum class Status {
        Ok,
        Declined,   // the file did not exist and the user did not want an empty one
        CannotOpen, // the file could not be read; the user was told
        Damaged,    // `damageTag` says where; the caller tells the user and ends
    };
    Status status = Status::Ok;
    std::string damageTag;
};

// Fills `config` from the file at `path`, offering to create an empty one when there is none.
// The system family decides two defaults (the NT family, and every non-Windows system, count
// as NT).
ReadResult readConfiguration(const std::string& path, Configuration& config, UserInterface& ui,
                             bool ntFamily = true);

// Writes the configuration safely over the file at `path`. On failure the user is told
// "Cannot write configuration file:" with the path, the old file is left whole, and the result
// is false.
bool writeConfiguration(const std::string& path, const Configuration& config, UserInterface& ui);

// Without asking or telling anyone: for tools and tests.
ReadResult loadConfigurationFile(const std::string& path, Configuration& config,
                                 bool ntFamily = true);
bool saveConfigurationFile(const std::string& path, const Configuration& config);

} // namespace tarn
