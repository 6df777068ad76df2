#pragma once

#include <string>

#include "config/Configuration.h"
#include "shared/FileStamp.h"

namespace tarn {

struct OldFileKept;
class ConfigPrefetch;
class DeferredItems;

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
    // CannotOpen: why, in the system's words.
    std::string reason;
    // Ok: what the file was when it was read, to tell a later change by another program.
    FileStamp stamp;
};

// Fills `config` from the file at `path`, offering to create an empty one when there is none.
// The system family decides two defaults (the NT family, and every non-Windows system, count
// as NT). `ahead`, when given, is taken in place of the load when it can stand for it; the
// user is told the same either way.
ReadResult readConfiguration(const std::string& path, Configuration& config, UserInterface& ui,
                             bool ntFamily = true, ConfigPrefetch* ahead = nullptr);

// Writes the configuration safely over the file at `path`. On failure the user is told
// "Cannot write configuration file:" with the path and the system's reason, the old file is
// left whole, and the result is false. `written` receives what the file is after a success.
bool writeConfiguration(const std::string& path, const Configuration& config, UserInterface& ui,
                        FileStamp* written = nullptr);

// The message of a failed write: the path, then why.
void tellCannotWrite(UserInterface& ui, const std::string& path, int error);

// Without asking or telling anyone: for tools and tests. On failure errno tells why. With
// `stamped` the result's stamp tells what the file was (a fingerprint of its bytes costs a few
// milliseconds on a large file, which only the editor needs). `keep`, when given, asks for the
// file replaced to be kept as a backup (see OldFileKept).
ReadResult loadConfigurationFile(const std::string& path, Configuration& config,
                                 bool ntFamily = true, bool stamped = false);
// The same with the lists' items left in the file's image, to be read one list at a time
// (DeferredItems in ConfigReader.h).
ReadResult loadConfigurationFile(const std::string& path, Configuration& config,
                                 DeferredItems& items, bool ntFamily = true);
bool saveConfigurationFile(const std::string& path, const Configuration& config,
                           FileStamp* written = nullptr, OldFileKept* keep = nullptr);

} // namespace tarn
