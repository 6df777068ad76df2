// The built editor in real windows on an X server of the test's own, with the stand-in for the
// utility: what depends on the window system (the pointer at start-up, which window is in
// front, a notice to click while the utility does not answer). Keys and clicks come from
// xdotool through the server's test extension. Skipped where Xvfb or xdotool cannot run.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "config/ConfigFile.h"
#include "platform/PosixPlatform.h"
#include "support/ChildProcess.h"
#include "support/PeerMessages.h"
#include "support/TempDir.h"
#include "support/XvfbSuite.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using namespace test::peer;

constexpr const char* kXdotool = "/usr/bin/xdotool";

class EditorX11EndToEnd : public test::XvfbSuite<EditorX11EndToEnd> {
protected:
    void SetUp() override {
        XvfbSuite::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (::access(kXdotool, X_OK) != 0) {
            GTEST_SKIP() << "needs xdotool";
        }
        runtime = dir.file("runtime");
        ::setenv("TARNWICK_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("DISPLAY", server()->display().c_str(), 1);
        // The editor's windows on the server; without it they could not be found or clicked.
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        config = dir.file("home.tcf");
        Configuration c = Configuration::defaults();
        CommandList main;
        main.applySlotDefaults();
        main.fixed.set(CommandList::name, "Main");
        ListItem item;
        item.label = "Notes";
        main.items.push_back(item);
        c.lists.push_back(main);
        ASSERT_TRUE(saveConfigurationFile(config, c));
        platform = std::make_unique<PosixPlatform>();
    }

    void TearDown() override {
        ::unsetenv("TARNWICK_RUNTIME_DIR");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // What xdotool printed, one line each; nullopt when it failed.
    static std::optional<std::vector<std::string>> xdotool(const std::vector<std::string>& args) {
        ChildProcess tool(kXdotool, args);
        std::vector<std::string> lines;
        while (std::optional<std::string> line = tool.readLine(10s)) {
            lines.push_back(*line);
        }
        if (tool.waitExit() != 0) {
            return std::nullopt;
        }
        return lines;
    }

    // The X window of the title (exactly), once it is shown; empty when it did not come.
    static std::string waitForXWindow(const std::string& title) {
        for (auto deadline = std::chrono::steady_clock::now() + 20s;
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
            const auto found = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
            if (found && !found->empty()) {
                return found->front();
            }
        }
        return {};
    }

    static std::string focusedWindowName() {
        const auto name = xdotool({"getwindowfocus", "getwindowname"});
        return name && !name->empty() ? name->front() : std::string();
    }

    std::unique_ptr<ChildProcess> startStandin(std::vector<std::string> options = {}) {
        options.push_back("--quit-at-eof");
        options.push_back(config);
        auto s = std::make_unique<ChildProcess>(TARN_STANDIN, options);
        EXPECT_TRUE(s->waitFor("ready"));
        return s;
    }

    std::unique_ptr<ChildProcess> startEditor(std::vector<std::string> arguments = {}) {
        arguments.push_back(config);
        return std::make_unique<ChildProcess>(TARN_EDITOR, arguments);
    }

    WindowHandle waitForSheet() {
        const std::string caption = "Configure Windows Tarnwick - " + config;
        for (auto deadline = std::chrono::steady_clock::now() + 30s;
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
            if (const WindowHandle w = platform->findWindow("TarnconfSheet", caption)) {
                return w;
            }
        }
        return kNoWindow;
    }

    static ino_t inode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    test::TempDir dir;
    std::string runtime;
    std::string config;
    std::unique_ptr<PosixPlatform> platform;
};

TEST_F(EditorX11EndToEnd, AHungUtilityGetsANoticeWhoseStopEndsTheWaitAtStartAndAtOk) {
    // The utility answers no reload for 20 s; the editor's send would wait 30 s.
    auto standin = startStandin({"--hold-reload", "20000"});
    const auto start = std::chrono::steady_clock::now();
    auto editor = startEditor();
    ASSERT_TRUE(standin->waitFor("holding reload"));

    // At start-up, before the sheet: the notice, and Escape on it stops waiting.
    std::string notice = waitForXWindow("Tarnwick");
    ASSERT_FALSE(notice.empty()) << "no notice while the utility does not answer";
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", notice}));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow) << "the editor went on after the wait was stopped";

    // OK saves and waits again; stopping that wait ends the editor with the file saved.
    const ino_t before = inode(config);
    ASSERT_TRUE(platform->postMessage(sheet, kCommandMessage, kOk, 0));
    notice = waitForXWindow("Tarnwick");
    ASSERT_FALSE(notice.empty());
    EXPECT_NE(inode(config), before) << "saved before the wait";
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", notice}));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    EXPECT_EQ(editor->waitExit(30s), 0);
    // Both waits were given up long before the utility answered the first message.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 18s);
    standin->kill();
}

TEST_F(EditorX11EndToEnd, TheMouseButtonHeldAtStartChoosesTheCommandToEdit) {
    auto standin = startStandin();
    ASSERT_TRUE(xdotool({"mousedown", "3"}));
    auto editor = startEditor({"*CommandLists", "*Main", "*0"});
    const std::string dialog = waitForXWindow("Edit list item");
    ASSERT_TRUE(xdotool({"mouseup", "3"}));
    ASSERT_FALSE(dialog.empty());
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);

    // Alt+E is the command field of the command in front; what is typed there is stored in it.
    ASSERT_TRUE(platform->sendMessage(sheet, kSysKeyDown, 'E', kAltBit));
    for (const char key : std::string("GEDIT")) {
        ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, key, 0));
    }
    ASSERT_TRUE(platform->sendMessage(sheet, kKeyDown, kReturn, 0));
    ASSERT_TRUE(platform->sendMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor->waitExit(), 0);

    Configuration c;
    ASSERT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
    const ListItem& item = c.lists.at(0).items.at(0);
    EXPECT_EQ(item.commands[2].commandText, "gedit") << "the right button's command";
    EXPECT_EQ(item.commands[0].commandText, CommandRecord::empty().commandText);
}

