#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/Platform.h"
#include "platform/WineBridgeProtocol.h"

namespace tarn {

struct WineBridgeSettings {
    std::string prefix;        // the wine prefix the utility runs in
    std::string bridgeProgram; // tarnwick-bridge.exe, as a Linux path
    std::string wineProgram = "wine";
    int startTimeoutMs = 20000; // until the bridge says it is ready
    int replyTimeoutMs = 32000; // for one reply; a sent message may take the send time-out
};

// The Linux end of the link to a utility running under wine: tarnwick-bridge.exe, started in
// the utility's prefix with pipes on its standard input and output when first needed.
//
// The first failure (no bridge program, no wine, no prefix, no "ready" in time, no reply in time,
// the bridge ending) stops it for good: the bridge is killed, the trouble handler hears why
// once, and every later request answers nothing at once, so a missing or hung wine holds the
// editor up once at most.
class WineBridge {
public:
    explicit WineBridge(WineBridgeSettings settings);
    ~WineBridge();
    WineBridge(const WineBridge&) = delete;
    WineBridge& operator=(const WineBridge&) = delete;

    // From TARNWICK_WINEPREFIX, else WINEPREFIX; nothing when neither is set (then nothing
    // changes). The bridge program is TARNWICK_BRIDGE, else "tarnwick-bridge.exe" beside
    // `ownProgram`; wine is TARNWICK_WINE, else "wine" on the PATH;
    // TARNWICK_BRIDGE_START_MS bounds its start.
    static std::optional<WineBridgeSettings> fromEnvironment(const std::string& ownProgram,
                                                             int sendTimeoutMs);

    void setTroubleHandler(std::function<void(const LinkProblem&)> handler);

    // The words of the reply to one request line; nothing for "= -" or when the bridge failed.
    // `answered` tells the two apart.
    std::optional<std::vector<std::string>> request(const std::string& line,
                                                    bool* answered = nullptr);

    bool failed() const { return problem_.has_value(); }
    const std::optional<LinkProblem>& problem() const { return problem_; }
    // Readable while the bridge's output waits to be read; -1 while it is not running.
    int descriptor() const { return fromBridge_; }
    // The event lines that arrived, without waiting for more.
    std::vector<wine::Event> takeEvents();

private:
    bool start();
    void fail(const std::string& reason);
    void stop();
    // Reads what the bridge wrote, waiting until `deadline` (monotonic ms) for a whole line
    // when `wait`; false at the end of its output or on an error.
    bool readLines(bool wait, long long deadlineMs);
    // The next line that is no event; nothing at the deadline, or when the bridge ended (which
    // fails it with `endReason`).
    std::optional<std::string> nextLine(long long deadlineMs, const char* endReason);

    WineBridgeSettings settings_;
    std::function<void(const LinkProblem&)> trouble_;
    std::optional<LinkProblem> problem_;
    pid_t child_ = -1;
    int toBridge_ = -1;
    int fromBridge_ = -1;
    std::string received_;
    std::vector<std::string> lines_;
    std::vector<wine::Event> events_;
};

} // namespace tarn
