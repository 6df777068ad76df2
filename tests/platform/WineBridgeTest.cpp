// The Linux end of the bridge to a utility under wine, against small shell scripts that play
// wine and the bridge: its start on demand, its failures (said once, then nothing waits on it)
// and how the POSIX backend routes the utility's windows and library calls through it. The real
// bridge under wine is tested by scripts/windows.sh.

#include "platform/WineBridge.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/LibraryMessages.h"
#include "platform/PosixPlatform.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;

// Gives each test a folder with an empty wine prefix and a file in the bridge's place. A test
// writes a script with fakeWine, hands it to settings, and passes the result to a PosixPlatform,
// which then runs the script where it would run wine.
class WineBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = dir.file("prefix");
        std::filesystem::create_directory(prefix);
        bridge = dir.file("tarnwick-bridge.exe");
        // The file has to exist, because a missing bridge program is a failure of its own. Its
        // content does not matter here, since the scripts that play wine ignore the path they are
        // given.
        ASSERT_TRUE(writeFileAtomically(bridge, std::string("MZ")));
    }

    // A script that stands for wine: it gets the bridge's path and plays the bridge.
    std::string fakeWine(const std::string& body) {
        // The counter gives each script a file of its own, so a test can write several before it
        // runs the first.
        const std::string path = dir.file("wine-" + std::to_string(++scripts));
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
        // without a result.
        EXPECT_TRUE(writeFileAtomically(path, "#!/bin/sh\n" + body + "\n"));
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // Both waits are cut to 500 ms to keep the failing cases short. The messages expected below
    // still speak of 1 second for them.
    WineBridgeSettings settings(const std::string& wine) const {
        WineBridgeSettings s;
        s.prefix = prefix;
        s.bridgeProgram = bridge;
        s.wineProgram = wine;
        s.startTimeoutMs = 500;
        s.replyTimeoutMs = 500;
        return s;
    }

    test::TempDir dir;
    std::string prefix;
    std::string bridge;
    int scripts = 0;
};

// A bridge that speaks the protocol: the utility's main window is 77, a bar 78; a sent message
// is answered with its first parameter plus one; the tray watch relays one click.
constexpr const char* kPlayedBridge = R"sh(
[ "$WINEPREFIX" = "$EXPECTED_PREFIX" ] || exit 3
echo ready
while read verb a b c d; do
  case "$verb" in
    find) if [ "$a" = 5461726e7769636b4d61696e ]; then echo "= 77"; else echo "= 0"; fi ;;
    list) echo "= 77:5461726e7769636b4d61696e:5461726e7769636b20686f6d65:0 78:5461726e7769636b546f6f6c626172:4d61696e:1" ;;
    send) echo "= $((c + 1))"; echo "$verb $a $b $c" >> "$LOG" ;;
    post) echo "= 1"; echo "$verb $a $b $c" >> "$LOG" ;;
    rect) echo "= 1 2 30 40" ;;
    module) echo "= 433a5c7574696c6974792e657865" ;;
    hotkeys) echo "= 1"; echo "hotkeys $a" >> "$LOG" ;;
    tray) echo "= 1"; echo "tray $a" >> "$LOG"; [ "$a" = 1 ] && echo "! 1426 1234 7" ;;
    traywindow) echo "= 99" ;;
    *) echo "= -" ;;
  esac
done
)sh";

