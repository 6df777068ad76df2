// The Linux editor and the POSIX backend against the Win32 stand-in of the utility running
// under wine, through the real tarnwick-bridge.exe. Needs the Windows build and its wine prefix
// (TARN_WINDOWS_BUILD, set by scripts/windows.sh); skipped without them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "config/ConfigFile.h"
#include "lists/ListTextImport.h"
#include "platform/LibraryMessages.h"
#include "platform/PosixFiles.h"
#include "platform/PosixPlatform.h"
#include "shared/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/LinkWaits.h"
#include "support/PeerMessages.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using namespace test::peer;

// In "Edit list item" with a *Keys command, from the command field: the Start-menu, browse,
// copy and paste buttons, Wiz, the help button, the keys field, then the keys' browse button.
constexpr int kTabsFromCommandToKeysButton = 7;
// With a *TrayIcon command: the Start-menu, browse, copy and paste buttons, Wiz, the action
// list, the help button, the entry list, then the entry button.
constexpr int kTabsFromCommandToEntryButton = 8;

std::optional<std::string> onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    return findProgramOnPath(path != nullptr ? path : "", name);
}

// What a person does on the X server: keys with xdotool, windows by their name.
bool xdotool(const std::vector<std::string>& arguments) {
    const std::optional<std::string> program = onPath("xdotool");
    if (!program) {
        return false;
    }
    ChildProcess run(*program, arguments);
    return run.waitExit(10s) == 0;
}

bool xWindowNamed(const std::string& name) {
    const std::optional<std::string> program = onPath("xdotool");
    if (!program) {
        return false;
    }
    ChildProcess run(*program, {"search", "--name", "^" + name + "$"});
    const std::optional<std::string> line = run.readLine(10s);
    run.waitExit(10s);
    return line && !line->empty();
}

// How many windows of the process are shown on the X server.
int shownXWindows(pid_t pid) {
    const std::optional<std::string> program = onPath("xdotool");
    if (!program) {
        return 0;
    }
    ChildProcess run(*program, {"search", "--onlyvisible", "--pid", std::to_string(pid)});
    int n = 0;
    while (const std::optional<std::string> line = run.readLine(10s)) {
        n += !line->empty();
    }
    run.waitExit(10s);
    return n;
}

bool waitForXWindow(const std::string& name, bool present) {
    for (auto deadline = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
        if (xWindowNamed(name) == present) {
            return true;
        }
    }
    return false;
}

class BridgeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("TARN_WINDOWS_BUILD");
        if (build == nullptr || !std::filesystem::exists(std::string(build) + "/wineprefix")) {
            GTEST_SKIP() << "no Windows build with a wine prefix (scripts/windows.sh)";
        }
        windows = build;
        prefix = windows + "/wineprefix";
        bridge = windows + "/bin/tarnwick-bridge.exe";
        runtime = dir.file("runtime");
        setenv("TARNWICK_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("WINEDEBUG", "-all", 1);
        config = dir.file("home.tcf");
        ASSERT_TRUE(saveConfigurationFile(config, Configuration::defaults()));
        // The test's own end of the link talks to the editor only.
        PosixPlatformOptions options;
        options.wineFromEnvironment = false;
        platform = std::make_unique<PosixPlatform>(options);
    }

    void TearDown() override {
        unsetenv("TARNWICK_WINEPREFIX");
        unsetenv("TARNWICK_BRIDGE");
        unsetenv("TARNWICK_WINE");
        unsetenv("TARNWICK_RUNTIME_DIR");
        unsetenv("DISPLAY");
    }

    // The utility's stand-in under wine, as a user would run the utility there.
    std::unique_ptr<ChildProcess> startUtility() {
        setenv("WINEPREFIX", prefix.c_str(), 1);
        const std::string wine =
            findProgramOnPath(std::getenv("PATH") ? std::getenv("PATH") : "", "wine")
                .value_or("/usr/bin/wine");
        auto s = std::make_unique<ChildProcess>(
            wine, std::vector<std::string>{windows + "/bin/tarnwick-standin.exe", "home"});
        unsetenv("WINEPREFIX");
        EXPECT_TRUE(s->waitFor("ready"));
        return s;
    }

    // An X server of the test's own, for what needs real keys; false (and the test skips) where
    // there is none or no xdotool.
    bool useXServer() {
        if (!onPath("xdotool")) {
            return false;
        }
        xvfb = std::make_unique<test::XvfbServer>();
        if (!xvfb->started()) {
            return false;
        }
        setenv("DISPLAY", xvfb->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return true;
    }

    // The bridge is found through the variables; the editor's own backend starts it.
    void useBridge() {
        setenv("TARNWICK_WINEPREFIX", prefix.c_str(), 1);
        setenv("TARNWICK_BRIDGE", bridge.c_str(), 1);
    }

    WindowHandle waitForSheet() {
        return test::waitForLinkWindow(*platform, "Configure Windows Tarnwick - " + config,
                                       std::chrono::seconds(60));
    }

    bool waitForWindow(const std::string& title, bool present) {
        return test::waitForLinkTitle(*platform, title, present);
    }

    test::TempDir dir;
    std::string windows;
    std::string prefix;
    std::string bridge;
    std::string runtime;
    std::string config;
    std::unique_ptr<PosixPlatform> platform;
    std::unique_ptr<test::XvfbServer> xvfb;
};

// Start, timers edited on the Timers tab, OK: the utility under wine hears 1420 with all bits,
// then with the mask of the timers changed (b and d).
TEST_F(BridgeEndToEnd, TheEditorsNotificationsReachTheUtilityUnderWineWithTheTimerMask) {
    auto utility = startUtility();
    useBridge();
    auto editor =
        std::make_unique<ChildProcess>(TARN_EDITOR, std::vector<std::string>{"*Timers", config});
    ASSERT_TRUE(utility->waitFor("message 1420 -1 0 to TarnwickMain \"Tarnwick home\""));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    const auto key = keyTo(*platform, sheet);
    const auto alt = altKeyTo(*platform, sheet);
    const auto edit = [&](const std::string& title, const std::vector<std::int64_t>& keys) {
        alt('E');
        ASSERT_TRUE(waitForWindow(title, true));
        for (std::int64_t k : keys) {
            k < 0 ? alt(static_cast<char>(-k)) : key(k);
        }
        key(kReturn);
        ASSERT_TRUE(waitForWindow(title, false));
    };
    alt('L');
    key(kEnd);
    key(kHome);
    key(kDown);
    edit("Edit timer b ", {-'M', '7'});
    key(kDown);
    key(kDown);
    edit("Edit timer d ", {-'M', '2'});
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor->waitExit(60s), 0);
    EXPECT_TRUE(utility->waitFor("message 1420 10 0 to TarnwickMain \"Tarnwick home\""));
}

