/*
 * Loads and saves the configuration at two levels: a silent pair that only returns a result, and a
 * pair on top of it that asks and informs the user. Loading sets defaults, reads the whole file
 * into memory and parses it there. Saving streams the bytes through an atomic file write.
 */
#include "config/ConfigFile.h"

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

// After any failure `config` holds plain defaults, not a half-read file: they are set before
// opening, and the parser sets them again on damage.
ReadResult loadConfigurationFile(const std::string& path, Configuration& config, bool ntFamily) {
    config.applyDefaults(ntFamily);
    std::optional<SharedBytes> image = readFileImage(path);
    if (!image) {
        return ReadResult{ReadResult::Status::CannotOpen, {}};
    }
    ParseResult parsed = parseConfiguration(*image, config, ntFamily);
    if (!parsed) {
        return ReadResult{ReadResult::Status::Damaged, parsed.damageTag};
    }
    return ReadResult{};
}

bool saveConfigurationFile(const std::string& path, const Configuration& config) {
    // Made while it is written: a large configuration is not held a second time as its image.
    return writeFileAtomically(
        path, [&config](const ByteSink& sink) { return streamConfiguration(config, sink); });
}

ReadResult readConfiguration(const std::string& path, Configuration& config, UserInterface& ui,
                             bool ntFamily) {
    config.applyDefaults(ntFamily);
    if (!fileExists(path)) {
        if (!ui.askYesNoPath("Configuration file does not exist.  Create empty one?\r", path)) {
            return ReadResult{ReadResult::Status::Declined, {}};
        }
        // Writes the defaults set above; the load below then reads the new file like any other.
        writeConfiguration(path, config, ui);
    }
    ReadResult result = loadConfigurationFile(path, config, ntFamily);
    if (result.status == ReadResult::Status::CannotOpen) {
        ui.showPathMessage("Cannot read configuration file:\r", path);
    }
    return result;
}

bool writeConfiguration(const std::string& path, const Configuration& config, UserInterface& ui) {
    if (!saveConfigurationFile(path, config)) {
        ui.showPathMessage("Cannot write configuration file:\r", path);
        return false;
    }
    return true;
}

} // namespace tarn
