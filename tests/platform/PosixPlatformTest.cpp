/*
 * Exercises the link between processes: each window has an entry file and a socket in a shared
 * runtime folder, and messages travel over the socket. The fixture makes a new folder and names it
 * in the environment, which the peer processes inherit. A peer can be looked for once waitReady
 * has returned its handle. It prints a line for each message it handles, so reading its lines in
 * step with the sends shows what arrived and that nothing else came before. A platform in the test
 * process serves others while processIncoming runs or while its own send waits. One separate test
 * at the end covers local time.
 */
#include "platform/PosixPlatform.h"

#include "PeerProcess.h"
#include "platform/LibraryMessages.h"
#include "platform/LinkProtocol.h"
#include "platform/UnixSocket.h"
#include "platform/WindowRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PeerProcess;
using namespace std::chrono_literals;

// The peer's ask-back messages (see LinkPeer.cpp).
constexpr std::uint32_t kAskBack = 0x9001;
// Both message numbers are repeated from the peer program and not shared through a header, so a
// change has to be made in both places.
constexpr std::uint32_t kAskedBack = 0x9002;
// This is the usual id of the user "nobody" on Linux. An expected text further down spells the
// number out, so the two have to change together.
constexpr std::uint32_t kNobody = 65534;

// Builds the line that the peer prints for a message, numbers in decimal; it has to match the
// peer's format character by character.
std::string got(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
    return "got " + std::to_string(message) + " " + std::to_string(wParam) + " " +
           std::to_string(lParam);
}

// An environment variable set for one test and put back afterwards.
class ScopedEnvironment {
public:
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // changes. A null value removes the variable, which is not the same as setting it to an empty
    // string.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty m_old means the variable did not exist, so it is removed again. Nested objects for
    // one name undo each other correctly because they are destroyed in reverse order.
    ~ScopedEnvironment() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Each test gets its own runtime folder (mode 0700 from mkdtemp), named by the environment
// variable that the peers inherit. Short, so that socket paths fit.
class PosixPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tarnlink.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_runtime.emplace("TARNWICK_RUNTIME_DIR", m_folder.c_str());
    }

    void TearDown() override {
        // The variable goes back to its former value before the folder it names is deleted.
        m_runtime.reset();
        std::error_code ignored;
        ::chmod(m_folder.c_str(), 0700);
        // The overload with an error code does not throw, so trouble while cleaning up does not
        // end the test run.
        fs::remove_all(m_folder, ignored);
    }

    bool has(const std::string& name) const { return fs::exists(fs::path(m_folder) / name); }

    // What a killed process leaves: a socket file that nobody listens on.
    void leaveDeadSocket(WindowHandle handle) {
        // The socket is bound but listen is not called, and closing it leaves its file in place. A
        // later connection to that file is therefore refused, as after a crash.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = m_folder + "/" + WindowRegistry::socketFileName(handle);
        // copy adds no terminating zero; the zeroed address supplies it. The path must fit into
        // sun_path, which the short folder name sees to.
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }

    std::string m_folder;
    std::optional<ScopedEnvironment> m_runtime;
    // Removes a time-out inherited from the caller's environment, so that tests see the default
    // unless they set their own.
    ScopedEnvironment m_noTimeout{"TARNWICK_SEND_TIMEOUT_MS", nullptr};
};

TEST_F(PosixPlatformTest, FindsAPeerByClassAndTitleAndSendsItTheReload) {
    PeerProcess peer(
        {"--title", "Tarnwick home", "--reply", "77", "--rect", "10", "20", "110", "52"});
    // The peer prints its handle after registering, so from here on its files are in the folder.
    WindowHandle main = peer.waitReady();
    ASSERT_NE(main, kNoWindow);
    PosixPlatform platform;

    EXPECT_EQ(platform.findWindow(kMainWindowClass, "Tarnwick home"), main);
    // Without a title any window of the class matches, while a given title has to match too, as
    // the next line shows.
    EXPECT_EQ(platform.findWindow(kMainWindowClass, std::nullopt), main);
    EXPECT_EQ(platform.findWindow(kMainWindowClass, "Tarnwick other"), kNoWindow);
    EXPECT_EQ(platform.findWindow(kToolbarWindowClass, std::nullopt), kNoWindow);
    std::vector<WindowInfo> windows = platform.topLevelWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].handle, main);
    EXPECT_EQ(windows[0].windowClass, kMainWindowClass);
    EXPECT_EQ(windows[0].title, "Tarnwick home");
    EXPECT_TRUE(windows[0].visible);
    EXPECT_EQ(platform.windowRect(main), (Rect{10, 20, 110, 52}));

    // The peer returns 77 for each sent message except its ask-back message, so this number proves
    // that the reply came from its handler.
    EXPECT_EQ(platform.sendMessage(main, msg::kReload, -1, 0), 77);
    EXPECT_EQ(peer.readLine(), got(msg::kReload, -1, 0));
    EXPECT_EQ(platform.sendMessage(main, msg::kReload, 0b1010, 0), 77);
    EXPECT_EQ(peer.readLine(), got(msg::kReload, 10, 0));
}