TEST_F(WineBridgeTest, TheUtilitysWindowsAndLibraryCallsGoThroughTheBridge) {
    const std::string log = dir.file("log");
    ::setenv("EXPECTED_PREFIX", prefix.c_str(), 1);
    ::setenv("LOG", log.c_str(), 1);
    // The script inherits EXPECTED_PREFIX and LOG from this process, so both are set before the
    // first call that can start it. It ends with status 3 when WINEPREFIX is not the fixture's
    // prefix, and then the first findWindow below fails.
    PosixPlatformOptions options;
    options.runtimeFolder = dir.file("runtime");
    options.wine = settings(fakeWine(kPlayedBridge));
    PosixPlatform platform(options);
    EXPECT_TRUE(platform.usesWineBridge());

    const WindowHandle main = platform.findWindow(kMainWindowClass, std::nullopt);
    // The handle is compared with kNoWindow and not with 77: the number the bridge uses need not
    // be the handle the platform gives out.
    ASSERT_NE(main, kNoWindow);
    EXPECT_EQ(platform.findWindow("SomethingElse", std::nullopt), kNoWindow) << "not asked";
    // The script reads the window, the message and the two parameters as a, b, c and d, and
    // answers c + 1, so 10 comes back as 11.
    EXPECT_EQ(platform.sendMessage(main, msg::kReload, 10, 0), 11);
    EXPECT_TRUE(platform.postMessage(main, msg::kShowAllBars, 0, 0));
    EXPECT_EQ(platform.windowRect(main), (Rect{1, 2, 30, 40}));
    EXPECT_EQ(platform.moduleFileNameOfWindow(main), "C:\\utility.exe");

    // The reply to list has one word for 77 and one for 78, each with four parts between colons.
    // The second and third parts come out as the class and the title.
    const std::vector<WindowInfo> windows = platform.topLevelWindows();
    ASSERT_EQ(windows.size(), 2u);
    // A window found by its class and the same window in the list must have the same handle, or
    // callers could not compare the two.
    EXPECT_EQ(windows[0].handle, main);
    EXPECT_EQ(windows[0].title, "Tarnwick home");
    EXPECT_EQ(windows[1].windowClass, kToolbarWindowClass);
    EXPECT_EQ(windows[1].title, "Main");
    EXPECT_NE(windows[1].handle, main);
    EXPECT_FALSE(platform.bringToFront(main)) << "never the utility";

    platform.disableHotKeys(true);
    platform.disableHotKeys(false);

    // The capture: the library's 1426 reaches the window of ours that watches.
    std::vector<std::pair<std::int64_t, std::int64_t>> captured;
    // The handler runs inside processIncoming and keeps the two parameters of the capture message
    // alone, so other messages to the dialog do not disturb the check.
    const WindowHandle dialog = platform.registerWindow(
        "TarnconfDialog", "Capture", Rect{}, [&](std::uint32_t m, std::int64_t w, std::int64_t l) {
            if (m == msg::kTrayIconCaptured) {
                captured.emplace_back(w, l);
            }
            return 0;
        });
    ASSERT_NE(dialog, kNoWindow);
    // Sends "tray 1". The script answers "= 1" and then adds the line "! 1426 1234 7", which
    // answers no request and has to be told apart from a reply.
    platform.trayMonitor(dialog, dialog);
    // The click follows the reply, so it may not have arrived when trayMonitor returns. The loop
    // handles incoming messages until the first capture and gives up after 5 seconds.
    for (auto end = std::chrono::steady_clock::now() + 5s;
         captured.empty() && std::chrono::steady_clock::now() < end;) {
        platform.processIncoming(50);
    }
    EXPECT_EQ(captured, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1234, 7}}));
    const WindowHandle owner = platform.trayMonitorWindow();
    EXPECT_NE(owner, kNoWindow);
    EXPECT_NE(owner, main);
    platform.trayMonitor(kNoWindow, kNoWindow);
    // The script replies before it appends to the log, so a reply does not prove that its line is
    // there. It reads the next request after appending, so an answer to one more request does.
    platform.findWindow(kMainWindowClass, std::nullopt); // the bridge has written its log

    // The script logs send, post, hotkeys and tray, in the order they came. The other requests
    // leave no line, and the last parameter of a message is not written.
    EXPECT_EQ(readWholeFile(log), "send 77 1420 10\npost 77 1432 0\nhotkeys 1\nhotkeys 0\n"
                                  "tray 1\ntray 0\n");
    EXPECT_TRUE(platform.usesWineBridge());
    ::unsetenv("LOG");
    ::unsetenv("EXPECTED_PREFIX");
}

