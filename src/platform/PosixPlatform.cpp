#include "platform/PosixPlatform.h"

#include "platform/LibraryMessages.h"
#include "platform/LinkProtocol.h"
#include "platform/UnixSocket.h"
#include "platform/UtilityWindow.h"
#include "platform/WakePipe.h"
#include "platform/WindowEntry.h"
#include "platform/WindowRegistry.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <time.h>
#ifdef __linux__
#include <sys/epoll.h>
#endif
#include <sys/types.h>
#include <unistd.h>

namespace tarn {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultSendTimeoutMs = 30000;
constexpr int kMaxSendTimeoutMs = 3600 * 1000;
// A connection that has not delivered its request by then is dropped; senders write the whole
// request at once, so only a broken or hostile peer is that slow.
constexpr auto kRequestLifetime = std::chrono::seconds(5);
// Connections whose request is still to come, of one peer process and of all together. At
// either limit the oldest goes, so that held or renewed idle connections never keep out a
// sender, who writes its request as soon as it is connected.
constexpr std::size_t kMaxPendingPerPeer = 8;
constexpr std::size_t kMaxPendingConnections = 64;
// How often a send that waits for its reply lets the user-interface layer paint.
constexpr int kReplyWaitSliceMs = 15;
constexpr int kMaxAcceptsPerRound = 16;
// Once something was handled, how many more rounds may pick up what arrived meanwhile.
constexpr int kMaxRoundsAfterFirst = 64;

// The whole text must be a number from 1 to the maximum. "500" is taken, while "500ms", "0" and an
// overflowing value all give the default.
int sendTimeoutFromEnvironment() {
    const char* text = std::getenv("TARNWICK_SEND_TIMEOUT_MS");
    if (text == nullptr || *text == '\0') {
        return kDefaultSendTimeoutMs;
    }
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value <= 0 || value > kMaxSendTimeoutMs) {
        return kDefaultSendTimeoutMs;
    }
    return value;
}

// Only "no such process" counts: a process of another user answers EPERM and is alive.
bool processGone(std::int64_t pid) {
    // kill reads zero and negative numbers as process groups, and a value above INT_MAX could turn
    // into another pid when narrowed, so neither may reach it.
    if (pid <= 0 || pid > INT_MAX) {
        return true;
    }
    return ::kill(static_cast<pid_t>(pid), 0) < 0 && errno == ESRCH;
}

// Empty on failure, and also when the target does not fit into 65536 bytes.
std::string readSymbolicLink(const std::string& path) {
    std::vector<char> buffer(256);
    while (buffer.size() <= 65536) {
        ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        // readlink neither terminates the text nor reports a cut, so a completely filled buffer is
        // ambiguous: with 256 bytes, a length of 255 is surely whole and 256 is tried again with
        // 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2); // may have been cut: try again with more room
    }
    return {};
}

// Empty where the link cannot be read, for instance for lack of permission, and on systems other
// than Linux.
std::string programFileOfProcess(std::int64_t pid) {
#ifdef __linux__
    return readSymbolicLink("/proc/" + std::to_string(pid) + "/exe");
#else
    (void)pid;
    return {};
#endif
}

std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Serials start at a random point, so that a new process that gets the pid of a dead one is
// unlikely to reuse the handles whose files that one left behind.
std::uint32_t firstSerial() {
    // random_device may throw when it has no source. An exception during the initialisation of a
    // global would end the program, so the clock stands in.
    try {
        std::random_device random;
        return random();
    } catch (...) {
        return static_cast<std::uint32_t>(nowNanoseconds());
    }
}

// Shared by all instances in the process: they have the same pid in their handles, so only
// distinct serials keep their windows apart.
std::atomic<std::uint32_t> g_nextSerial{firstSerial()};

} // namespace

struct PosixPlatform::Impl {
    struct OwnWindow {
        WindowEntry entry;
        MessageHandler handler;
        UnixSocket listener;
    };

    // An accepted connection whose request is still arriving.
    struct Pending {
        UnixSocket socket;
        WindowHandle window = kNoWindow;
        LinkRequestBytes bytes{};
        std::size_t got = 0;
        Clock::time_point expires;
        std::int64_t peer = 0; // the sending process; 0 where the kernel does not tell
    };

    struct Posted {
        WindowHandle window = kNoWindow;
        std::uint32_t message = 0;
        std::int64_t wParam = 0;
        std::int64_t lParam = 0;
    };

    // While a sent message waits for its reply, arriving posts are kept for processIncoming.
    enum class PostMode { Dispatch, Queue };

    // What one call of service saw and did. An interrupted wait leaves it all false, so callers
    // simply go round again or stop.
    struct Round {
        int handled = 0;
        bool activity = false;   // some descriptor was ready
        bool extraReady = false; // the descriptor the caller waits on
        bool failed = false;
    };

    // Unknown keeps a window out of the lists without deleting its files, since a failed probe
    // proves nothing.
    enum class Liveness { Alive, Dead, Unknown };

    WindowRegistry registry;
    int sendTimeoutMs;
    std::uint32_t peerUid;
    ScreenMetrics metrics;
    std::function<MouseButtons()> mouse;
    ReplyWait replyWait;
    std::string utilityTitle;
    // The utility whose hot keys are off, so that they go on again in the same one.
    WindowHandle hotKeysOffIn = kNoWindow;
    std::map<WindowHandle, OwnWindow> windows;
    std::vector<Pending> pending;
    std::deque<Posted> posted;
    PosixFiles files;
    std::unique_ptr<DesktopWindowSource> desktop;
    std::unique_ptr<DesktopLibrary> library;
    // Raised while `posted` holds messages, which no socket shows.
    WakePipe postedWake;
    // Every descriptor that can bring a message: the wake pipe, our listeners and the
    // connections being read. Closing a descriptor takes it out of the set.
    int incomingSet = -1;
    // The utility under wine, when a prefix is set; the window its capture tells of 1426.
    std::unique_ptr<WineBridge> wine;
    int wineWatched = -1;
    WindowHandle wineTrayNotify = kNoWindow;