TEST_F(PosixPlatformTest, PostsLibraryCallsAndActivationReachThePeer) {
    // The reply is chosen so that trayMonitorWindow, which returns what the utility answers, has a
    // recognisable value to give back.
    PeerProcess peer({"--title", "Tarnwick home", "--reply", "4660"});
    WindowHandle main = peer.waitReady();
    ASSERT_NE(main, kNoWindow);
    PosixPlatform platform;

    EXPECT_TRUE(platform.postMessage(main, msg::kShowAllBars, 0, 0));
    EXPECT_EQ(peer.readLine(), got(msg::kShowAllBars, 0, 0));
    EXPECT_TRUE(platform.postMessage(main, msg::kRestoreDesktopIcons, 0, 0));
    EXPECT_EQ(peer.readLine(), got(msg::kRestoreDesktopIcons, 0, 0));

    // No window is named in this call: the platform finds the utility's main window itself and
    // passes true as wParam 1.
    platform.disableHotKeys(true);
    EXPECT_EQ(peer.readLine(), got(msg::kLibraryDisableHotKeys, 1, 0));
    platform.trayMonitor(0x55, 0x66);
    EXPECT_EQ(peer.readLine(), got(msg::kLibraryTrayMonitor, 0x55, 0x66));
    EXPECT_EQ(platform.trayMonitorWindow(), 4660u);
    EXPECT_EQ(peer.readLine(), got(msg::kLibraryTrayMonitorWindow, 0, 0));

    EXPECT_TRUE(platform.bringToFront(main));
    EXPECT_EQ(peer.readLine(), got(msg::kActivate, 0, 0));

    // The platform may report the program with symbolic links resolved, so the expected path is
    // made canonical as well.
    EXPECT_EQ(fs::path(platform.moduleFileNameOfWindow(main)),
              fs::canonical(fs::path(TARN_LINK_PEER)));
    EXPECT_EQ(platform.moduleFileNameOfWindow(main + 1), "") << "no such window";
}

TEST_F(PosixPlatformTest, WindowsOfOurOwnProcessAreHandledWithoutTheSocket) {
    PosixPlatform platform;
    std::vector<std::int64_t> seen;
    // Declared before the registration because the handler captures it by reference and sends to
    // it; it gets its value when registerWindow returns, before the first message.
    WindowHandle ours = kNoWindow;
    ours = platform.registerWindow(
        "TarnconfDialog", "Edit list item", Rect{1, 2, 3, 4},
        [&](std::uint32_t message, std::int64_t wParam, std::int64_t) -> std::int64_t {
            seen.push_back(wParam);
            // Sending to ourselves from inside a handler must not lock up either.
            if (message == msg::kCopyCommand && wParam > 0) {
                // The handler calls itself through sendMessage: wParam 2 leads to 1 and then 0,
                // which returns 100, and each level adds 1 on the way back, giving 102. A refused
                // inner send would show as a result near -99.
                return platform.sendMessage(ours, msg::kCopyCommand, wParam - 1, 0).value_or(-99) +
                       1;
            }
            return 100;
        });
    ASSERT_NE(ours, kNoWindow);
    EXPECT_EQ(platform.findWindow("TarnconfDialog", "Edit list item"), ours);

    EXPECT_EQ(platform.sendMessage(ours, msg::kCopyCommand, 2, 0), 102);
    // Each level records its wParam before it sends on, so the outermost call comes first.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 1, 0}));

    EXPECT_TRUE(platform.postMessage(ours, msg::kPasteCommand, 7, 0));
    EXPECT_EQ(seen.size(), 3u) << "a post waits for processIncoming";
    platform.processIncoming(1000);
    EXPECT_EQ(seen.back(), 7);

    // Another process sees what updateWindow wrote.
    platform.updateWindow(ours, "Edit list item 2", Rect{5, 6, 70, 80});
    {
        // A second platform object does not hold this registration and has to read it from the
        // runtime folder, as another process would.
        PosixPlatform other;
        EXPECT_EQ(other.findWindow("TarnconfDialog", "Edit list item 2"), ours);
        EXPECT_EQ(other.windowRect(ours), (Rect{5, 6, 70, 80}));
    }

    platform.unregisterWindow(ours);
    EXPECT_EQ(platform.findWindow("TarnconfDialog", std::nullopt), kNoWindow);
    EXPECT_EQ(platform.sendMessage(ours, msg::kCopyCommand, 0, 0), std::nullopt);
    // Unregistering has to remove both the entry and the socket file, or other processes would go
    // on finding traces of the window.
    EXPECT_TRUE(fs::is_empty(m_folder));

    // The destructor takes away what is still registered.
    {
        PosixPlatform shortLived;
        // A window may be registered without a handler; it can then be found like any other.
        ASSERT_NE(shortLived.registerWindow(kToolbarWindowClass, "Main", Rect{}, nullptr),
                  kNoWindow);
        EXPECT_FALSE(fs::is_empty(m_folder));
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(PosixPlatformTest, TheIncomingDescriptorIsReadableWhileAMessageWaits) {
    PosixPlatform platform;
    std::vector<std::int64_t> seen;
    const WindowHandle ours = platform.registerWindow(
        "TarnconfSheet", "Configure", Rect{},
        [&](std::uint32_t, std::int64_t wParam, std::int64_t) -> std::int64_t {
            seen.push_back(wParam);
            return 5;
        });
    ASSERT_NE(ours, kNoWindow);
    // An event loop can watch this one descriptor instead of polling the platform.
    const int fd = platform.incomingDescriptor();
    ASSERT_GE(fd, 0);
    const auto readable = [fd](int waitMs) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, waitMs) > 0;
    };
    EXPECT_FALSE(readable(0)) << "idle";

    // A post of another process (a second platform stands in for it).
    PosixPlatform other;
    ASSERT_TRUE(other.postMessage(ours, msg::kCopyCommand, 1, 0));
    EXPECT_TRUE(readable(5000));
    platform.processIncoming(0);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1}));
    // The descriptor has to fall quiet once the message is handled. If it stayed readable, an
    // event loop watching it would spin.
    EXPECT_FALSE(readable(0));

    // A post of our own, which no socket shows.
    ASSERT_TRUE(platform.postMessage(ours, msg::kCopyCommand, 2, 0));
    EXPECT_TRUE(readable(0));
    platform.processIncoming(0);
    EXPECT_EQ(seen.back(), 2);
    EXPECT_FALSE(readable(0));

    // A request that arrives in two pieces wakes us for each, and is answered after the second.
    UnixSocket sender;
    // Connects to the window's socket directly, because the platform's own send would not split a
    // request at a chosen place.
    ASSERT_EQ(UnixSocket::connectTo(m_folder + "/" + WindowRegistry::socketFileName(ours), sender),
              UnixSocket::ConnectResult::Connected);
    const LinkRequestBytes request =
        encodeLinkRequest({LinkRequest::Kind::Send, ours, msg::kCopyCommand, 3, 0});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    ASSERT_TRUE(sender.sendAll(request.data(), 10, deadline));
    EXPECT_TRUE(readable(5000));
    platform.processIncoming(0);
    // The ten bytes have been taken out of the socket and are kept until the rest arrives. Left in
    // the socket, they would keep the descriptor readable without any progress.
    EXPECT_FALSE(readable(0)) << "the first piece was taken";
    // Still the two posts from above: half a request must not reach the handler.
    EXPECT_EQ(seen.size(), 2u);
    ASSERT_TRUE(sender.sendAll(request.data() + 10, request.size() - 10, deadline));
    EXPECT_TRUE(readable(5000));
    platform.processIncoming(0);
    EXPECT_EQ(seen.back(), 3);
    LinkReplyBytes reply{};
    ASSERT_TRUE(sender.receiveAll(reply.data(), reply.size(), deadline));
    // 5 is what the handler returns, so the reply belongs to the request that was put together
    // from both pieces.
    EXPECT_EQ(decodeLinkReply(reply), 5);
    EXPECT_FALSE(readable(0));

    // A refused runtime folder has nothing to watch.
    PosixPlatformOptions refused;
    // With 100 more characters the folder's path is too long for a socket address, so the platform
    // refuses it.
    refused.runtimeFolder = m_folder + "/" + std::string(100, 'd');
    EXPECT_EQ(PosixPlatform(refused).incomingDescriptor(), -1);
}

