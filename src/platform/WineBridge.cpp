#include "platform/WineBridge.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarn {

namespace {

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string seconds(int ms) {
    const int s = (ms + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

// Writes all of it; a bridge that is gone gives EPIPE, not a signal that would end the editor.
bool writeAll(int fd, std::string_view data) {
    sigset_t pipeSignal;
    sigset_t old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    bool ok = true;
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    if (!ok && errno == EPIPE) {
        const timespec zero{};
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

} // namespace

WineBridge::WineBridge(WineBridgeSettings settings) : settings_(std::move(settings)) {}

WineBridge::~WineBridge() {
    stop();
}

std::optional<WineBridgeSettings> WineBridge::fromEnvironment(const std::string& ownProgram,
                                                              int sendTimeoutMs) {
    std::optional<std::string> prefix = variable("TARNWICK_WINEPREFIX");
    if (!prefix) {
        prefix = variable("WINEPREFIX");
    }
    if (!prefix) {
        return std::nullopt;
    }
    WineBridgeSettings s;
    s.prefix = *prefix;
    if (std::optional<std::string> bridge = variable("TARNWICK_BRIDGE")) {
        s.bridgeProgram = *bridge;
    } else {
        const std::size_t slash = ownProgram.rfind('/');
        s.bridgeProgram =
            (slash == std::string::npos ? std::string(".") : ownProgram.substr(0, slash)) +
            "/tarnwick-bridge.exe";
    }
    if (std::optional<std::string> wine = variable("TARNWICK_WINE")) {
        s.wineProgram = *wine;
    }
    if (std::optional<std::string> start = variable("TARNWICK_BRIDGE_START_MS")) {
        int value = 0;
        const auto [end, error] =
            std::from_chars(start->data(), start->data() + start->size(), value);
        if (error == std::errc() && end == start->data() + start->size() && value > 0 &&
            value <= 600000) {
            s.startTimeoutMs = value;
        }
    }
    // The bridge waits for the utility as long as the editor would; its answer comes after that.
    s.replyTimeoutMs = sendTimeoutMs + 2000;
    return s;
}

void WineBridge::setTroubleHandler(std::function<void(const LinkProblem&)> handler) {
    trouble_ = std::move(handler);
}

void WineBridge::fail(const std::string& reason) {
    stop();
    if (problem_) {
        return;
    }
    problem_ = LinkProblem{settings_.prefix, reason};
    if (trouble_) {
        trouble_(*problem_);
    }
}

void WineBridge::stop() {
    if (toBridge_ >= 0) {
        ::close(toBridge_); // the bridge ends at the end of its input
        toBridge_ = -1;
    }
    if (fromBridge_ >= 0) {
        ::close(fromBridge_);
        fromBridge_ = -1;
    }
    if (child_ > 0) {
        // A short grace for a clean end, then it is killed: the editor never waits on it long.
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 20 && !ended; ++i) {
            ended = ::waitpid(child_, &status, WNOHANG) == child_;
            if (!ended) {
                ::usleep(10000);
            }
        }
        if (!ended) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, &status, 0);
        }
        child_ = -1;
    }
    received_.clear();
    lines_.clear();
}

bool WineBridge::start() {
    if (problem_) {
        return false;
    }
    if (child_ > 0) {
        return true;
    }
    struct stat st {};
    if (::stat(settings_.prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        fail("the wine prefix does not exist");
        return false;
    }
    if (::stat(settings_.bridgeProgram.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fail("the bridge program " + settings_.bridgeProgram + " is missing");
        return false;
    }
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        const std::string why = std::strerror(errno);
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        fail("no pipe for the bridge: " + why);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    // The environment as it is, with the prefix wine is to use and its debug output off.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (entry.substr(0, 11) != "WINEPREFIX=" && entry.substr(0, 10) != "WINEDEBUG=") {
            env.emplace_back(entry);
        }
    }
    env.push_back("WINEPREFIX=" + settings_.prefix);
    env.push_back("WINEDEBUG=-all");
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string wineProgram = settings_.wineProgram;
    std::string bridge = settings_.bridgeProgram;
    char* argv[] = {wineProgram.data(), bridge.data(), nullptr};

    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, wineProgram.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        fail(rc == ENOENT ? settings_.wineProgram + " was not found"
                          : "wine could not be started: " + std::string(std::strerror(rc)));
        return false;
    }
    child_ = pid;
    toBridge_ = in[1];
    fromBridge_ = out[0];
    ::fcntl(fromBridge_, F_SETFL, ::fcntl(fromBridge_, F_GETFL) | O_NONBLOCK);

    const long long deadline = nowMs() + settings_.startTimeoutMs;
    for (;;) {
        std::optional<std::string> line =
            nextLine(deadline, "the bridge ended before it was ready");
        if (!line) {
            fail("the bridge did not start within " + seconds(settings_.startTimeoutMs));
            return false;
        }
        if (*line == wine::kReady) {
            return true;
        }
    }
}

bool WineBridge::readLines(bool wait, long long deadlineMs) {
    for (;;) {
        char buffer[4096];
        const ssize_t n = ::read(fromBridge_, buffer, sizeof buffer);
        if (n > 0) {
            received_.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = received_.find('\n')) != std::string::npos;) {
                std::string line = received_.substr(0, end);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                received_.erase(0, end + 1);
                if (const std::optional<wine::Event> event = wine::parseEvent(line)) {
                    events_.push_back(*event);
                } else {
                    lines_.push_back(std::move(line));
                }
            }
            if (received_.size() > wine::kMaxLineLength) {
                return false; // no line of the bridge is that long
            }
            continue; // take what else is there without waiting
        }
        if (n == 0) {
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        if (!wait || !lines_.empty()) {
            return true;
        }
        const long long left = deadlineMs - nowMs();
        if (left <= 0) {
            return true;
        }
        pollfd p{fromBridge_, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
    }
}

std::optional<std::string> WineBridge::nextLine(long long deadlineMs, const char* endReason) {
    while (lines_.empty()) {
        if (fromBridge_ < 0) {
            return std::nullopt;
        }
        if (!readLines(true, deadlineMs)) {
            fail(endReason);
            return std::nullopt;
        }
        if (lines_.empty() && nowMs() >= deadlineMs) {
            return std::nullopt;
        }
    }
    std::string line = std::move(lines_.front());
    lines_.erase(lines_.begin());
    return line;
}

std::optional<std::vector<std::string>> WineBridge::request(const std::string& line,
                                                            bool* answered) {
    if (answered != nullptr) {
        *answered = false;
    }
    if (!start()) {
        return std::nullopt;
    }
    lines_.clear(); // nothing but replies to earlier requests, which have had their answer
    if (!writeAll(toBridge_, line + "\n")) {
        fail("the bridge ended");
        return std::nullopt;
    }
    const long long deadline = nowMs() + settings_.replyTimeoutMs;
    for (;;) {
        std::optional<std::string> reply = nextLine(deadline, "the bridge ended");
        if (!reply) {
            if (!problem_) {
                fail("the bridge did not answer within " + seconds(settings_.replyTimeoutMs));
            }
            return std::nullopt;
        }
        if (wine::isReply(*reply)) {
            if (answered != nullptr) {
                *answered = true;
            }
            return wine::replyWords(*reply);
        }
    }
}

std::vector<wine::Event> WineBridge::takeEvents() {
    if (fromBridge_ >= 0 && !readLines(false, 0)) {
        fail("the bridge ended");
    }
    return std::exchange(events_, {});
}

} // namespace tarn
