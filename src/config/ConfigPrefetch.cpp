#include "config/ConfigPrefetch.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace tarn {

namespace {

std::int64_t nowOnFileClock() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t changedNs(const FileStamp& s) {
    return s.changedSeconds * 1'000'000'000 + s.changedNanoseconds;
}

} // namespace

ConfigPrefetch::ConfigPrefetch(std::string path, bool ntFamily) {
    outcome_.path = std::move(path);
    outcome_.ntFamily = ntFamily;
    try {
        thread_ = std::thread([this] { readAhead(outcome_); });
        started_ = true;
    } catch (const std::system_error&) {
        started_ = false;
    }
}

ConfigPrefetch::~ConfigPrefetch() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ConfigPrefetch::readAhead(Outcome& o) {
    o.startedNs = nowOnFileClock();
    try {
        o.before = FileStamp::metadataOf(o.path);
        o.read = loadConfigurationFile(o.path, o.config, o.ntFamily, true);
        o.after = FileStamp::metadataOf(o.path);
    } catch (...) {
        // Out of memory, say: the read at its place meets it, or manages, as without this one.
        o.read.status = ReadResult::Status::CannotOpen;
    }
}

bool ConfigPrefetch::usable(const Outcome& o, const std::string& path, bool ntFamily,
                            const std::optional<FileStamp>& now) {
    if (o.path != path || o.ntFamily != ntFamily) {
        return false;
    }
    if (o.read.status != ReadResult::Status::Ok && o.read.status != ReadResult::Status::Damaged) {
        return false;
    }
    if (!o.before || !o.after || !now || !now->exists || !o.read.stamp.exists) {
        return false;
    }
    // The descriptor read and the path looked at before, after and now: one file, untouched.
    if (!o.before->sameMetadata(*o.after) || !o.after->sameMetadata(*now) ||
        !o.read.stamp.sameMetadata(*now)) {
        return false;
    }
    // A write in the same tick of the file clock as the last change would leave every time
    // as it was; one that old cannot have been followed by such a write unseen.
    return changedNs(*now) + kCoarseClockMarginNs <= o.startedNs;
}

bool ConfigPrefetch::take(const std::string& path, bool ntFamily,
                          const std::optional<FileStamp>& now, Configuration& config,
                          ReadResult& result) {
    if (!started_) {
        return false;
    }
    thread_.join();
    started_ = false;
    const bool ok = usable(outcome_, path, ntFamily, now);
    if (ok) {
        config = std::move(outcome_.config);
        result = std::move(outcome_.read);
    }
    // Not held while the file is read again.
    outcome_.config = Configuration{};
    outcome_.read = ReadResult{};
    return ok;
}

} // namespace tarn