// The library calls of the tray icon capture at the backend's level: the library beside the
// utility's program under wine, its 1426 back to the window of ours that watches, and the
// program of the icon's owner as GetAModuleFileName tells it.
TEST_F(BridgeEndToEnd, TheLibraryCallsReachTheUtilityUnderWineAndItsCaptureComesBack) {
    auto utility = startUtility();
    useBridge();
    PosixPlatform editorSide; // from the environment, as the editor's
    ASSERT_TRUE(editorSide.usesWineBridge());

    std::vector<std::pair<std::int64_t, std::int64_t>> captured;
    const WindowHandle dialog = editorSide.registerWindow(
        "TarnconfDialog", "Capture", Rect{}, [&](std::uint32_t m, std::int64_t w, std::int64_t l) {
            if (m == msg::kTrayIconCaptured) {
                captured.emplace_back(w, l);
            }
            return 0;
        });
    editorSide.trayMonitor(dialog, dialog);
    ASSERT_TRUE(utility->waitFor("tray watch for"));
    ASSERT_TRUE(utility->writeLine("tray-click 1234 7"));
    ASSERT_TRUE(utility->waitFor("tray click to"));
    for (auto end = std::chrono::steady_clock::now() + 10s;
         captured.empty() && std::chrono::steady_clock::now() < end;) {
        editorSide.processIncoming(50);
    }
    EXPECT_EQ(captured, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1234, 7}}));
    const WindowHandle owner = editorSide.trayMonitorWindow();
    ASSERT_NE(owner, kNoWindow);
    const std::string program = editorSide.moduleFileNameOfWindow(owner);
    EXPECT_NE(program.find("tarnwick-standin.exe"), std::string::npos) << program;
    editorSide.trayMonitor(kNoWindow, kNoWindow);
    EXPECT_TRUE(utility->waitFor("tray watch off"));
}

// The tray icon capture of a *TrayIcon item, as the user does it, with a program under wine
// that owns the icon: the click comes back as 1426, the test click reaches the owner, and the
// entry names the owner's caption and class.
TEST_F(BridgeEndToEnd, ATrayIconOfAProgramUnderWineIsCapturedTestedAndNamed) {
    Configuration c = Configuration::defaults();
    ASSERT_TRUE(importListsText(c, "[Main]\n\"Volume\" 0*\nL 50000 *TrayIcon Left !`\n",
                                [](const ImportLineError&) { return false; })
                    .completed());
    ASSERT_TRUE(saveConfigurationFile(config, c));
    const std::string infoFile = dir.file("!TarnInfo!.ini");
    auto utility = startUtility();
    ASSERT_TRUE(utility->writeLine("tray-owner VolTray Volume Control"));
    ASSERT_TRUE(utility->waitFor("tray owner"));
    useBridge();
    auto editor = std::make_unique<ChildProcess>(
        TARN_EDITOR, std::vector<std::string>{"*CommandLists", "*Main", "*0", config});
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(waitForWindow("Edit list item", true));
    const auto key = [&](std::int64_t k) {
        ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, k, 0));
    };

    // Alt+E into the command field, Tab on to the entry button, Space presses it; with no
    // entries yet Enter is OK to starting the capture.
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'E', kAltBit));
    for (int i = 0; i < kTabsFromCommandToEntryButton; ++i) {
        key(kTab);
    }
    key(kSpace);
    key(kReturn);
    ASSERT_TRUE(utility->waitFor("tray watch for "));
    ASSERT_TRUE(utility->writeLine("tray-click 1025 7"));
    ASSERT_TRUE(utility->waitFor("tray click to"));
    // Enter is OK to "Success": the right click reaches the owner under wine.
    key(kReturn);
    EXPECT_TRUE(utility->waitFor("message 1025 7 516 to VolTray \"Volume Control\""));
    EXPECT_TRUE(utility->waitFor("message 1025 7 517 to VolTray \"Volume Control\""));
    // Yes, the test worked; the name; OK.
    key(kReturn);
    ASSERT_TRUE(waitForWindow("Enter name for tray icon info", true));
    for (const char letter : {'V', 'O', 'L'}) {
        key(letter);
    }
    key(kReturn);
    for (auto end = std::chrono::steady_clock::now() + 30s;
         !std::filesystem::exists(infoFile) && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
    }
    EXPECT_EQ(readWholeFile(infoFile), "[Tray Icons]\r\nvol=1025 7 Volume Control\xFEVolTray\r\n");
    key(kEscape);
    ASSERT_TRUE(waitForWindow("Edit list item", false));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, 2, 0));
    EXPECT_EQ(editor->waitExit(60s), 0);
}