    // One request to the bridge; nothing when there is none, it failed or it answered "-".
    std::optional<std::vector<std::string>> askWine(const std::string& line) {
        if (!wine || wine->failed()) {
            return std::nullopt;
        }
        std::optional<std::vector<std::string>> words = wine->request(line);
        // The bridge's output wakes the user-interface loop too, so that its events are taken.
        const int fd = wine->descriptor();
        if (fd != wineWatched) {
            wineWatched = fd;
            watch(fd);
        }
        return words;
    }

    std::optional<std::int64_t> wineNumber(const std::string& line) {
        const std::optional<std::vector<std::string>> words = askWine(line);
        if (!words || words->size() != 1) {
            return std::nullopt;
        }
        return wine::number(words->front());
    }

    explicit Impl(const PosixPlatformOptions& options)
        : registry(options.runtimeFolder.value_or(WindowRegistry::folderFromEnvironment())),
          sendTimeoutMs(options.sendTimeoutMs.value_or(sendTimeoutFromEnvironment())),
          peerUid(options.peerUid.value_or(static_cast<std::uint32_t>(::geteuid()))),
          files(options.files) {
        if (sendTimeoutMs <= 0 || sendTimeoutMs > kMaxSendTimeoutMs) {
            sendTimeoutMs = kDefaultSendTimeoutMs;
        }
        std::optional<WineBridgeSettings> wineSettings = options.wine;
        if (!wineSettings && options.wineFromEnvironment) {
            wineSettings =
                WineBridge::fromEnvironment(readSymbolicLink("/proc/self/exe"), sendTimeoutMs);
        }
        if (wineSettings) {
            wine = std::make_unique<WineBridge>(std::move(*wineSettings));
        }
#ifdef __linux__
        if (registry.usable()) {
            incomingSet = ::epoll_create1(EPOLL_CLOEXEC);
            if (!watch(postedWake.fd())) {
                closeIncomingSet();
            }
        }
#endif
    }

    // The entry goes before the listener closes, so that others stop finding a window before it
    // stops answering. The remaining files follow last.
    ~Impl() {
        for (auto& [handle, window] : windows) {
            registry.removeEntry(handle);
            window.listener.close();
            registry.removeWindowFiles(handle);
        }
        closeIncomingSet();
    }

    void closeIncomingSet() {
        if (incomingSet >= 0) {
            ::close(incomingSet);
            incomingSet = -1;
        }
    }

