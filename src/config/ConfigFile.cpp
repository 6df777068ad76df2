#include "config/ConfigFile.h"

#include <future>
#include <system_error>

#include "config/ConfigPrefetch.h"
#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "config/LargestConfiguration.h"
#include "shared/AtomicFile.h"
#include "shared/ContentHash.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

// Of a file larger than any configuration, only this much is read: enough for the header, the
// blocks and the lists, where a file that is not a configuration shows its damage, and for
// every configuration that ends before its lists' items. Nothing further is ever read of it.
constexpr std::size_t kOversizedFileHead = 64 * 1024;

// The file's image, or nothing with `result` telling why.
std::optional<SharedBytes> readImageOf(const std::string& path, ReadResult& result, bool stamped) {
    // A huge or sparse file is not taken into memory whole: only its head is read, and what
    // the reader makes of it decides. A file that is no configuration shows its damage there;
    // one whose configuration goes on past the head is refused where the reader runs out.
    std::uint64_t fileSize = 0;
    std::optional<SharedBytes> image = readFileImage(
        path,
        [](std::uint64_t size) {
            return size > kLargestConfigurationFile ? kOversizedFileHead
                                                    : static_cast<std::size_t>(size);
        },
        fileSize, stamped ? &result.stamp : nullptr);
    if (!image) {
        const int error = errno;
        result.status = ReadResult::Status::CannotOpen;
        result.reason = fileFailureReason(path, error);
        errno = error;
    }
    return image;
}

} // namespace

ReadResult loadConfigurationFile(const std::string& path, Configuration& config, bool ntFamily,
                                 bool stamped) {
    config.applyDefaults(ntFamily);
    ReadResult result;
    std::optional<SharedBytes> image = readImageOf(path, result, stamped);
    if (!image) {
        return result;
    }
    // The fingerprint (a few milliseconds on a large file) is made while the image is parsed;
    // both only read it.
    std::future<std::uint64_t> fingerprint;
    if (stamped && result.stamp.exists) {
        const std::string_view bytes = image->view();
        try {
            fingerprint =
                std::async(std::launch::async, [bytes] { return ContentHash::of(bytes); });
        } catch (const std::system_error&) {
            result.stamp.hash = ContentHash::of(bytes); // no thread for it: here, first
        }
    }
    ParseResult parsed = parseConfiguration(*image, config, ntFamily);
    if (fingerprint.valid()) {
        result.stamp.hash = fingerprint.get();
    }
    if (!parsed) {
        result.status = ReadResult::Status::Damaged;
        result.damageTag = parsed.damageTag;
    }
    return result;
}

ReadResult loadConfigurationFile(const std::string& path, Configuration& config,
                                 DeferredItems& items, bool ntFamily) {
    config.applyDefaults(ntFamily);
    ReadResult result;
    std::optional<SharedBytes> image = readImageOf(path, result, false);
    if (!image) {
        return result;
    }
    ParseResult parsed =
        parseConfigurationDeferringItems(std::move(*image), config, items, ntFamily);
    if (!parsed) {
        result.status = ReadResult::Status::Damaged;
        result.damageTag = parsed.damageTag;
    }
    return result;
}

bool saveConfigurationFile(const std::string& path, const Configuration& config, FileStamp* written,
                           OldFileKept* keep) {
    // Made while it is written, on a thread of its own that also takes the fingerprint, while
    // this one writes the pieces before: a large configuration is not held a second time as its
    // image, and the making costs hardly any time beyond the writing.
    const HashingProducer produce = [&config](const ByteSink& sink, ContentHash* hash) {
        return streamConfigurationAhead(config, sink, hash);
    };
    return writeFileAtomically(path, produce, PathKind::Given, written, keep);
}

void tellCannotWrite(UserInterface& ui, const std::string& path, int error) {
    ui.showPathMessage("Cannot write configuration file:\r",
                       path + "\r" + fileFailureReason(path, error));
}

ReadResult readConfiguration(const std::string& path, Configuration& config, UserInterface& ui,
                             bool ntFamily, ConfigPrefetch* ahead) {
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
    ReadResult result;
    if (ahead == nullptr ||
        !ahead->take(path, ntFamily, FileStamp::metadataOf(path), config, result)) {
        result = loadConfigurationFile(path, config, ntFamily, true);
    }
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
