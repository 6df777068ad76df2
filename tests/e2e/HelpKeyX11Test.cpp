// F1 typed into the editor's real windows on an X server of the test's own (Xvfb), with
// xdotool: the sheet opens the page of the tab in front, a modal dialog its own. Skipped without
// Xvfb or xdotool.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "config/ConfigFile.h"
#include "platform/PosixPlatform.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;

bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// xdotool with a time limit: `search --sync` waits for ever for a window that never comes.
int xdotool(const std::string& display, const std::string& arguments) {
    return std::system(
        ("DISPLAY=" + display + " timeout 20 xdotool " + arguments + " >/dev/null 2>&1").c_str());
}

TEST(HelpKeyOnX11, F1OpensThePageOfTheTabInFrontAndOfTheDialogInFront) {
    if (!onPath("xdotool") || !onPath("timeout")) {
        GTEST_SKIP() << "needs xdotool";
    }
    test::XvfbServer server;
    if (!server.started()) {
        GTEST_SKIP() << server.problem();
    }
    test::TempDir dir;
    const std::string config = dir.file("home.tcf");
    ASSERT_TRUE(saveConfigurationFile(config, Configuration::defaults()));
    const std::string runtime = dir.file("runtime");
    setenv("TARNWICK_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Under the sanitizers the X libraries keep what they cache until the end; the editor's
    // own code is leak-checked by the offscreen tests.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    test::ChildProcess editor(TARN_EDITOR, {"*Setup", config});
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (asan) {
        setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }

    const std::string d = server.display();
    const std::string sheet = "\"^Configure Windows Tarnwick - \"";
    ASSERT_EQ(xdotool(d, "search --sync --name " + sheet + " windowfocus --sync key F1"), 0);
    EXPECT_EQ(xdotool(d, "search --sync --name \"help - The Setup tab\""), 0);

    // Alt+A presses "Advanced setup..."; F1 in that modal dialog shows its page.
    ASSERT_EQ(xdotool(d, "search --sync --name " + sheet + " windowfocus --sync key alt+a"), 0);
    ASSERT_EQ(xdotool(d, "search --sync --name \"^Advanced setup$\" windowfocus --sync key F1"), 0);
    EXPECT_EQ(xdotool(d, "search --sync --name \"help - Advanced setup\""), 0);
    // Escape closes the dialog, and with it the window the key's release was sent to, which
    // xdotool takes for an error: what counts is that the dialog is gone.
    xdotool(d, "search --sync --name \"^Advanced setup$\" windowfocus --sync key Escape");
    bool closed = false;
    for (int i = 0; i < 100 && !closed; ++i, std::this_thread::sleep_for(50ms)) {
        closed = xdotool(d, "search --onlyvisible --name \"^Advanced setup$\"") != 0;
    }
    EXPECT_TRUE(closed);
    // The help window stays, a window of its own now.
    EXPECT_EQ(xdotool(d, "search --onlyvisible --name \"help - Advanced setup\""), 0);

    // Cancel the sheet through the window link, as the utility would close it.
    PosixPlatform platform;
    WindowHandle handle = kNoWindow;
    for (const WindowInfo& w : platform.topLevelWindows()) {
        if (w.title == "Configure Windows Tarnwick - " + config) {
            handle = w.handle;
        }
    }
    ASSERT_NE(handle, kNoWindow);
    constexpr std::uint32_t kCommandMessage = 0x0111;
    constexpr std::int64_t kCancel = 2;
    ASSERT_TRUE(platform.sendMessage(handle, kCommandMessage, kCancel, 0));
    EXPECT_EQ(editor.waitExit(), 0);
    unsetenv("TARNWICK_RUNTIME_DIR");
    unsetenv("DISPLAY");
}

} // namespace
} // namespace tarn
