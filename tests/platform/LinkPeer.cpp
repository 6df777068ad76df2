// tarn_link_peer: the other process in the link tests. It registers one window, says
// "ready <handle>" on stdout, then prints "got <message> <wParam> <lParam>" for every message
// that reaches the window, until its standard input closes.
//
//   --class NAME --title TEXT --rect L T R B   the window (defaults: TarnwickMain, empty, 0s)
//   --reply N        what sent messages return (default 0)
//   --peer-uid UID   only talk to peers of this uid (to see foreign senders dropped)
//   --hang           register, then never answer anything
//   --bar TITLE      also register a bar window (class TarnwickToolbar) of that title; repeatable
//   --flood HANDLE N hold N connections to the window HANDLE that never send a request,
//                    renewing the oldest one over and over; says "flooding" once N are open
//
// Message kAskBack (0x9001) makes it send kAskedBack (0x9002, lParam, 0) to the window wParam
// and answer with that reply + 1 (or -1 when there was none).

#include "platform/PosixPlatform.h"
#include "platform/UnixSocket.h"
#include "platform/WindowRegistry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kAskBack = 0x9001;
constexpr std::uint32_t kAskedBack = 0x9002;
// However the test goes, the peer never outlives it by long.
constexpr auto kLifetime = std::chrono::seconds(120);

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// True once standard input is closed (the test is done with us).
bool inputClosed(int waitMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, waitMs) <= 0) {
        return false;
    }
    char buffer[64];
    return ::read(STDIN_FILENO, buffer, sizeof buffer) <= 0;
}

long long number(const char* text) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 0);
    if (end == text || *end != '\0') {
        std::fprintf(stderr, "not a number: %s\n", text);
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    std::string windowClass = tarn::kMainWindowClass;
    std::string title;
    tarn::Rect rect;
    std::int64_t reply = 0;
    bool hang = false;
    std::vector<std::string> bars;
    tarn::WindowHandle floodTarget = tarn::kNoWindow;
    std::size_t floodCount = 0;
    tarn::PosixPlatformOptions options;

    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        auto needs = [&](int count) {
            if (i + count >= argc) {
                std::fprintf(stderr, "%s needs %d value(s)\n", option.c_str(), count);
                std::exit(2);
            }
        };
        if (option == "--class") {
            needs(1);
            windowClass = argv[++i];
        } else if (option == "--title") {
            needs(1);
            title = argv[++i];
        } else if (option == "--rect") {
            needs(4);
            rect.left = static_cast<int>(number(argv[++i]));
            rect.top = static_cast<int>(number(argv[++i]));
            rect.right = static_cast<int>(number(argv[++i]));
            rect.bottom = static_cast<int>(number(argv[++i]));
        } else if (option == "--reply") {
            needs(1);
            reply = number(argv[++i]);
        } else if (option == "--peer-uid") {
            needs(1);
            options.peerUid = static_cast<std::uint32_t>(number(argv[++i]));
        } else if (option == "--hang") {
            hang = true;
        } else if (option == "--bar") {
            needs(1);
            bars.emplace_back(argv[++i]);
        } else if (option == "--flood") {
            needs(2);
            floodTarget = static_cast<tarn::WindowHandle>(number(argv[++i]));
            floodCount = static_cast<std::size_t>(number(argv[++i]));
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }

    if (floodTarget != tarn::kNoWindow) {
        tarn::WindowRegistry registry(tarn::WindowRegistry::folderFromEnvironment());
        const std::string path = registry.socketPath(floodTarget);
        std::deque<tarn::UnixSocket> held;
        bool said = false;
        auto end = std::chrono::steady_clock::now() + kLifetime;
        while (std::chrono::steady_clock::now() < end && !inputClosed(0)) {
            tarn::UnixSocket socket;
            if (tarn::UnixSocket::connectTo(path, socket) ==
                tarn::UnixSocket::ConnectResult::Connected) {
                held.push_back(std::move(socket));
            }
            if (held.size() > floodCount) {
                held.pop_front();
            }
            if (!said && held.size() == floodCount) {
                say("flooding");
                said = true;
            }
            if (held.size() >= floodCount) {
                ::poll(nullptr, 0, 1); // renewing, not spinning
            }
        }
        return 0;
    }

    tarn::PosixPlatform platform(options);
    tarn::WindowHandle handle = platform.registerWindow(
        windowClass, title, rect,
        [&](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) -> std::int64_t {
            say("got " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                std::to_string(lParam));
            if (message == kAskBack) {
                auto answer = platform.sendMessage(static_cast<tarn::WindowHandle>(wParam),
                                                   kAskedBack, lParam, 0);
                return answer ? *answer + 1 : -1;
            }
            return reply;
        });
    if (handle == tarn::kNoWindow) {
        say("failed " + platform.runtimeFolderProblem());
        return 1;
    }
    for (const std::string& bar : bars) {
        if (platform.registerWindow(tarn::kToolbarWindowClass, bar, rect, {}) == tarn::kNoWindow) {
            say("failed " + bar);
            return 1;
        }
    }
    say("ready " + std::to_string(handle));

    auto end = std::chrono::steady_clock::now() + kLifetime;
    while (std::chrono::steady_clock::now() < end) {
        if (hang) {
            if (inputClosed(1000)) {
                break;
            }
            continue;
        }
        platform.processIncoming(50);
        if (inputClosed(0)) {
            break;
        }
    }
    return 0;
}
