#include "config/ConfigFile.h"

#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "shared/AtomicFile.h"
#include "shared/UserInterface.h"

namespace tarn {

ReadResult loadConfigurationFile(const std::string& path, Configuration& config, bool ntFamily,
                                 bool stamped) {
    config.applyDefaults(ntFamily);
    ReadResult result;
    std::optional<SharedBytes> image = readFileImage(path, stamped ? &result.stamp : nullptr);
    if (!image) {
        const int error = errno;
        result.status = ReadResult::Status::CannotOpen;
        result.reason = fileFailureReason(path, error);
        errno = error;
        return result;
    }
    ParseResult parsed = parseConfiguration(*image, config, ntFamily);
    if (!parsed) {
        result.status = ReadResult::Status::Damaged;
        result.damageTag = parsed.damageTag;
    }
    return result;
}

bool saveConfigurationFile(const std::string& path, const Configuration& config,
                           FileStamp* written) {
    // Made while it is written: a large configuration is not held a second time as its image.
    return writeFileAtomically(
        path, [&config](const ByteSink& sink) { return streamConfiguration(config, sink); },
        PathKind::Given, written);
}

void tellCannotWrite(UserInterface& ui, const std::string& path, int error) {
    ui.showPathMessage("Cannot write configuration file:\r",
                       path + "\r" + fileFailureReason(path, error));
}

ReadResult readConfiguration(const std::string& path, Configuration& config, UserInterface& ui,
                             bool ntFamily) {
    config.applyDefaults(ntFamily);
    // Only a file that is not there is offered to be made: a loop of links, a folder that may
    // not be searched or another user's link is a reason to read out, not a missing file.
    const std::optional<FileStamp> there = FileStamp::metadataOf(path);
    const std::optional<std::string> foreign = foreignLink(path);
    if (!there || foreign) {
        const int error = errno;
        ui.showPathMessage("Cannot read configuration file:\r",
                           path + "\r" + fileFailureReason(path, error));
        return ReadResult{ReadResult::Status::CannotOpen, {}, fileFailureReason(path, error), {}};
    }
    if (!there->exists) {
        if (!ui.askYesNoPath("Configuration file does not exist.  Create empty one?\r", path)) {
            return ReadResult{ReadResult::Status::Declined, {}, {}, {}};
        }
        writeConfiguration(path, config, ui);
    }
    ReadResult result = loadConfigurationFile(path, config, ntFamily, true);
    if (result.status == ReadResult::Status::CannotOpen) {
        ui.showPathMessage("Cannot read configuration file:\r", path + "\r" + result.reason);
    }
    return result;
}

bool writeConfiguration(const std::string& path, const Configuration& config, UserInterface& ui,
                        FileStamp* written) {
    if (!saveConfigurationFile(path, config, written)) {
        tellCannotWrite(ui, path, errno);
        return false;
    }
    return true;
}

} // namespace tarn
