#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "config/ConfigFile.h"
#include "config/Configuration.h"
#include "shared/FileStamp.h"

namespace tarn {

// The configuration read ahead on a thread of its own while the editor starts (the window
// system, the other editor, the utility's answer), so that a large file is not read only when
// the start comes to it. The read there is taken only when it is provably what a read then
// would give; else the file is read again. The thread tells the user nothing: what a read says
// is said by readConfiguration, at its place in the start.
class ConfigPrefetch {
public:
    // File times come from the kernel's coarse clock: a change within this long of the start
    // of the read ahead (or after it) may have left the times as they were.
    static constexpr std::int64_t kCoarseClockMarginNs = 100'000'000;

    // What the read ahead found, and what the file was around it.
    struct Outcome {
        std::string path;
        bool ntFamily = true;
        // When the read ahead began, on the clock of file times (ns since the epoch).
        std::int64_t startedNs = 0;
        // The file looked at before and after the read.
        std::optional<FileStamp> before;
        std::optional<FileStamp> after;
        ReadResult read;
        Configuration config;
    };

    // Starts the read ahead of `path`; without a thread for it, nothing is read ahead.
    ConfigPrefetch(std::string path, bool ntFamily);
    // Waits for the read ahead.
    ~ConfigPrefetch();
    ConfigPrefetch(const ConfigPrefetch&) = delete;
    ConfigPrefetch& operator=(const ConfigPrefetch&) = delete;

    // Waits for the read ahead and hands it over when it can stand for a read of `path` now,
    // `now` being the file's stat now; true then. Else (or the second time) the read ahead is
    // dropped and false returned.
    bool take(const std::string& path, bool ntFamily, const std::optional<FileStamp>& now,
              Configuration& config, ReadResult& result);

    // The read ahead, on the calling thread: loads `o.path` as loadConfigurationFile does,
    // stamped, between two looks at the file.
    static void readAhead(Outcome& o);
    // Whether the read ahead can stand for a read of `path` now: the same file, unchanged from
    // before the read ahead until `now`, and last changed well before the read ahead began.
    // Only a load that found a configuration or damage stands; a failure is read again for its
    // reason.
    static bool usable(const Outcome& o, const std::string& path, bool ntFamily,
                       const std::optional<FileStamp>& now);

private:
    Outcome outcome_;
    std::thread thread_;
    bool started_ = false;
};

} // namespace tarn