// Record Keystrokes, opened from the key menu of a *Keys item as a user does, turns the hot
// keys of the utility under wine off, and closing it turns them on again.
TEST_F(BridgeEndToEnd, RecordKeystrokesTurnsTheHotKeysOfTheUtilityUnderWineOffAndOn) {
    if (!useXServer()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    Configuration c = Configuration::defaults();
    ASSERT_TRUE(importListsText(c, "[Main]\n\"Keys\" 0*\nL 50000 *Keys abc!`\n",
                                [](const ImportLineError&) { return false; })
                    .completed());
    ASSERT_TRUE(saveConfigurationFile(config, c));
    auto utility = startUtility();
    useBridge();
    auto editor = std::make_unique<ChildProcess>(
        TARN_EDITOR, std::vector<std::string>{"*CommandLists", "*Main", "*0", config});
    ASSERT_TRUE(utility->waitFor("message 1420 -1 0"));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(waitForXWindow("Edit list item", true));

    // Into the command field, on to the keys' browse button, and press it: the menu stays open
    // (so the press is posted, not sent); Down and Return take its first entry, "Record Keys...".
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'E', kAltBit));
    for (int i = 0; i < kTabsFromCommandToKeysButton; ++i) {
        ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, kTab, 0));
    }
    const int shown = shownXWindows(editor->pid());
    ASSERT_TRUE(platform->postMessage(sheet, kKeyDown, kSpace, 0));
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         shownXWindows(editor->pid()) <= shown && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(50ms)) {
    }
    ASSERT_GT(shownXWindows(editor->pid()), shown) << "the key menu did not open";
    ASSERT_TRUE(xdotool({"key", "Down", "Return"}));

    ASSERT_TRUE(waitForXWindow("Record Keystrokes", true));
    EXPECT_TRUE(utility->waitFor("hot keys off"));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(waitForXWindow("Record Keystrokes", false));
    EXPECT_TRUE(utility->waitFor("hot keys on"));

    ASSERT_TRUE(xdotool({"key", "Escape"})); // the item dialog
    ASSERT_TRUE(waitForXWindow("Edit list item", false));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor->waitExit(60s), 0);
}

// Wine missing or hanging: the editor says so once and goes on at once without that link; its
// sheet opens and OK saves as usual.
TEST_F(BridgeEndToEnd, TheEditorGoesOnWithoutAMissingOrHangingWineAfterOneMessage) {
    if (!useXServer()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    const std::string hanging = dir.file("hanging-wine");
    {
        std::FILE* f = std::fopen(hanging.c_str(), "w");
        std::fputs("#!/bin/sh\nexec sleep 600\n", f);
        std::fclose(f);
        std::filesystem::permissions(hanging, std::filesystem::perms::owner_all);
    }
    useBridge();
    setenv("TARNWICK_BRIDGE_START_MS", "2000", 1);
    for (const std::string& wine : {dir.file("no-such-wine"), hanging}) {
        SCOPED_TRACE(wine);
        setenv("TARNWICK_WINE", wine.c_str(), 1);
        const auto start = std::chrono::steady_clock::now();
        auto editor = std::make_unique<ChildProcess>(TARN_EDITOR, std::vector<std::string>{config});
        ASSERT_TRUE(waitForXWindow("Tarnwick", true)); // the message
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
        ASSERT_TRUE(xdotool({"search", "--name", "^Tarnwick$", "windowfocus", "--sync"}));
        ASSERT_TRUE(xdotool({"key", "Return"}));
        const WindowHandle sheet = waitForSheet();
        ASSERT_NE(sheet, kNoWindow);
        EXPECT_FALSE(xWindowNamed("Tarnwick")) << "said once";
        ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
        EXPECT_EQ(editor->waitExit(30s), 0);
        EXPECT_FALSE(xWindowNamed("Tarnwick")) << "and not again at the save";
    }
    unsetenv("TARNWICK_BRIDGE_START_MS");
    unsetenv("TARNWICK_WINE");
}

} // namespace
} // namespace tarn