// Covers two processes that wait for each other. We send kAskBack with our handle and 5; the peer,
// still handling it, sends us kAskedBack with 5, gets 41 and returns 42. If a waiting send did not
// serve our own windows, neither side could go on until a time-out.
TEST_F(PosixPlatformTest, AMessageSentBackWhileWeWaitIsAnswered) {
    PeerProcess peer({"--title", "Tarnwick home"});
    WindowHandle main = peer.waitReady();
    ASSERT_NE(main, kNoWindow);
    PosixPlatform platform;
    std::vector<std::int64_t> asked;
    WindowHandle ours = platform.registerWindow(
        "TarnconfDialog", "", Rect{},
        [&](std::uint32_t message, std::int64_t wParam, std::int64_t) -> std::int64_t {
            // An unexpected message gets -1, which the peer would turn into 0, so a mix-up cannot
            // pass for the expected 42.
            if (message != kAskedBack) {
                return -1;
            }
            asked.push_back(wParam);
            return 41;
        });
    ASSERT_NE(ours, kNoWindow);

    // The peer, while handling our message, sends one to us and adds 1 to our answer.
    EXPECT_EQ(platform.sendMessage(main, kAskBack, static_cast<std::int64_t>(ours), 5), 42);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{5}));
    // The peer prints the line before it asks back, so it is there even if the exchange fails
    // later.
    EXPECT_EQ(peer.readLine(), got(kAskBack, static_cast<std::int64_t>(ours), 5));
}

// Sets up three kinds of remains beside one living window: an entry with a socket, a socket
// without an entry, and an entry whose process id is alive but whose socket nobody serves.
TEST_F(PosixPlatformTest, WindowsOfDeadProcessesAreSkippedAndTheirFilesRemoved) {
    PeerProcess living({"--title", "Tarnwick living"});
    PeerProcess killed({"--title", "Tarnwick killed"});
    PeerProcess socketOnly({"--title", "Tarnwick half"});
    WindowHandle alive = living.waitReady();
    WindowHandle dead = killed.waitReady();
    WindowHandle half = socketOnly.waitReady();
    ASSERT_NE(alive, kNoWindow);
    ASSERT_NE(dead, kNoWindow);
    ASSERT_NE(half, kNoWindow);
    killed.kill();
    socketOnly.kill();
    // As if it had died between creating its socket and writing its entry.
    fs::remove(fs::path(m_folder) / WindowRegistry::entryFileName(half));
    // These checks make sure that the killed peers did leave their files; otherwise the removal
    // below would prove nothing.
    ASSERT_TRUE(has(WindowRegistry::entryFileName(dead)));
    ASSERT_TRUE(has(WindowRegistry::socketFileName(dead)));
    ASSERT_TRUE(has(WindowRegistry::socketFileName(half)));

    // A living process that does not listen on the socket: its pid went to someone else.
    const WindowHandle reused = (WindowHandle{1} << kWindowSerialBits) | 7;
    // The upper bits of a handle hold the process id and the lower ones a serial number, here 1
    // and 7. Process 1 exists on a running system, so asking whether the process lives is not
    // enough to find this window dead.
    leaveDeadSocket(reused);
    {
        WindowRegistry registry(m_folder);
        ASSERT_TRUE(
            registry.writeEntry({reused, 1, kMainWindowClass, "Tarnwick reused", Rect{}, true, 1}));
    }

    PosixPlatform platform;
    // Listing the windows is also what clears away the remains; the checks on the files below
    // depend on this call.
    std::vector<WindowInfo> windows = platform.topLevelWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].handle, alive);
    EXPECT_EQ(platform.findWindow(kMainWindowClass, "Tarnwick killed"), kNoWindow);
    for (WindowHandle gone : {dead, half, reused}) {
        EXPECT_FALSE(has(WindowRegistry::entryFileName(gone)));
        EXPECT_FALSE(has(WindowRegistry::socketFileName(gone)));
    }
    EXPECT_TRUE(has(WindowRegistry::entryFileName(alive)));
    EXPECT_TRUE(has(WindowRegistry::socketFileName(alive)));
    // A handle kept from before the peer died has to fail at once with nullopt, not wait for the
    // time-out.
    EXPECT_EQ(platform.sendMessage(dead, msg::kReload, -1, 0), std::nullopt);
    EXPECT_EQ(platform.windowRect(dead), std::nullopt);
}