// Each way the bridge can fail: said once with why, and nothing waits on it afterwards.
TEST_F(WineBridgeTest, AFailingBridgeIsReportedOnceAndThenLeftAlone) {
    // One way to fail: the script that plays wine, what is removed before the platform is made,
    // and the exact reason the user must be told.
    struct Case {
        const char* what;
        std::string wine;
        bool removeBridge;
        bool removePrefix;
        std::string reason;
    };
    // All scripts are written while this table is built, before a case removes anything. The two
    // cases with a missing file or folder use a script that does say ready, so the missing item
    // alone can be the reason reported.
    const std::vector<Case> cases = {
        {"no wine", dir.file("no-such-wine"), false, false,
         dir.file("no-such-wine") + " was not found"},
        {"no bridge program", fakeWine("echo ready; cat"), true, false,
         "the bridge program " + bridge + " is missing"},
        {"no prefix", fakeWine("echo ready; cat"), false, true, "the wine prefix does not exist"},
        {"wine hangs", fakeWine("exec sleep 30"), false, false,
         "the bridge did not start within 1 second"},
        {"wine ends", fakeWine("exit 1"), false, false, "the bridge ended before it was ready"},
        {"the bridge does not answer", fakeWine("echo ready; exec sleep 30"), false, false,
         "the bridge did not answer within 1 second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeBridge) {
            std::filesystem::remove(bridge);
        }
        if (c.removePrefix) {
            std::filesystem::remove_all(prefix);
        }
        // Declared before the platform, so it outlives the handler that refers to it.
        std::vector<LinkProblem> told;
        PosixPlatformOptions options;
        options.runtimeFolder = dir.file("runtime");
        options.wine = settings(c.wine);
        PosixPlatform platform(options);
        platform.setWineTroubleHandler([&](const LinkProblem& p) { told.push_back(p); });

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(platform.findWindow(kMainWindowClass, std::nullopt), kNoWindow);
        // Room for one start wait and one reply wait of 500 ms each, and far below the 30 seconds
        // the hanging scripts sleep.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].reason, c.reason);
        // The place is the prefix in all cases, even where the script or the bridge program is
        // what failed.
        EXPECT_EQ(told[0].place, prefix);
        EXPECT_FALSE(platform.usesWineBridge());

        // From now on nothing is started and nothing waits.
        const auto again = std::chrono::steady_clock::now();
        EXPECT_EQ(platform.findWindow(kMainWindowClass, std::nullopt), kNoWindow);
        platform.disableHotKeys(true);
        EXPECT_TRUE(platform.topLevelWindows().empty());
        // Less than a single wait of 500 ms, so even one of these three calls waiting for the
        // bridge again would show.
        EXPECT_LT(std::chrono::steady_clock::now() - again, 100ms);
        EXPECT_EQ(told.size(), 1u);

        // Puts back what this case may have removed, as the next one counts on both.
        std::filesystem::create_directories(prefix);
        ASSERT_TRUE(writeFileAtomically(bridge, std::string("MZ")));
    }
}