// Ctrl+Page Down / Page Up and Ctrl+Tab / Ctrl+Shift+Tab go to the next and the previous tab
// wherever the focus is, also in a list that would take Page Down itself. Which tab is in front
// shows in what Alt+N opens there: "New" on Key/Mouse, "New list" on Command Lists.
TEST_F(EditorX11EndToEnd, CtrlPageDownAndCtrlTabSwitchTabsFromInsideAList) {
    auto standin = startStandin();
    auto editor = startEditor({"*CommandLists"});
    const std::string sheetWindow = waitForXWindow("Configure Windows Tarnwick - " + config);
    ASSERT_FALSE(sheetWindow.empty());
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", sheetWindow}));
    const auto opensWith = [&](const std::vector<std::string>& keys, const std::string& title) {
        ASSERT_TRUE(xdotool({"key", "alt+l"})); // into the tab's list
        for (const std::string& k : keys) {
            ASSERT_TRUE(xdotool({"key", k}));
        }
        ASSERT_TRUE(xdotool({"key", "alt+n"}));
        const std::string dialog = waitForXWindow(title);
        ASSERT_FALSE(dialog.empty()) << "no \"" << title << "\" after " << keys.front();
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", dialog}));
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", sheetWindow}));
    };
    opensWith({"ctrl+Next"}, "Edit hot key/mouse action");
    opensWith({"ctrl+Prior"}, "New command list");
    opensWith({"ctrl+Tab"}, "Edit hot key/mouse action");
    opensWith({"ctrl+shift+Tab"}, "New command list");

    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(platform->sendMessage(sheet, 0x0010, 0, 0));
    EXPECT_EQ(editor->waitExit(30s), 0);
    standin->kill();
}

TEST_F(EditorX11EndToEnd, BringingTheEditorToTheFrontActivatesTheDialogOpenOnIt) {
    auto standin = startStandin();
    auto first = startEditor({"*CommandLists", "*Main", "*0*0"});
    const std::string dialog = waitForXWindow("Edit list item");
    ASSERT_FALSE(dialog.empty());
    const std::string sheetWindow = waitForXWindow("Configure Windows Tarnwick - " + config);
    ASSERT_FALSE(sheetWindow.empty());
    // The sheet in front of its dialog, as after a click on it or another program.
    ASSERT_TRUE(xdotool({"windowraise", sheetWindow}));
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", sheetWindow}));
    ASSERT_EQ(focusedWindowName(), "Configure Windows Tarnwick - " + config);

    auto second = startEditor();
    EXPECT_EQ(second->waitExit(), 0);
    bool dialogInFront = false;
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         !dialogInFront && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(50ms)) {
        dialogInFront = focusedWindowName() == "Edit list item";
    }
    EXPECT_TRUE(dialogInFront) << "focus is on " << focusedWindowName();
    // The dialog is above the sheet in the server's stacking order (bottom first).
    const auto stacking = xdotool({"search", "--onlyvisible", "--name", "."});
    ASSERT_TRUE(stacking);
    const auto at = [&](const std::string& w) {
        return std::find(stacking->begin(), stacking->end(), w) - stacking->begin();
    };
    EXPECT_GT(at(dialog), at(sheetWindow));

    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(platform->sendMessage(sheet, 0x0010, 0, 0)); // close: cancels dialog and sheet
    first->kill();
}

} // namespace
} // namespace tarn