TEST_F(PosixPlatformTest, ASenderGivesUpOnAPeerThatNeverAnswers) {
    ScopedEnvironment shortTimeout("TARNWICK_SEND_TIMEOUT_MS", "300");
    PeerProcess peer({"--title", "Tarnwick stuck", "--hang"});
    WindowHandle main = peer.waitReady();
    ASSERT_NE(main, kNoWindow);
    PosixPlatform platform;
    EXPECT_EQ(platform.sendTimeoutMs(), 300);

    EXPECT_EQ(platform.sendMessage(main, msg::kReload, -1, 0), std::nullopt);
    // The peer does not serve its socket, but the system can accept the connection and hold the
    // request for it, so a post has nothing to wait for.
    EXPECT_TRUE(platform.postMessage(main, msg::kShowAllBars, 0, 0)) << "a post never waits";
    // The check for life asks whether something listens on the socket, not whether it answers.
    // Otherwise a busy utility would have its files removed while it still runs.
    EXPECT_EQ(platform.findWindow(kMainWindowClass, "Tarnwick stuck"), main) << "slow is not dead";
}

TEST_F(PosixPlatformTest, BringingAHungWindowToTheFrontGivesUpLongBeforeTheSendTimeOut) {
    PeerProcess peer({"--class", "TarnconfSheet", "--title", "Configure", "--hang"});
    const WindowHandle sheet = peer.waitReady();
    ASSERT_NE(sheet, kNoWindow);
    PosixPlatform platform;
    // Confirms the long default, without which the short wait below would show nothing.
    ASSERT_EQ(platform.sendTimeoutMs(), 30000);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform.bringToFront(sheet));
    // About two seconds; far less than the thirty a sent message may take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    // A shorter send time-out bounds it as well.
    ScopedEnvironment shortTimeout("TARNWICK_SEND_TIMEOUT_MS", "200");
    // A new platform is made after the variable has been set, so that it takes up the shorter
    // time-out.
    PosixPlatform impatient;
    const auto again = std::chrono::steady_clock::now();
    EXPECT_FALSE(impatient.bringToFront(sheet));
    // The limit lies between the 200 ms set here and the roughly two seconds that the call takes
    // by itself, so it passes only if the shorter bound is used.
    EXPECT_LT(std::chrono::steady_clock::now() - again, 1500ms);
}

TEST_F(PosixPlatformTest, SendTimeoutFromTheEnvironmentIsCheckedAndDefaultsTo30Seconds) {
    // Only "250" is a usable value. Unset, empty, zero, negative, trailing letters and a number
    // too large for an int all fall back to 30000, so a typing error does not lead to sends that
    // fail at once or wait without end.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 30000}, {"250", 250},           {"", 30000}, {"0", 30000}, {"-5", 30000},
        {"12abc", 30000}, {"99999999999", 30000},
    };
    for (const auto& [text, expected] : cases) {
        ScopedEnvironment timeout("TARNWICK_SEND_TIMEOUT_MS", text);
        EXPECT_EQ(PosixPlatform().sendTimeoutMs(), expected) << (text ? text : "(unset)");
    }
}

TEST_F(PosixPlatformTest, AnExpectedUidOtherThanThePeersRefusesItBothWays) {
    const std::string otherUid = std::to_string(::geteuid() + 1);
    {
        PeerProcess peer({"--title", "Tarnwick home"});
        WindowHandle main = peer.waitReady();
        ASSERT_NE(main, kNoWindow);
        PosixPlatformOptions options;
        // Expecting an id one above our own makes the ordinary peer look like a stranger, so no
        // second user account is needed.
        options.peerUid = ::geteuid() + 1;
        PosixPlatform suspicious(options);
        EXPECT_EQ(suspicious.sendMessage(main, msg::kReload, -1, 0), std::nullopt);
        EXPECT_FALSE(suspicious.postMessage(main, msg::kShowAllBars, 0, 0));

        // Nothing of the above arrived: the next line is the message sent now.
        PosixPlatform trusting;
        // The peer's default reply is 0, which as a present value differs from the nullopt of a
        // refused send. Had an earlier message got through, its line would come first below.
        EXPECT_EQ(trusting.sendMessage(main, msg::kReload, 5, 0), 0);
        EXPECT_EQ(peer.readLine(), got(msg::kReload, 5, 0));
    }
    {
        // The serving side drops a sender of another uid without an answer.
        PeerProcess peer({"--title", "Tarnwick picky", "--peer-uid", otherUid});
        WindowHandle main = peer.waitReady();
        ASSERT_NE(main, kNoWindow);
        PosixPlatform platform;
        EXPECT_EQ(platform.sendMessage(main, msg::kReload, -1, 0), std::nullopt);
        // The result is left unchecked; what counts is the empty list of lines from the peer
        // afterwards.
        platform.postMessage(main, msg::kShowAllBars, 0, 0);
        EXPECT_EQ(peer.finish(), std::vector<std::string>{}) << "the handler never ran";
    }
}