// The variables are cleared first, because the machine that runs the test may have them set.
TEST_F(WineBridgeTest, WithoutAPrefixNothingChanges) {
    ::unsetenv("TARNWICK_WINEPREFIX");
    ::unsetenv("WINEPREFIX");
    EXPECT_EQ(WineBridge::fromEnvironment("/opt/tarnwick/tarnconf", 30000), std::nullopt);

    ::setenv("WINEPREFIX", "/home/me/.wine", 1);
    std::optional<WineBridgeSettings> s =
        WineBridge::fromEnvironment("/opt/tarnwick/tarnconf", 5000);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->prefix, "/home/me/.wine");
    EXPECT_EQ(s->bridgeProgram, "/opt/tarnwick/tarnwick-bridge.exe");
    EXPECT_EQ(s->wineProgram, "wine");
    // The reply wait is longer than the 5000 ms passed in, here by 2000 ms.
    EXPECT_EQ(s->replyTimeoutMs, 7000);

    ::setenv("TARNWICK_WINEPREFIX", "/home/me/utility-prefix", 1);
    ::setenv("TARNWICK_BRIDGE", "/elsewhere/bridge.exe", 1);
    // WINEPREFIX is still set, so this also shows that TARNWICK_WINEPREFIX goes before it.
    // TARNWICK_BRIDGE replaces the path otherwise formed from the program's folder.
    s = WineBridge::fromEnvironment("/opt/tarnwick/tarnconf", 5000);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->prefix, "/home/me/utility-prefix");
    EXPECT_EQ(s->bridgeProgram, "/elsewhere/bridge.exe");
    ::unsetenv("TARNWICK_BRIDGE");
    ::unsetenv("TARNWICK_WINEPREFIX");
    ::unsetenv("WINEPREFIX");

    // With options.wine left unset, the platform has no bridge from the start.
    PosixPlatformOptions options;
    options.runtimeFolder = dir.file("runtime");
    PosixPlatform platform(options);
    EXPECT_FALSE(platform.usesWineBridge());
}

// Builds requests with the functions of the sending end and reads them with the parser of the
// receiving end, so the two must agree on the format. The title with spaces has to survive
// although a request is split at spaces.
TEST(WineBridgeProtocolTest, RequestsReadBackAndMalformedOnesAreRefused) {
    using K = wine::Request::Kind;
    wine::Request r =
        wine::parseRequest(wine::findRequest("TarnwickMain", std::string("Tarnwick a b")));
    EXPECT_EQ(r.kind, K::Find);
    EXPECT_EQ(r.text, "TarnwickMain");
    EXPECT_EQ(r.title, "Tarnwick a b");
    // An empty title and no title are different requests: the first reads back as an empty string,
    // the second as nullopt.
    r = wine::parseRequest(wine::findRequest("TarnwickToolbar", std::string()));
    EXPECT_EQ(r.kind, K::Find);
    EXPECT_EQ(r.title, "");
    EXPECT_EQ(wine::parseRequest(wine::findRequest("X", std::nullopt)).title, std::nullopt);
    r = wine::parseRequest(wine::messageRequest("send", 4660, 1420, -1, 0));
    EXPECT_EQ(r.kind, K::Send);
    EXPECT_EQ(r.window, 4660u);
    EXPECT_EQ(r.message, 1420u);
    EXPECT_EQ(r.wParam, -1);

    // Among these are a text with an odd number of hex digits, one with letters that are not hex,
    // a send with a number too few, a message number above 32 bits, a switch other than 0 or 1,
    // and an unknown verb.
    for (const char* bad : {"", "find", "find 4 -", "find zz -", "send 1 2 3", "send x 1 2 3",
                            "send 1 99999999999 0 0", "hotkeys 2", "tray", "list x", "rm -rf"}) {
        EXPECT_EQ(wine::parseRequest(bad).kind, K::Invalid) << bad;
    }
    // "= -" is the reply without a value, which the played bridge gives to verbs it does not know.
    // A line that starts with "!" is an event and must not pass for a reply.
    EXPECT_EQ(wine::replyWords("= -"), std::nullopt);
    EXPECT_EQ(wine::replyWords("= 1 2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(wine::replyWords("! 1426 1 2"), std::nullopt);
    EXPECT_FALSE(wine::parseWindows({"0:41:42:1"})) << "no window 0";
    // The class has a single hex digit, which is half a byte.
    EXPECT_FALSE(wine::parseWindows({"5:4:42:1"}));
    // An event carries a message and two parameters, and here the second is missing.
    EXPECT_FALSE(wine::parseEvent("! 1426 1"));
}

} // namespace
} // namespace tarn