    // Adds a descriptor to the incoming set; false when it could not be.
    bool watch(int fd) {
#ifdef __linux__
        if (incomingSet < 0 || fd < 0) {
            return false;
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        return ::epoll_ctl(incomingSet, EPOLL_CTL_ADD, fd, &event) == 0;
#else
        (void)fd;
        return false;
#endif
    }

    // Raising the pipe makes the incoming set readable, so a caller waiting on incomingDescriptor
    // learns of a post that came through no socket.
    void queuePosted(const Posted& message) {
        posted.push_back(message);
        postedWake.raise();
    }

    Clock::time_point sendDeadline() const {
        return Clock::now() + std::chrono::milliseconds(sendTimeoutMs);
    }

    // The pid sits above the serial bits: pid 7 and serial 5 give (7 << kWindowSerialBits) | 5,
    // from which pidOfHandle can recover the owner. Serial 0 is skipped, and so are serials still
    // in use here after the counter has wrapped.
    WindowHandle newHandle() const {
        auto pid = static_cast<WindowHandle>(::getpid());
        for (;;) {
            WindowHandle serial = g_nextSerial.fetch_add(1) & ((1u << kWindowSerialBits) - 1);
            WindowHandle handle = (pid << kWindowSerialBits) | serial;
            if (serial != 0 && windows.count(handle) == 0) {
                return handle;
            }
        }
    }

    // Connecting without sending anything is the whole test. The other side sees a connection that
    // closes before its request is complete and drops it.
    Liveness liveness(const WindowEntry& entry) const {
        if (processGone(entry.pid)) {
            return Liveness::Dead;
        }
        // The pid may have gone to an unrelated process: only a listening socket proves life.
        UnixSocket probe;
        switch (UnixSocket::connectTo(registry.socketPath(entry.handle), probe)) {
        case UnixSocket::ConnectResult::Connected:
        case UnixSocket::ConnectResult::Busy:
            return Liveness::Alive;
        case UnixSocket::ConnectResult::Refused:
        case UnixSocket::ConnectResult::Missing:
            return Liveness::Dead;
        case UnixSocket::ConnectResult::Failed:
            break;
        }
        return Liveness::Unknown;
    }

    // Every readable entry of the folder, oldest first, our own windows as we know them; from
    // one reading of the folder, without asking anyone whether it lives. The remains of dead
    // processes that left no readable entry are removed.
    std::vector<WindowEntry> entries() {
        WindowRegistry::Scan scan = registry.scan();
        for (WindowEntry& entry : scan.entries) {
            if (auto own = windows.find(entry.handle); own != windows.end()) {
                entry = own->second.entry;
            }
        }
        for (WindowHandle handle : scan.incomplete) {
            if (windows.count(handle) == 0 && processGone(pidOfHandle(handle))) {
                registry.removeWindowFiles(handle);
            }
        }
        std::sort(scan.entries.begin(), scan.entries.end(),
                  [](const WindowEntry& a, const WindowEntry& b) {
                      return a.created != b.created ? a.created < b.created : a.handle < b.handle;
                  });
        return std::move(scan.entries);
    }

    // Whether the window of an entry lives; the remains of a dead one are removed. Asked only
    // of the windows a caller means to use, so that a look for one window does not knock on
    // every other window's socket.
    bool alive(const WindowEntry& entry) {
        if (windows.count(entry.handle) != 0) {
            return true;
        }
        switch (liveness(entry)) {
        case Liveness::Alive:
            return true;
        case Liveness::Dead:
            registry.removeWindowFiles(entry.handle);
            return false;
        case Liveness::Unknown:
            break; // not reachable now, but perhaps not dead: left alone
        }
        return false;
    }

    // The entries of live windows, oldest first; the remains of dead ones are removed.
    std::vector<WindowEntry> liveEntries() {
        std::vector<WindowEntry> live = entries();
        std::erase_if(live, [this](const WindowEntry& entry) { return !alive(entry); });
        return live;
    }

    // nullopt means the window is not registered here. A window without a handler still counts as
    // reached and answers 0.
    std::optional<std::int64_t> callOwn(WindowHandle window, std::uint32_t message,
                                        std::int64_t wParam, std::int64_t lParam) {
        auto found = windows.find(window);
        if (found == windows.end()) {
            return std::nullopt;
        }
        // A copy: the handler may unregister its own window.
        MessageHandler handler = found->second.handler;
        return handler ? handler(message, wParam, lParam) : 0;
    }

    int deliverPosted() {
        std::deque<Posted> batch;
        // Taking the batch out first leaves what handlers post meanwhile for the next call.
        // Clearing the pipe before the handlers run matters too: done afterwards, it would wipe
        // out the signal for those new posts.
        batch.swap(posted);
        postedWake.clear();
        int delivered = 0;
        for (const Posted& message : batch) {
            // A window unregistered by an earlier handler of this batch is no longer found, and
            // its message is dropped uncounted.
            if (callOwn(message.window, message.message, message.wParam, message.lParam)) {
                ++delivered;
            }
        }
        return delivered;
    }

    // Connected, and the peer is who it must be; invalid otherwise.
    UnixSocket connectToWindow(WindowHandle window, Clock::time_point deadline,
                               bool* busy = nullptr) {
        UnixSocket socket;
        switch (UnixSocket::connectBefore(registry.socketPath(window), deadline, socket)) {
        case UnixSocket::ConnectResult::Connected:
            break;
        case UnixSocket::ConnectResult::Busy:
            if (busy != nullptr) {
                *busy = true;
            }
            return {};
        case UnixSocket::ConnectResult::Refused:
            // Nobody listens: the owner is gone without cleaning up.
            registry.removeWindowFiles(window);
            return {};
        default:
            return {};
        }
        if (!socket.peerHasUid(peerUid)) {
            return {};
        }
        return socket;
    }

    // Asks the user-interface layer whether to go on waiting; true without one.
    bool keepWaiting(std::uint32_t message, Clock::time_point started, bool& asked) {
        if (!replyWait) {
            return true;
        }
        asked = true;
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        // A copy: the callback may replace itself.
        ReplyWait wait = replyWait;
        return wait(message, static_cast<int>(std::min<std::int64_t>(waited.count(), INT_MAX)));
    }

    // With a reply wait, the waits of a send are cut into short slices.
    Clock::time_point sliceEnd(Clock::time_point deadline) const {
        if (!replyWait) {
            return deadline;
        }
        return std::min(deadline, Clock::now() + std::chrono::milliseconds(kReplyWaitSliceMs));
    }

    std::optional<std::int64_t> sendRemote(WindowHandle window, std::uint32_t message,
                                           std::int64_t wParam, std::int64_t lParam,
                                           Clock::time_point deadline) {
        const Clock::time_point started = Clock::now();
        // Whoever was asked to wait learns that the wait is over, however the send ends.
        struct WaitEnd {
            Impl& impl;
            std::uint32_t message;
            bool asked = false;
            ~WaitEnd() {
                if (asked && impl.replyWait) {
                    ReplyWait wait = impl.replyWait;
                    wait(message, -1);
                }
            }
        } waitEnd{*this, message};
        UnixSocket socket;
        for (;;) {
            // A listener whose queue is full is retried until the deadline, slice by slice.
            bool busy = false;
            socket = connectToWindow(window, sliceEnd(deadline), &busy);
            if (!busy || Clock::now() >= deadline) {
                break;
            }
            if (!keepWaiting(message, started, waitEnd.asked)) {
                return std::nullopt;
            }
        }
        if (!socket.valid()) {
            return std::nullopt;
        }
        LinkRequestBytes request =
            encodeLinkRequest({LinkRequest::Kind::Send, window, message, wParam, lParam});
        if (!socket.sendAll(request.data(), request.size(), deadline)) {
            return std::nullopt;
        }
        LinkReplyBytes reply{};
        std::size_t got = 0;
        while (got < reply.size()) {
            std::size_t count = 0;
            switch (socket.receiveSome(reply.data() + got, reply.size() - got, count)) {
            case UnixSocket::ReadResult::Data:
                got += count;
                continue;
            case UnixSocket::ReadResult::Closed:
            case UnixSocket::ReadResult::Failed:
                return std::nullopt;
            case UnixSocket::ReadResult::WouldBlock:
                break;
            }
            if (Clock::now() >= deadline || !keepWaiting(message, started, waitEnd.asked)) {
                return std::nullopt; // timed out, or the user stopped waiting
            }
            const Clock::time_point until = sliceEnd(deadline);
            if (windows.empty()) {
                socket.waitReadable(until);
            } else if (service(millisecondsUntil(until), PostMode::Queue, socket.fd()).failed) {
                return std::nullopt;
            }
        }
        return decodeLinkReply(reply);
    }

    // True means the request was written to the socket; whether the window handled it is not
    // reported.
    bool postRemote(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                    std::int64_t lParam) {
        Clock::time_point deadline = sendDeadline();
        UnixSocket socket = connectToWindow(window, deadline);
        if (!socket.valid()) {
            return false;
        }
        LinkRequestBytes request =
            encodeLinkRequest({LinkRequest::Kind::Post, window, message, wParam, lParam});
        return socket.sendAll(request.data(), request.size(), deadline);
    }

    // Hands one complete request to its window; the count of messages handled (0 or 1).
    int dispatch(Pending& connection, PostMode mode) {
        std::optional<LinkRequest> request = decodeLinkRequest(connection.bytes);
        // The window may have gone since the connection was accepted, for instance through a
        // handler that ran earlier in the same round.
        if (!request || request->target != connection.window ||
            windows.count(connection.window) == 0) {
            return 0;
        }
        if (request->kind == LinkRequest::Kind::Post) {
            // The sender of a post expects no reply, so the connection is given up before a
            // handler that may take long.
            connection.socket.close();
            if (mode == PostMode::Queue) {
                queuePosted({request->target, request->message, request->wParam, request->lParam});
                // Counted as 0 here because deliverPosted counts the message when it is really
                // delivered.
                return 0;
            }
            return callOwn(request->target, request->message, request->wParam, request->lParam) ? 1
                                                                                                : 0;
        }
        // A sent message is handled at once even in Queue mode, since its sender is blocked until
        // the reply. The test below is for presence: a handler's answer of 0 is still a reply.
        std::optional<std::int64_t> result =
            callOwn(request->target, request->message, request->wParam, request->lParam);
        if (!result) {
            return 0; // unregistered while handling: the sender sees a missing window
        }
        LinkReplyBytes reply = encodeLinkReply(*result);
        // A fresh connection takes 16 bytes at once; the bound only guards against the odd case.
        connection.socket.sendAll(reply.data(), reply.size(),
                                  Clock::now() + std::chrono::seconds(1));
        return 1;
    }

    // Reads what has arrived; true when the connection is finished with (complete or dead).
    static bool readPending(Pending& connection, bool& complete) {
        complete = false;
        while (connection.got < connection.bytes.size()) {
            std::size_t count = 0;
            switch (connection.socket.receiveSome(connection.bytes.data() + connection.got,
                                                  connection.bytes.size() - connection.got,
                                                  count)) {
            case UnixSocket::ReadResult::Data:
                connection.got += count;
                break;
            case UnixSocket::ReadResult::WouldBlock:
                return Clock::now() >= connection.expires;
            case UnixSocket::ReadResult::Closed: // a probe, or a sender that gave up
            case UnixSocket::ReadResult::Failed:
                return true;
            }
        }
        complete = true;
        return true;
    }

    // Makes room for one more connection of the peer (pending is kept oldest first).
    void makeRoomFor(std::int64_t peer) {
        if (peer != 0) {
            const auto ofPeer = std::count_if(pending.begin(), pending.end(),
                                              [peer](const Pending& c) { return c.peer == peer; });
            if (static_cast<std::size_t>(ofPeer) >= kMaxPendingPerPeer) {
                pending.erase(std::find_if(pending.begin(), pending.end(),
                                           [peer](const Pending& c) { return c.peer == peer; }));
            }
        }
        if (pending.size() >= kMaxPendingConnections) {
            pending.erase(pending.begin());
        }
    }

    void acceptFrom(WindowHandle window) {
        // Connections whose request did not come in time go before any is turned away.
        const Clock::time_point now = Clock::now();
        std::erase_if(pending, [now](const Pending& c) { return now >= c.expires; });
        for (int i = 0; i < kMaxAcceptsPerRound; ++i) {
            auto found = windows.find(window);
            if (found == windows.end()) {
                return;
            }
            UnixSocket connection = found->second.listener.acceptOne();
            if (!connection.valid()) {
                return;
            }
            // A peer of another user is closed unanswered.
            if (!connection.peerHasUid(peerUid)) {
                continue;
            }
            const std::int64_t peer = connection.peerPid();
            makeRoomFor(peer);
            watch(connection.fd());
            pending.push_back(
                {std::move(connection), window, {}, 0, Clock::now() + kRequestLifetime, peer});
        }
    }

    // One wait of at most waitMs (negative: no limit) on our listeners, the connections being
    // read and the caller's extra descriptor, then everything that became ready is handled.
    Round service(int waitMs, PostMode mode, int extraFd) {
        std::vector<pollfd> fds;
        std::vector<WindowHandle> listenerWindows;
        if (extraFd >= 0) {
            fds.push_back({extraFd, POLLIN, 0});
        }
        for (const auto& [handle, window] : windows) {
            fds.push_back({window.listener.fd(), POLLIN, 0});
            listenerWindows.push_back(handle);
        }
        // The poll list holds the extra descriptor if there is one, then the listeners in the
        // order of listenerWindows, then the pending connections. The index of a listener is thus
        // shifted by 1 or 0.
        std::size_t firstListener = extraFd >= 0 ? 1 : 0;
        for (const Pending& connection : pending) {
            fds.push_back({connection.socket.fd(), POLLIN, 0});
        }

        Round round;
        int ready = ::poll(fds.empty() ? nullptr : fds.data(), fds.size(), waitMs);
        if (ready < 0) {
            round.failed = errno != EINTR;
            return round;
        }
        // With connections pending the round goes on even after a time-out, so that expired ones
        // are dropped.
        if (ready == 0 && pending.empty()) {
            return round;
        }
        round.activity = ready > 0;
        round.extraReady = extraFd >= 0 && fds[0].revents != 0;
        for (std::size_t i = 0; i < listenerWindows.size(); ++i) {
            if (fds[firstListener + i].revents != 0) {
                acceptFrom(listenerWindows[i]);
            }
        }

        // All pending connections are tried, ready or not, including those accepted just above.
        // Complete ones move to this local list first, because a handler that sends can enter
        // service again and change pending.
        std::vector<Pending> complete;
        for (auto it = pending.begin(); it != pending.end();) {
            bool done = false;
            if (readPending(*it, done)) {
                if (done) {
                    complete.push_back(std::move(*it));
                }
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        // Handlers may send, register or unregister: nothing above is referenced any more.
        for (Pending& connection : complete) {
            round.handled += dispatch(connection, mode);
        }
        return round;
    }

    // Waits until something is handled or the time is up, then gathers what else has arrived
    // without waiting. With 200 ms and a message after 50, it returns soon after that message is
    // handled; with 0 it looks once; a negative time waits without limit.
    void processIncoming(int timeoutMs) {
        bool unlimited = timeoutMs < 0;
        Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
        int handled = 0;
        int roundsAfterFirst = 0;
        for (;;) {
            handled += deliverPosted();
            // Handlers that keep posting or a steady stream of senders could otherwise hold the
            // caller here for good. What is left stays for the next call.
            if (handled > 0 && ++roundsAfterFirst > kMaxRoundsAfterFirst) {
                return;
            }
            if (unlimited && handled == 0 && windows.empty()) {
                return; // nothing could ever arrive
            }
            // After the first handled message the wait is 0, so the remaining rounds only collect
            // and do not delay the return.
            int wait = handled > 0 ? 0 : unlimited ? -1 : millisecondsUntil(deadline);
            Round round = service(wait, PostMode::Dispatch, -1);
            handled += round.handled;
            // A quiet round ends the call only if the post queue is empty too, since its messages
            // show on no descriptor polled here.
            if (round.failed || (handled > 0 && !round.activity && posted.empty())) {
                return;
            }
            if (handled == 0 && !unlimited && Clock::now() >= deadline) {
                return;
            }
        }
    }
};

PosixPlatform::PosixPlatform() : PosixPlatform(PosixPlatformOptions{}) {}

PosixPlatform::PosixPlatform(PosixPlatformOptions options)
    : m_impl(std::make_unique<Impl>(options)), m_media(options.media) {}

// Destroying Impl also withdraws the windows that are still registered.
PosixPlatform::~PosixPlatform() = default;

bool PosixPlatform::runtimeFolderUsable() const {
    return m_impl->registry.usable();
}

const std::string& PosixPlatform::runtimeFolder() const {
    return m_impl->registry.folder();
}

const std::string& PosixPlatform::runtimeFolderProblem() const {
    return m_impl->registry.problem();
}

int PosixPlatform::sendTimeoutMs() const {
    return m_impl->sendTimeoutMs;
}

void PosixPlatform::setScreenMetrics(const ScreenMetrics& metrics) {
    m_impl->metrics = metrics;
}

void PosixPlatform::setMouseButtonsProvider(std::function<MouseButtons()> provider) {
    m_impl->mouse = std::move(provider);
}

namespace {

// Handles of the desktop's windows carry this bit over the window system's id; the link's
// handles ((pid << 24) | serial) never reach it.
constexpr WindowHandle kDesktopHandleBit = WindowHandle{1} << 62;

WindowHandle desktopHandle(std::uint32_t id) {
    return kDesktopHandleBit | id;
}

std::optional<std::uint32_t> desktopId(WindowHandle handle) {
    if ((handle & kDesktopHandleBit) == 0 || (handle & ~kDesktopHandleBit) > UINT32_MAX ||
        (handle & ~kDesktopHandleBit) == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(handle & ~kDesktopHandleBit);
}

DesktopWindow toDesktopWindow(const DesktopWindowSource::Window& w) {
    return {desktopHandle(w.id), w.caption, w.windowClass, w.rect, w.visible};
}

// Handles of the windows under wine carry this bit over the bridge's (HWND values, which stay
// far below it); neither the link's nor the desktop's handles have it.
constexpr WindowHandle kWineHandleBit = WindowHandle{1} << 61;

WindowHandle wineHandle(std::uint64_t hwnd) {
    return hwnd == 0 || (hwnd & (kWineHandleBit | kDesktopHandleBit)) != 0 ? kNoWindow
                                                                           : kWineHandleBit | hwnd;
}

std::optional<std::uint64_t> wineWindow(WindowHandle handle) {
    if ((handle & kWineHandleBit) == 0 || (handle & kDesktopHandleBit) != 0 ||
        (handle & ~kWineHandleBit) == 0) {
        return std::nullopt;
    }
    return handle & ~kWineHandleBit;
}

bool isUtilityClass(const std::string& windowClass) {
    return windowClass == kMainWindowClass || windowClass == kToolbarWindowClass;
}

} // namespace

std::vector<WindowInfo> PosixPlatform::topLevelWindows() {
    std::vector<WindowInfo> result;
    for (const WindowEntry& entry : m_impl->liveEntries()) {
        result.push_back({entry.handle, entry.windowClass, entry.title, entry.visible});
    }
    if (const auto words = m_impl->askWine("list")) {
        if (const auto windows = wine::parseWindows(*words)) {
            for (WindowInfo w : *windows) {
                w.handle = wineHandle(w.handle);
                if (w.handle != kNoWindow) {
                    result.push_back(std::move(w));
                }
            }
        }
    }
    return result;
}

// --- The utility under wine ---

void PosixPlatform::setWineTroubleHandler(std::function<void(const LinkProblem&)> handler) {
    if (m_impl->wine) {
        m_impl->wine->setTroubleHandler(std::move(handler));
    }
}

bool PosixPlatform::usesWineBridge() const {
    return m_impl->wine && !m_impl->wine->failed();
}

void PosixPlatform::setDesktopWindowSource(std::unique_ptr<DesktopWindowSource> source) {
    m_impl->desktop = std::move(source);
}

std::vector<DesktopWindow> PosixPlatform::desktopWindows() {
    std::vector<DesktopWindow> result;
    if (m_impl->desktop) {
        for (const DesktopWindowSource::Window& w : m_impl->desktop->windows()) {
            result.push_back(toDesktopWindow(w));
        }
    }
    return result;
}

WindowHandle PosixPlatform::desktopWindowOfNativeId(std::uint64_t nativeId) {
    if (!m_impl->desktop || nativeId == 0 || nativeId > UINT32_MAX) {
        return kNoWindow;
    }
    return desktopHandle(static_cast<std::uint32_t>(nativeId));
}

std::optional<DesktopWindow> PosixPlatform::describeWindow(WindowHandle window) {
    if (const std::optional<std::uint32_t> id = desktopId(window)) {
        if (!m_impl->desktop) {
            return std::nullopt;
        }
        const std::optional<DesktopWindowSource::Window> w = m_impl->desktop->describe(*id);
        return w ? std::optional<DesktopWindow>(toDesktopWindow(*w)) : std::nullopt;
    }
    if (window == kNoWindow) {
        return std::nullopt;
    }
    if (const std::optional<std::uint64_t> hwnd = wineWindow(window)) {
        const auto words = m_impl->askWine(wine::windowRequest("describe", *hwnd));
        std::optional<DesktopWindow> w = words ? wine::parseDescription(*words) : std::nullopt;
        if (w) {
            w->handle = window;
        }
        return w;
    }
    if (auto own = m_impl->windows.find(window); own != m_impl->windows.end()) {
        const WindowEntry& e = own->second.entry;
        return DesktopWindow{e.handle, e.title, e.windowClass, e.rect, e.visible};
    }
    std::optional<WindowEntry> entry = m_impl->registry.readEntry(window);
    if (!entry || processGone(entry->pid)) {
        return std::nullopt;
    }
    return DesktopWindow{entry->handle, entry->title, entry->windowClass, entry->rect,
                         entry->visible};
}

WindowHandle PosixPlatform::topLevelWindowOf(WindowHandle window) {
    if (const std::optional<std::uint32_t> id = desktopId(window)) {
        const std::optional<std::uint32_t> top =
            m_impl->desktop ? m_impl->desktop->topLevelOf(*id) : std::nullopt;
        return top ? desktopHandle(*top) : kNoWindow;
    }
    return describeWindow(window) ? window : kNoWindow;
}

std::string PosixPlatform::programOfWindow(WindowHandle window) {
    if (const std::optional<std::uint32_t> id = desktopId(window)) {
        const std::int64_t pid = m_impl->desktop ? m_impl->desktop->processOf(*id) : 0;
        return pid > 0 ? programFileOfProcess(pid) : std::string();
    }
    return moduleFileNameOfWindow(window);
}

WindowHandle PosixPlatform::findWindow(const std::string& windowClass,
                                       const std::optional<std::string>& title) {
    for (const WindowEntry& entry : m_impl->entries()) {
        if (entry.windowClass == windowClass && (!title || entry.title == *title) &&
            m_impl->alive(entry)) {
            return entry.handle;
        }
    }
    if (m_impl->wine && isUtilityClass(windowClass)) {
        const std::optional<std::int64_t> hwnd =
            m_impl->wineNumber(wine::findRequest(windowClass, title));
        return hwnd && *hwnd > 0 ? wineHandle(static_cast<std::uint64_t>(*hwnd)) : kNoWindow;
    }
    return kNoWindow;
}

std::vector<DesktopWindow> PosixPlatform::windowsOfSameProcess(WindowHandle window,
                                                               const std::string& windowClass) {
    std::vector<DesktopWindow> result;
    if (window == kNoWindow || desktopId(window) || !m_impl->registry.usable()) {
        return result;
    }
    std::vector<WindowEntry> all = m_impl->entries();
    const auto owner = std::find_if(all.begin(), all.end(),
                                    [window](const WindowEntry& e) { return e.handle == window; });
    if (owner == all.end() || processGone(owner->pid)) {
        return result;
    }
    const std::int64_t pid = owner->pid;
    for (const WindowEntry& entry : all) {
        if (entry.pid == pid && entry.windowClass == windowClass && m_impl->alive(entry)) {
            result.push_back(
                {entry.handle, entry.title, entry.windowClass, entry.rect, entry.visible});
        }
    }
    return result;
}

void PosixPlatform::setReplyWait(ReplyWait wait) {
    m_impl->replyWait = std::move(wait);
}

bool PosixPlatform::bringToFront(WindowHandle window) {
    if (wineWindow(window)) {
        return false; // only another editor is brought to the front, never the utility
    }
    if (window == kNoWindow || !m_impl->registry.usable()) {
        return false;
    }
    if (m_impl->windows.count(window) != 0) {
        return m_impl->callOwn(window, msg::kActivate, 0, 0).has_value();
    }
    // A hung window must not hold up whoever wanted it in front for the whole send time-out.
    const int waitMs = std::min(kBringToFrontTimeoutMs, m_impl->sendTimeoutMs);
    return m_impl
        ->sendRemote(window, msg::kActivate, 0, 0, Clock::now() + std::chrono::milliseconds(waitMs))
        .has_value();
}

std::optional<std::int64_t> PosixPlatform::sendMessage(WindowHandle window, std::uint32_t message,
                                                       std::int64_t wParam, std::int64_t lParam) {
    if (const std::optional<std::uint64_t> hwnd = wineWindow(window)) {
        return m_impl->wineNumber(wine::messageRequest("send", *hwnd, message, wParam, lParam));
    }
    if (window == kNoWindow || !m_impl->registry.usable()) {
        return std::nullopt;
    }
    if (m_impl->windows.count(window) != 0) {
        return m_impl->callOwn(window, message, wParam, lParam);
    }
    return m_impl->sendRemote(window, message, wParam, lParam, m_impl->sendDeadline());
}

bool PosixPlatform::postMessage(WindowHandle window, std::uint32_t message, std::int64_t wParam,
                                std::int64_t lParam) {
    if (const std::optional<std::uint64_t> hwnd = wineWindow(window)) {
        return m_impl->wineNumber(wine::messageRequest("post", *hwnd, message, wParam, lParam)) ==
               1;
    }
    if (window == kNoWindow || !m_impl->registry.usable()) {
        return false;
    }
    if (m_impl->windows.count(window) != 0) {
        m_impl->queuePosted({window, message, wParam, lParam});
        return true;
    }
    return m_impl->postRemote(window, message, wParam, lParam);
}

std::optional<Rect> PosixPlatform::windowRect(WindowHandle window) {
    if (const std::optional<std::uint64_t> hwnd = wineWindow(window)) {
        const auto words = m_impl->askWine(wine::windowRequest("rect", *hwnd));
        if (!words || words->size() != 4) {
            return std::nullopt;
        }
        int v[4];
        for (int i = 0; i < 4; ++i) {
            const std::optional<std::int64_t> n = wine::number((*words)[i]);
            if (!n || *n < INT32_MIN || *n > INT32_MAX) {
                return std::nullopt;
            }
            v[i] = static_cast<int>(*n);
        }
        return Rect{v[0], v[1], v[2], v[3]};
    }
    if (auto own = m_impl->windows.find(window); own != m_impl->windows.end()) {
        return own->second.entry.rect;
    }
    std::optional<WindowEntry> entry = m_impl->registry.readEntry(window);
    if (!entry) {
        return std::nullopt;
    }
    if (processGone(entry->pid)) {
        m_impl->registry.removeWindowFiles(window);
        return std::nullopt;
    }
    return entry->rect;
}

ScreenMetrics PosixPlatform::screenMetrics() {
    return m_impl->metrics;
}

std::optional<LinkProblem> PosixPlatform::linkProblem() {
    if (m_impl->registry.usable()) {
        return std::nullopt;
    }
    return LinkProblem{m_impl->registry.folder(), m_impl->registry.problem()};
}

// Returns kNoWindow when the folder is unusable, the socket cannot listen or the entry cannot be
// written, and in the last case takes back what was already created.
WindowHandle PosixPlatform::registerWindow(const std::string& windowClass, const std::string& title,
                                           const Rect& rect, MessageHandler handler) {
    WindowRegistry& registry = m_impl->registry;
    if (!registry.usable()) {
        return kNoWindow;
    }
    WindowHandle handle = m_impl->newHandle();
    registry.removeWindowFiles(handle); // left by a dead process that had our pid
    // The socket listens before the entry appears, so a window that can be found can be reached.
    UnixSocket listener = UnixSocket::listenAt(registry.socketPath(handle));
    if (!listener.valid()) {
        return kNoWindow;
    }
    WindowEntry entry;
    entry.handle = handle;
    entry.pid = static_cast<std::int64_t>(::getpid());
    // Class and title are cut to the entry's limit, so a lookup by a longer text than that does
    // not match.
    entry.windowClass = windowClass.substr(0, kMaxEntryTextLength);
    entry.title = title.substr(0, kMaxEntryTextLength);
    entry.rect = rect;
    entry.created = nowNanoseconds();
    if (!registry.writeEntry(entry)) {
        listener.close();
        registry.removeWindowFiles(handle);
        return kNoWindow;
    }
    // Watching starts only after the entry is written, so the failure paths above have nothing to
    // take out of the set.
    m_impl->watch(listener.fd());
    m_impl->windows.emplace(
        handle, Impl::OwnWindow{std::move(entry), std::move(handler), std::move(listener)});
    return handle;
}

void PosixPlatform::updateWindow(WindowHandle window, const std::string& title, const Rect& rect) {
    auto own = m_impl->windows.find(window);
    if (own == m_impl->windows.end()) {
        return;
    }
    // Pid, class and creation time stay as they were, so the window keeps its place in the
    // oldest-first order.
    own->second.entry.title = title.substr(0, kMaxEntryTextLength);
    own->second.entry.rect = rect;
    m_impl->registry.writeEntry(own->second.entry);
}

void PosixPlatform::unregisterWindow(WindowHandle window) {
    auto own = m_impl->windows.find(window);
    if (own == m_impl->windows.end()) {
        return;
    }
    // Entry first: from then on nobody finds the window, and the socket can go.
    m_impl->registry.removeEntry(window);
    m_impl->windows.erase(own);
    m_impl->registry.removeWindowFiles(window);
    // Requests still arriving for the window are dropped with their connections, so waiting
    // senders get no reply and see the window as missing.
    std::erase_if(m_impl->pending, [window](const Impl::Pending& connection) {
        return connection.window == window;
    });
    std::erase_if(m_impl->posted,
                  [window](const Impl::Posted& message) { return message.window == window; });
    // Once the queue is empty the signal must go as well, or incomingDescriptor would stay
    // readable with nothing to deliver.
    if (m_impl->posted.empty()) {
        m_impl->postedWake.clear();
    }
}

void PosixPlatform::processIncoming(int timeoutMs) {
    if (m_impl->wine && m_impl->wine->descriptor() >= 0) {
        // The library's message from under wine goes to the window that watches, as the
        // utility's own library would send it.
        for (const wine::Event& e : m_impl->wine->takeEvents()) {
            if (e.message == msg::kTrayIconCaptured && m_impl->wineTrayNotify != kNoWindow &&
                m_impl->windows.count(m_impl->wineTrayNotify) != 0) {
                m_impl->queuePosted({m_impl->wineTrayNotify, e.message, e.wParam, e.lParam});
            }
        }
    }
    m_impl->processIncoming(timeoutMs);
}

// For waiting only: when it becomes readable, call processIncoming. It is -1 when there is no set,
// and the caller must then call processIncoming by time instead.
int PosixPlatform::incomingDescriptor() {
    return m_impl->incomingSet;
}

// Without a provider the answer is a default MouseButtons.
MouseButtons PosixPlatform::mouseButtons() {
    return m_impl->mouse ? m_impl->mouse() : MouseButtons{};
}

void PosixPlatform::setUtilityTitle(const std::string& mainWindowTitle) {
    m_impl->utilityTitle = mainWindowTitle;
}

void PosixPlatform::disableHotKeys(bool disable) {
    WindowHandle main = kNoWindow;
    // Back on in the utility they were turned off in, while it runs.
    if (!disable && m_impl->hotKeysOffIn != kNoWindow && describeWindow(m_impl->hotKeysOffIn)) {
        main = m_impl->hotKeysOffIn;
    } else {
        main = findUtilityWindow(*this, m_impl->utilityTitle);
    }
    m_impl->hotKeysOffIn = disable ? main : kNoWindow;
    if (wineWindow(main)) {
        m_impl->askWine(wine::flagRequest("hotkeys", disable));
    } else if (main != kNoWindow) {
        postMessage(main, msg::kLibraryDisableHotKeys, disable ? 1 : 0, 0);
    }
}

std::string PosixPlatform::moduleFileNameOfWindow(WindowHandle window) {
    if (const std::optional<std::uint64_t> hwnd = wineWindow(window)) {
        const auto words = m_impl->askWine(wine::windowRequest("module", *hwnd));
        return words && words->size() == 1 ? wine::unhex(words->front()).value_or("")
                                           : std::string();
    }
    if (m_impl->windows.count(window) != 0) {
        return programPath();
    }
    std::optional<WindowEntry> entry = m_impl->registry.readEntry(window);
    if (!entry || processGone(entry->pid)) {
        return {};
    }
    return programFileOfProcess(entry->pid);
}

void PosixPlatform::trayMonitor(WindowHandle notify, WindowHandle owner) {
    WindowHandle main = findUtilityWindow(*this, m_impl->utilityTitle);
    if (wineWindow(main)) {
        // Under wine the bridge's window watches and hands the message on to ours.
        m_impl->wineTrayNotify = notify;
        m_impl->askWine(wine::flagRequest("tray", notify != kNoWindow));
        return;
    }
    if (main != kNoWindow) {
        sendMessage(main, msg::kLibraryTrayMonitor, static_cast<std::int64_t>(notify),
                    static_cast<std::int64_t>(owner));
    }
}

WindowHandle PosixPlatform::trayMonitorWindow() {
    WindowHandle main = findUtilityWindow(*this, m_impl->utilityTitle);
    if (main == kNoWindow) {
        return kNoWindow;
    }
    if (wineWindow(main)) {
        const std::optional<std::int64_t> hwnd = m_impl->wineNumber("traywindow");
        return hwnd && *hwnd > 0 ? wineHandle(static_cast<std::uint64_t>(*hwnd)) : kNoWindow;
    }
    std::optional<std::int64_t> owner = sendMessage(main, msg::kLibraryTrayMonitorWindow, 0, 0);
    return owner && *owner > 0 ? static_cast<WindowHandle>(*owner) : kNoWindow;
}

std::string PosixPlatform::programPath() {
#ifdef __linux__
    return readSymbolicLink("/proc/self/exe");
#else
    return {};
#endif
}

std::string PosixPlatform::userSettingsFolder() {
    return m_impl->files.userSettingsFolder();
}

// From here on the file queries are handed to PosixFiles unchanged, including its meanings of
// nullopt and empty results.
std::optional<std::vector<FolderEntry>> PosixPlatform::listFolder(const std::string& folder) {
    return m_impl->files.listFolder(folder);
}

FileKind PosixPlatform::fileKind(const std::string& path) {
    return m_impl->files.fileKind(path);
}

std::optional<std::string> PosixPlatform::readFile(const std::string& path, std::size_t maxBytes) {
    return m_impl->files.readFile(path, maxBytes);
}

std::int64_t PosixPlatform::currentTime() {
    return m_impl->files.currentTime();
}

CalendarTime PosixPlatform::localTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            std::min(local.tm_sec, 59),
            static_cast<int>(now.tv_nsec / 1'000'000)};
}

std::vector<std::string> PosixPlatform::specialFolders(SpecialFolder which) {
    return m_impl->files.specialFolders(which);
}

void PosixPlatform::setDesktopLibrary(std::unique_ptr<DesktopLibrary> library) {
    m_impl->library = std::move(library);
    m_impl->files.setDesktopLibrary(m_impl->library.get());
}

std::optional<DesktopEntry> PosixPlatform::readDesktopEntry(const std::string& path) {
    if (!m_impl->library) {
        return std::nullopt;
    }
    const std::optional<std::string> contents = readFile(path, kMaxDesktopEntryBytes);
    return contents ? m_impl->library->readDesktopEntry(*contents) : std::nullopt;
}

bool PosixPlatform::onRemovableDrive(const std::string& path) {
    return m_impl->files.onRemovableDrive(path);
}

std::string PosixPlatform::expandHomeFolder(const std::string& path) {
    return m_impl->files.expandHomeFolder(path);
}

std::optional<std::string> PosixPlatform::resolveBareName(const std::string& name) {
    return m_impl->files.resolveBareName(name);
}

int PosixPlatform::iconCount(const std::string& path) {
    return m_impl->files.iconCount(path);
}

std::optional<ShellIcon> PosixPlatform::shellIcon(const std::string& path, bool small) {
    return m_impl->files.shellIcon(path, small);
}

std::optional<std::string> PosixPlatform::programForDocument(const std::string& path) {
    return m_impl->files.programForDocument(path);
}

// --- Media ---

void PosixPlatform::setMediaToolkit(MediaToolkit* toolkit) {
    m_media.setToolkit(toolkit);
}

const std::string& PosixPlatform::mediaStorePath() const {
    return m_media.storePath();
}

std::optional<std::string> PosixPlatform::readMediaValue(MediaValues where, const std::string& key,
                                                         const std::string& name) {
    return m_media.readValue(where, key, name);
}

bool PosixPlatform::writeMediaValue(MediaValues where, const std::string& key,
                                    const std::string& name, const std::string& value) {
    return m_media.writeValue(where, key, name, value);
}

bool PosixPlatform::setDesktopWallpaper(const std::string& file, WallpaperFlags flags) {
    return m_media.setDesktopWallpaper(file, flags);
}

Platform::JpegConversion PosixPlatform::convertJpegToBitmap(const std::string& jpeg,
                                                            const std::string& bitmap) {
    return m_media.convertJpegToBitmap(jpeg, bitmap);
}

std::string PosixPlatform::jpegConverterName() {
    return m_media.jpegConverterName();
}

bool PosixPlatform::isRegularFile(const std::string& path) {
    return PosixMedia::isRegularFile(path);
}

std::optional<std::string> PosixPlatform::shortPathName(const std::string& path) {
    return PosixMedia::shortPathName(path);
}

bool PosixPlatform::startScreenSaver() {
    return m_media.startScreenSaver();
}

bool PosixPlatform::playSound(const std::string& file) {
    return m_media.playSound(file);
}

void PosixPlatform::beep() {
    m_media.beep();
}

} // namespace tarn