// Reads one line from a pipe, waiting at most `limit` (a safety net, not a timing assumption).
std::optional<std::string> lineFrom(int fd, std::chrono::milliseconds limit = 20s) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Reads a single byte at a time, so the start of a following line stays in the pipe for
        // the next call. The deadline covers the whole line and is not renewed for each byte.
        pollfd entry{fd, POLLIN, 0};
        int left = millisecondsUntil(deadline);
        if (left == 0 || ::poll(&entry, 1, left) <= 0) {
            return std::nullopt;
        }
        char c;
        if (::read(fd, &c, 1) != 1) {
            // A closed pipe gives nullopt and drops an unfinished line, so a caller never takes
            // part of a line for a whole one.
            return std::nullopt;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
}

TEST_F(PosixPlatformTest, APeerRunningAsAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to start a process of another user";
    }
    // The child uses the first pipe to say that it listens and the second to report how each
    // connection ended.
    int ready[2];
    int report[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Binds in our folder while still root, then listens as nobody: the kernel reports the
        // credentials of the listener, so every connection comes from "nobody".
        ::close(ready[0]);
        ::close(report[0]);
        // The child builds its handle from its own process id and serial 1; the parent later
        // computes the same one from the result of fork, so nothing has to be passed between them.
        WindowHandle handle = (static_cast<WindowHandle>(::getpid()) << kWindowSerialBits) | 1;
        std::string path = m_folder + "/" + WindowRegistry::socketFileName(handle);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, path.size());
        // The order matters. Binding needs root because the folder is closed to others, the group
        // has to change while the process may still do so, and listening comes last so that the
        // socket carries the new user's credentials.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
            ::setgid(kNobody) < 0 || ::setuid(kNobody) < 0 || ::listen(fd, 8) < 0 ||
            ::write(ready[1], "r", 1) != 1) {
            ::_exit(3);
        }
        for (;;) {
            int connection = ::accept(fd, nullptr, nullptr);
            if (connection < 0) {
                ::_exit(0);
            }
            LinkRequestBytes request;
            std::size_t got = 0;
            // A stream may deliver a request in parts, so reading goes on until it is complete or
            // the other side closes.
            while (got < request.size()) {
                ssize_t n = ::read(connection, request.data() + got, request.size() - got);
                if (n <= 0) {
                    break;
                }
                got += static_cast<std::size_t>(n);
            }
            // A complete request is answered with 99, so a platform that failed to refuse this
            // peer would return 99 and the report would say "request". Anything less is reported
            // as "closed".
            if (got == request.size()) {
                LinkReplyBytes reply = encodeLinkReply(99);
                (void)!::write(connection, reply.data(), reply.size());
                (void)!::write(report[1], "request\n", 8);
            } else {
                (void)!::write(report[1], "closed\n", 7);
            }
            ::close(connection);
        }
    }
    ::close(ready[1]);
    ::close(report[1]);
    char signal = 0;
    pollfd waitReady{ready[0], POLLIN, 0};
    // The parent has closed its own writing end, so if the child exits early the read returns 0 at
    // once and started stays false.
    bool started = ::poll(&waitReady, 1, 20000) == 1 && ::read(ready[0], &signal, 1) == 1;
    if (started) {
        WindowHandle foreign = (static_cast<WindowHandle>(child) << kWindowSerialBits) | 1;
        {
            WindowRegistry registry(m_folder);
            // The child made only the socket, so the entry is written here to make the window
            // findable.
            ASSERT_TRUE(registry.writeEntry(
                {foreign, child, kMainWindowClass, "Tarnwick foreign", Rect{}, true, 1}));
        }
        PosixPlatform platform;
        EXPECT_EQ(platform.findWindow(kMainWindowClass, "Tarnwick foreign"), foreign);
        // Each contact leaves one line in the pipe, so it has to be read before the next call for
        // the lines to match the calls.
        EXPECT_EQ(lineFrom(report[0]), "closed") << "the liveness probe sends nothing";
        EXPECT_EQ(platform.sendMessage(foreign, msg::kReload, -1, 0), std::nullopt);
        EXPECT_EQ(lineFrom(report[0]), "closed") << "refused before the request was written";
        EXPECT_FALSE(platform.postMessage(foreign, msg::kShowAllBars, 0, 0));
        EXPECT_EQ(lineFrom(report[0]), "closed");
        EXPECT_FALSE(platform.bringToFront(foreign));
        EXPECT_EQ(lineFrom(report[0]), "closed");
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(report[0]);
    // Checked last so that the child has been stopped and waited for even when it did not start
    // properly.
    EXPECT_TRUE(started) << "the foreign peer did not start";
}

