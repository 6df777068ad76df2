// Feeds arbitrary bytes to the window link as they arrive on a socket, both ways: as a request
// on the socket of a window of ours (what another process sends), and as the reply a peer gives
// to a message we sent. The link must take a request only when its first 40 bytes are a
// well-formed frame for that window, hand the handler exactly what the frame holds and answer a
// sent message with exactly one reply; anything else, a truncated frame included, is closed
// unanswered. A reply counts only when its first 16 bytes are a well-formed reply frame.
//
// The target field of a request is read relative to our window (the bytes are XORed with its
// handle), so that a corpus made in one run names the window of another.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/LinkProtocol.h"
#include "platform/PosixPlatform.h"
#include "platform/UnixSocket.h"
#include "platform/WindowRegistry.h"

namespace {

// What our window answers, made from the whole message; it wraps around rather than overflow.
std::int64_t answerTo(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
    return static_cast<std::int64_t>(std::uint64_t{message} * 3 +
                                     (static_cast<std::uint64_t>(wParam) ^
                                      static_cast<std::uint64_t>(lParam)));
}

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "link frames: %s\n", what);
    std::abort();
}

struct Call {
    std::uint32_t message;
    std::int64_t wParam;
    std::int64_t lParam;
    bool operator==(const Call&) const = default;
};

template <typename T> T read(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The frames as the link lays them out, spelled out here on their own so that a decoder that
// takes too much or too little is caught.
constexpr std::uint8_t kRequestMagic[4] = {'T', 'K', 'W', 'Q'};
constexpr std::uint8_t kReplyMagic[4] = {'T', 'K', 'W', 'R'};

struct Link {
    Link() {
        char pattern[] = "/tmp/tarnfuzz.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            fail("no runtime folder");
        }
        folder = pattern;
        tarn::PosixPlatformOptions options;
        options.runtimeFolder = folder;
        options.sendTimeoutMs = 5000;
        platform.emplace(options);
        ours = platform->registerWindow(
            "TarnconfDialog", "fuzz", tarn::Rect{},
            [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
                calls.push_back({message, wParam, lParam});
                return answerTo(message, wParam, lParam);
            });
        if (ours == tarn::kNoWindow) {
            fail("no window");
        }
        // Serial 0 is never handed out: the handle of a peer that is not ours.
        peer = (static_cast<tarn::WindowHandle>(::getpid()) << tarn::kWindowSerialBits);
    }

    ~Link() {
        platform.reset();
        std::filesystem::remove_all(folder);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    std::string socketPath(tarn::WindowHandle handle) const {
        return folder + "/" + tarn::WindowRegistry::socketFileName(handle);
    }

    static Link& instance() {
        static Link link;
        return link;
    }

    std::string folder;
    std::optional<tarn::PosixPlatform> platform;
    tarn::WindowHandle ours = tarn::kNoWindow;
    tarn::WindowHandle peer = tarn::kNoWindow;
    std::vector<Call> calls;
};

void checkRequest(Link& link, std::vector<std::uint8_t> frame) {
    if (frame.size() >= 24) {
        const auto target = read<std::uint64_t>(frame.data() + 16) ^ link.ours;
        std::memcpy(frame.data() + 16, &target, sizeof target);
    }
    std::optional<Call> expected;
    bool send = false;
    if (frame.size() >= tarn::kLinkRequestSize &&
        std::memcmp(frame.data(), kRequestMagic, 4) == 0 &&
        read<std::uint32_t>(frame.data() + 12) == 0 &&
        read<std::uint64_t>(frame.data() + 16) == link.ours) {
        const auto kind = read<std::uint32_t>(frame.data() + 4);
        if (kind == 1 || kind == 2) {
            send = kind == 1;
            expected =
                Call{read<std::uint32_t>(frame.data() + 8), read<std::int64_t>(frame.data() + 24),
                     read<std::int64_t>(frame.data() + 32)};
        }
    }

    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    tarn::UnixSocket socket;
    if (tarn::UnixSocket::connectTo(link.socketPath(link.ours), socket) !=
        tarn::UnixSocket::ConnectResult::Connected) {
        fail("cannot connect to our window");
    }
    if (!frame.empty() && !socket.sendAll(frame.data(), frame.size(), deadline)) {
        fail("cannot send the frame");
    }
    ::shutdown(socket.fd(), SHUT_WR); // nothing more comes: a short frame stays short

    link.calls.clear();
    std::vector<std::uint8_t> reply;
    for (;;) {
        std::uint8_t buffer[64];
        std::size_t got = 0;
        const tarn::UnixSocket::ReadResult result = socket.receiveSome(buffer, sizeof buffer, got);
        if (result == tarn::UnixSocket::ReadResult::Data) {
            reply.insert(reply.end(), buffer, buffer + got);
            continue;
        }
        if (result != tarn::UnixSocket::ReadResult::WouldBlock) {
            break; // closed by the link
        }
        if (Clock::now() >= deadline) {
            fail("the link neither answered nor closed the connection");
        }
        link.platform->processIncoming(0);
    }

    if (!expected) {
        if (!link.calls.empty()) {
            fail("a malformed or truncated frame reached the window");
        }
        if (!reply.empty()) {
            fail("a malformed or truncated frame was answered");
        }
        return;
    }
    if (link.calls != std::vector<Call>{*expected}) {
        fail("the window was not handed exactly what the frame holds");
    }
    if (!send) {
        if (!reply.empty()) {
            fail("a posted message was answered");
        }
        return;
    }
    const std::int64_t result = answerTo(expected->message, expected->wParam, expected->lParam);
    const tarn::LinkReplyBytes answer = tarn::encodeLinkReply(result);
    if (reply != std::vector<std::uint8_t>(answer.begin(), answer.end())) {
        fail("a sent message was not answered with its one reply");
    }
}

void checkReply(Link& link, const std::vector<std::uint8_t>& bytes) {
    const std::string path = link.socketPath(link.peer);
    ::unlink(path.c_str());
    tarn::UnixSocket listener = tarn::UnixSocket::listenAt(path);
    if (!listener.valid()) {
        fail("cannot listen as the peer");
    }
    std::thread peer([&] {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        if (!listener.waitReadable(deadline)) {
            return;
        }
        tarn::UnixSocket connection = listener.acceptOne();
        tarn::LinkRequestBytes request{};
        if (connection.valid() && connection.receiveAll(request.data(), request.size(), deadline) &&
            !bytes.empty()) {
            connection.sendAll(bytes.data(), bytes.size(), deadline);
        }
    });
    const std::optional<std::int64_t> result = link.platform->sendMessage(link.peer, 7, 8, 9);
    peer.join();
    listener.close();
    ::unlink(path.c_str());

    std::optional<std::int64_t> expected;
    if (bytes.size() >= tarn::kLinkReplySize && std::memcmp(bytes.data(), kReplyMagic, 4) == 0 &&
        read<std::uint32_t>(bytes.data() + 4) == 0) {
        expected = read<std::int64_t>(bytes.data() + 8);
    }
    if (result != expected) {
        fail("a reply was taken other than its frame says");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Link& link = Link::instance();
    const std::vector<std::uint8_t> bytes(data, data + size);
    checkRequest(link, bytes);
    checkReply(link, bytes);
    return 0;
}