TEST_F(PosixPlatformTest, ARefusedRuntimeFolderActsAsIfNoWindowExisted) {
    PeerProcess peer({"--title", "Tarnwick home"});
    WindowHandle main = peer.waitReady();
    ASSERT_NE(main, kNoWindow);
    // Shows that the peer can be found through the folder while it is in order, so the failures
    // below come from the refusal and not from the peer.
    ASSERT_EQ(PosixPlatform().findWindow(kMainWindowClass, std::nullopt), main);

    // The link lies beside the folder, so TearDown does not remove it and the test has to do so
    // itself.
    const std::string link = m_folder + ".link";
    ASSERT_EQ(::symlink(m_folder.c_str(), link.c_str()), 0);
    std::ofstream(m_folder + "/plain") << "not a folder";
    struct Case {
        const char* what;
        std::string folder;
        std::function<void()> prepare;
        std::function<void()> undo;
        const char* reason; // what the user is told is wrong with it
        // Changing a folder's owner needs root, so the last case is skipped for other users.
        bool needsRoot = false;
    };
    const std::string folder = m_folder;
    const Case cases[] = {
        {"open to group", folder, [&] { ::chmod(folder.c_str(), 0750); },
         [&] { ::chmod(folder.c_str(), 0700); },
         "it is open to other users (mode 0750; only its owner may use it)"},
        {"searchable by others", folder, [&] { ::chmod(folder.c_str(), 0701); },
         [&] { ::chmod(folder.c_str(), 0700); },
         "it is open to other users (mode 0701; only its owner may use it)"},
        {"symbolic link", link, [] {}, [] {}, "it is not a folder, or it is a symbolic link"},
        {"symbolic link with slash", link + "/", [] {}, [] {},
         "it is not a folder, or it is a symbolic link"},
        {"plain file", folder + "/plain", [] {}, [] {},
         "it is not a folder, or it is a symbolic link"},
        {"cannot be made", folder + "/plain/sub", [] {}, [] {},
         "it cannot be made: Not a directory"},
        {"path too long for sockets", folder + "/" + std::string(100, 'd'), [] {}, [] {},
         "its path is too long for the addresses of the link's sockets"},
        {"owned by another user", folder, [&] { (void)!::chown(folder.c_str(), kNobody, kNobody); },
         [&] { (void)!::chown(folder.c_str(), 0, 0); },
         "it belongs to another user (user id 65534)", true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        SCOPED_TRACE(c.what);
        // The fault has to be in place before the platform is made, as the folder is judged from
        // its state at that time or later.
        c.prepare();
        PosixPlatformOptions options;
        options.runtimeFolder = c.folder;
        PosixPlatform platform(options);
        EXPECT_FALSE(platform.runtimeFolderUsable());
        // The report names the folder without a trailing slash. The slash matters for the check
        // too: with it, lstat would follow the link and see an ordinary folder.
        const std::string named =
            c.folder.back() == '/' ? c.folder.substr(0, c.folder.size() - 1) : c.folder;
        EXPECT_EQ(platform.linkProblem(), (LinkProblem{named, c.reason}));
        EXPECT_EQ(platform.topLevelWindows().size(), 0u);
        EXPECT_EQ(platform.findWindow(kMainWindowClass, std::nullopt), kNoWindow);
        // The handle belongs to a living peer, so a send has to fail because of the folder and not
        // because the window is gone.
        EXPECT_EQ(platform.sendMessage(main, msg::kReload, -1, 0), std::nullopt);
        EXPECT_FALSE(platform.postMessage(main, msg::kShowAllBars, 0, 0));
        EXPECT_EQ(platform.registerWindow("TarnconfDialog", "", Rect{}, nullptr), kNoWindow);
        // Puts the folder right again, so that the next case is refused for its own reason alone.
        c.undo();
    }
    ::unlink(link.c_str());
    EXPECT_FALSE(fs::exists(folder + "/" + std::string(100, 'd'))) << "not created when refused";
    EXPECT_EQ(peer.finish(), std::vector<std::string>{}) << "nothing reached the peer";
}

TEST_F(PosixPlatformTest, AMissingRuntimeFolderIsCreatedClosedToOthers) {
    const std::string fresh = m_folder + "/fresh";
    ScopedEnvironment runtime("TARNWICK_RUNTIME_DIR", fresh.c_str());
    PosixPlatform platform;
    EXPECT_TRUE(platform.runtimeFolderUsable()) << platform.runtimeFolderProblem();
    EXPECT_EQ(platform.linkProblem(), std::nullopt);
    EXPECT_EQ(platform.runtimeFolder(), fresh);
    struct stat info;
    // lstat does not follow links, so a link to a folder would fail the next check.
    ASSERT_EQ(::lstat(fresh.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(platform.registerWindow(kMainWindowClass, "Tarnwick x", Rect{}, nullptr), kNoWindow);
}

TEST_F(PosixPlatformTest, TheRuntimeFolderComesFromTheEnvironment) {
    // The fixture has already set the program's own variable, so this also checks that it wins
    // over the general one.
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", "/run/user/1234");
    EXPECT_EQ(WindowRegistry::folderFromEnvironment(), m_folder);
    {
        ScopedEnvironment own("TARNWICK_RUNTIME_DIR", nullptr);
        EXPECT_EQ(WindowRegistry::folderFromEnvironment(), "/run/user/1234/tarnwick");
        // A relative path is not accepted, and the fallback is a folder under /tmp that carries
        // the user id, so that users do not share one. Leaving the block restores both variables.
        ScopedEnvironment relative("XDG_RUNTIME_DIR", "run/user");
        EXPECT_EQ(WindowRegistry::folderFromEnvironment(),
                  "/tmp/tarnwick-" + std::to_string(::geteuid()));
    }
}

// Raw clients, as a broken or hostile process of ours could behave.
TEST_F(PosixPlatformTest, StalledAndMalformedConnectionsDoNotHoldUpOthers) {
    PosixPlatform platform;
    std::vector<std::int64_t> seen;
    WindowHandle ours = platform.registerWindow(
        "TarnconfDialog", "", Rect{},
        [&](std::uint32_t, std::int64_t wParam, std::int64_t) -> std::int64_t {
            seen.push_back(wParam);
            return wParam * 10;
        });
    ASSERT_NE(ours, kNoWindow);
    const std::string path = m_folder + "/" + WindowRegistry::socketFileName(ours);
    // The connection succeeds before the platform has accepted it, so one thread can set up all
    // the clients and only then start serving.
    auto connect = [&] {
        UnixSocket socket;
        EXPECT_EQ(UnixSocket::connectTo(path, socket), UnixSocket::ConnectResult::Connected);
        return socket;
    };
    auto deadline = [] { return std::chrono::steady_clock::now() + 5s; };

    UnixSocket stalled = connect();
    // Three bytes are less than a request and the rest does not follow, so this connection stays
    // open and unfinished throughout.
    ASSERT_TRUE(stalled.sendAll("TWK", 3, deadline()));
    UnixSocket garbage = connect();
    LinkRequestBytes bad = encodeLinkRequest({LinkRequest::Kind::Send, ours, 1, 1, 0});
    // Flipping the bits of the first byte spoils the start of a request that has the right length
    // otherwise.
    bad[0] ^= 0xFF;
    ASSERT_TRUE(garbage.sendAll(bad.data(), bad.size(), deadline()));
    UnixSocket wrongTarget = connect();
    // This one is well formed but names a different window from the one whose socket it arrives
    // on.
    LinkRequestBytes other = encodeLinkRequest({LinkRequest::Kind::Send, ours + 1, 1, 2, 0});
    ASSERT_TRUE(wrongTarget.sendAll(other.data(), other.size(), deadline()));
    UnixSocket sender = connect();
    LinkRequestBytes good = encodeLinkRequest({LinkRequest::Kind::Send, ours, 1, 3, 0});
    ASSERT_TRUE(sender.sendAll(good.data(), good.size(), deadline()));

    // One call need not get through all the connections, so up to three are made, stopping once a
    // message has been handled.
    for (int i = 0; i < 3 && seen.empty(); ++i) {
        platform.processIncoming(20000);
    }
    // The requests carry 1, 2 and 3 as wParam, so a lone 3 shows that neither the spoiled nor the
    // misdirected one reached the handler.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{3}));
    LinkReplyBytes reply{};
    ASSERT_TRUE(sender.receiveAll(reply.data(), reply.size(), deadline()));
    EXPECT_EQ(decodeLinkReply(reply), 30);
    char byte;
    EXPECT_FALSE(garbage.receiveAll(&byte, 1, deadline())) << "closed without an answer";
    EXPECT_FALSE(wrongTarget.receiveAll(&byte, 1, deadline())) << "closed without an answer";
    // A closed connection would count as readable, so staying quiet shows that the unfinished one
    // has been neither answered nor closed.
    EXPECT_FALSE(stalled.waitReadable(std::chrono::steady_clock::now() + 10ms))
        << "still waiting for the rest of its request";
}

TEST_F(PosixPlatformTest, HeldAndRenewedIdleConnectionsNeverKeepASenderOut) {
    // One peer holding many connections (the per-peer bound), and many peers holding several
    // each (the bound on all of them); each renews its oldest connection all the time.
    struct Case {
        int peers;
        int connectionsEach;
    };
    // Both rounds hold 200 connections, once from a single process and once as 10 times 20, so a
    // bound for each peer cannot by itself cover the second round.
    for (const Case c : {Case{1, 200}, Case{10, 20}}) {
        SCOPED_TRACE(std::to_string(c.peers) + " peers");
        PosixPlatform owner;
        const WindowHandle window =
            owner.registerWindow("TarnconfSheet", "Configure", Rect{},
                                 [](std::uint32_t, std::int64_t wParam,
                                    std::int64_t) -> std::int64_t { return wParam + 1; });
        ASSERT_NE(window, kNoWindow);
        std::atomic<bool> done{false};
        // The sends below block this thread until they are answered, so the window they go to has
        // to be served by another one.
        std::thread serving([&] {
            while (!done) {
                owner.processIncoming(20);
            }
        });
        std::vector<std::unique_ptr<PeerProcess>> flood;
        for (int i = 0; i < c.peers; ++i) {
            flood.push_back(std::make_unique<PeerProcess>(std::vector<std::string>{
                "--flood", std::to_string(window), std::to_string(c.connectionsEach)}));
        }
        for (auto& peer : flood) {
            // A peer says this once it holds its full number of connections, so the sends start
            // under the whole load.
            ASSERT_EQ(peer->readLine(), "flooding");
        }
        if (c.peers == 1) {
            // Longer than the lifetime of a connection without its request, so that renewed
            // ones have taken the places of expired ones.
            std::this_thread::sleep_for(5500ms);
        }

        PosixPlatformOptions options;
        options.sendTimeoutMs = 1000; // what a sender may wait for a responsive editor
        PosixPlatform sender(options);
        for (int i = 0; i < 20; ++i) {
            // The handler adds 1 to wParam, so each answer can be matched to its own send.
            EXPECT_EQ(sender.sendMessage(window, 0x0111, i, 0), i + 1) << "send " << i;
        }
        // The thread works on owner, which is destroyed at the end of this round, so it has to be
        // stopped and joined before that.
        done = true;
        serving.join();
    }
}

TEST_F(PosixPlatformTest, TheUtilityThatUsesTheFileIsAddressedFirstElseAny) {
    // The replies 5 and 6 tell the utilities apart. This one is ready before the other starts,
    // which makes it the first when no title matches.
    PeerProcess other({"--title", "Tarnwick work", "--reply", "5"});
    ASSERT_NE(other.waitReady(), kNoWindow);
    PeerProcess home({"--title", "Tarnwick home", "--reply", "6"});
    ASSERT_NE(home.waitReady(), kNoWindow);
    PosixPlatform platform;
    platform.setUtilityTitle("Tarnwick home");

    platform.disableHotKeys(true);
    EXPECT_EQ(home.readLine(), got(msg::kLibraryDisableHotKeys, 1, 0));
    platform.trayMonitor(0x55, 0x55);
    EXPECT_EQ(home.readLine(), got(msg::kLibraryTrayMonitor, 0x55, 0x55));
    EXPECT_EQ(platform.trayMonitorWindow(), 6u);
    EXPECT_EQ(home.readLine(), got(msg::kLibraryTrayMonitorWindow, 0, 0));
    // Back on where they went off, whatever is asked meanwhile.
    platform.setUtilityTitle("Tarnwick elsewhere");
    // The title now names no utility, yet the message has to reach the one whose hot keys were
    // turned off, or they would stay off there.
    platform.disableHotKeys(false);
    EXPECT_EQ(home.readLine(), got(msg::kLibraryDisableHotKeys, 0, 0));
    // Silence can only be checked by waiting; 300 ms keeps that short.
    EXPECT_EQ(other.readLine(300ms), std::nullopt) << "the other utility heard nothing";

    // No utility with that title: the first one of any.
    EXPECT_EQ(platform.trayMonitorWindow(), 5u);
    EXPECT_EQ(other.readLine(), got(msg::kLibraryTrayMonitorWindow, 0, 0));
}

TEST_F(PosixPlatformTest, TheWindowsOfOneProcessComeWithTheirRectangles) {
    // The peer uses the one rectangle for its main window and its bars alike, which is why the
    // bars are expected to have it too.
    PeerProcess home({"--title", "Tarnwick home", "--rect", "0", "0", "32", "320", "--bar", "Main",
                      "--bar", "Tools"});
    const WindowHandle homeMain = home.waitReady();
    ASSERT_NE(homeMain, kNoWindow);
    PeerProcess work({"--title", "Tarnwick work", "--bar", "Main"});
    const WindowHandle workMain = work.waitReady();
    ASSERT_NE(workMain, kNoWindow);
    PosixPlatform platform;

    std::vector<DesktopWindow> bars = platform.windowsOfSameProcess(homeMain, kToolbarWindowClass);
    ASSERT_EQ(bars.size(), 2u);
    // The order in which windows are listed is not part of what is tested, so they are sorted by
    // caption before being compared.
    std::sort(bars.begin(), bars.end(),
              [](const DesktopWindow& a, const DesktopWindow& b) { return a.caption < b.caption; });
    EXPECT_EQ(bars[0].caption, "Main");
    EXPECT_EQ(bars[1].caption, "Tools");
    EXPECT_EQ(bars[0].rect, (Rect{0, 0, 32, 320}));
    EXPECT_EQ(bars[0].windowClass, kToolbarWindowClass);
    // Both peers have a bar called "Main", so different handles show that the search keeps to the
    // process of the given window.
    EXPECT_NE(bars[0].handle,
              platform.windowsOfSameProcess(workMain, kToolbarWindowClass).at(0).handle);
    EXPECT_EQ(platform.windowsOfSameProcess(homeMain, kMainWindowClass).size(), 1u);
    EXPECT_TRUE(platform.windowsOfSameProcess(homeMain + 999, kToolbarWindowClass).empty());
}

TEST_F(PosixPlatformTest, AWaitingSendLetsTheCallerPaintAndStopWaiting) {
    PeerProcess stuck({"--title", "Tarnwick stuck", "--hang"});
    const WindowHandle main = stuck.waitReady();
    ASSERT_NE(main, kNoWindow);
    PeerProcess quick({"--title", "Tarnwick quick", "--reply", "3"});
    const WindowHandle answering = quick.waitReady();
    ASSERT_NE(answering, kNoWindow);
    PosixPlatform platform; // 30 s to wait
    std::vector<int> waits;
    // Called repeatedly during a wait with the time waited so far; returning false gives the wait
    // up, and a last call with -1 reports its end.
    platform.setReplyWait([&](std::uint32_t message, int waitedMs) {
        EXPECT_EQ(message, msg::kReload);
        waits.push_back(waitedMs);
        return waitedMs < 200; // the user stops waiting
    });

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform.sendMessage(main, msg::kReload, -1, 0), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "stopped, not timed out";
    ASSERT_GE(waits.size(), 4u) << "asked again and again while waiting";
    // The final -1 is left out of the comparison, as it would break the rising order of the times.
    EXPECT_TRUE(std::is_sorted(waits.begin(), waits.end() - 1));
    // The entry before the -1 is the one that was answered with false, so it has to be the first
    // to reach 200 ms.
    EXPECT_GE(waits[waits.size() - 2], 200);
    EXPECT_EQ(waits.back(), -1) << "told that the wait is over";

    // An answered send that was asked about is told of its end as well.
    waits.clear();
    // A quick answer may come before the caller is asked even once, so an empty list is accepted;
    // if it was asked, exactly one closing call has to follow.
    EXPECT_EQ(platform.sendMessage(answering, msg::kReload, 0, 0), 3);
    if (!waits.empty()) {
        EXPECT_EQ(waits.back(), -1);
        EXPECT_EQ(std::count(waits.begin(), waits.end(), -1), 1);
    }
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

TEST(PosixPlatformClockTest, LocalTimeIsTheWallClockOfTheTimeZone) {
    // Five and a half hours east of UTC, no daylight saving.
    constexpr std::int64_t kOffsetSeconds = 5 * 3600 + 30 * 60;
    constexpr std::uint64_t kUnixEpoch = 116444736000000000ull; // 1970-01-01 in file time
    PosixPlatform platform;
    std::optional<std::uint64_t> local;
    std::int64_t before = 0;
    std::int64_t after = 0;
    {
        // In a POSIX time zone text the sign is what has to be added to get to UTC, so -5:30 lies
        // east of it.
        ScopedEnvironment zone("TZ", "XST-5:30");
        ::tzset();
        // The local time is taken between two readings of the clock, so the test holds even when a
        // second passes in the middle.
        before = platform.currentTime();
        local = calendar::toFileTime(platform.localTime());
        after = platform.currentTime();
    }
    ::tzset();
    ASSERT_TRUE(local.has_value());
    // Turns a Unix time into the local file time expected for it: the offset is 5 * 3600 + 30 * 60
    // = 19800 seconds, so Unix time 0 becomes the epoch plus 19800 seconds of ticks.
    const auto ticksOf = [](std::int64_t seconds) {
        return kUnixEpoch +
               static_cast<std::uint64_t>(seconds + kOffsetSeconds) * calendar::kTicksPerSecond;
    };
    EXPECT_GE(*local, ticksOf(before));
    // The clock readings are whole seconds while the local time may hold a fraction, so the upper
    // bound is the start of the following second, itself excluded.
    EXPECT_LT(*local, ticksOf(after + 1));
}

} // namespace
} // namespace tarn
