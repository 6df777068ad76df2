// The built editor in a real window on an X server of the test's own, keys typed with
// xdotool: another program saves the open configuration (as `tcftool import` does) while the
// sheet is open. Skipped where no Xvfb or xdotool can run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "config/ConfigFile.h"
#include "platform/PosixPlatform.h"
#include "shared/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/PeerMessages.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using namespace test::peer;

Configuration withList(const std::string& name, const std::vector<std::string>& labels) {
    Configuration c = Configuration::defaults();
    CommandList& list = c.lists.emplace_back();
    list.applySlotDefaults();
    list.fixed.set(CommandList::name, name);
    for (const std::string& label : labels) {
        ListItem item;
        item.label = label;
        list.items.push_back(item);
    }
    return c;
}

class OutsideChangeX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "needs xdotool";
        }
        if (!server.started()) {
            GTEST_SKIP() << "Xvfb did not start: " << server.problem();
        }
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("TARNWICK_RUNTIME_DIR", dir.file("runtime").c_str(), 1);
        setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
        config = dir.file("home.tcf");
        ASSERT_TRUE(saveConfigurationFile(config, withList("Main", {"First", "Second"})));
        platform = std::make_unique<PosixPlatform>();
    }
    void TearDown() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        unsetenv("TARNWICK_RUNTIME_DIR");
        unsetenv("XDG_STATE_HOME");
    }

    // xdotool on the test's server; true when it succeeded. Its own waits are bounded.
    static bool xdo(const std::string& arguments) {
        return std::system(("timeout 20 xdotool " + arguments + " >/dev/null").c_str()) == 0;
    }
    // The sheet's X window gets the keyboard.
    bool focusSheet() {
        return xdo("search --sync --name '^Configure Windows Tarnwick' windowfocus --sync");
    }
    // A message box of the editor ("Tarnwick") is shown: it has the keyboard.
    bool waitForMessageBox() { return xdo("search --sync --name '^Tarnwick$' windowfocus --sync"); }

    // Keys and file events reach the editor on its own time; nothing outside tells when the
    // bar is shown, so this waits a little longer than the watcher's settling (0.2 s).
    static void settle() { std::this_thread::sleep_for(700ms); }

    WindowHandle waitForSheet() {
        const std::string caption = "Configure Windows Tarnwick - " + config;
        for (auto deadline = std::chrono::steady_clock::now() + 30s;
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
            for (const WindowInfo& w : platform->topLevelWindows()) {
                if (w.title == caption) {
                    return w.handle;
                }
            }
        }
        return kNoWindow;
    }

    std::vector<std::string> labelsOnDisk(std::string* listName = nullptr) {
        Configuration c;
        EXPECT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
        std::vector<std::string> labels;
        if (c.lists.empty()) {
            return labels;
        }
        if (listName) {
            *listName = c.lists[0].listName();
        }
        for (const ListItem& item : c.lists[0].items) {
            labels.push_back(std::string(item.label.view()));
        }
        return labels;
    }

    test::XvfbServer server;
    test::TempDir dir;
    std::string config;
    std::unique_ptr<PosixPlatform> platform;
};

TEST_F(OutsideChangeX11Test, ReloadOfferedAtOnceThenKeepMineAndTheQuestionAtOk) {
    ChildProcess editor(TARN_EDITOR, {"*CommandLists", config});
    const WindowHandle sheet = waitForSheet();
    ASSERT_NE(sheet, kNoWindow);
    ASSERT_TRUE(focusSheet());

    // Nothing edited yet: the editor offers the reload at once; Enter is Yes.
    ASSERT_TRUE(saveConfigurationFile(config, withList("Imported", {"One", "Two", "Three"})));
    ASSERT_TRUE(waitForMessageBox());
    ASSERT_TRUE(xdo("key --clearmodifiers Return"));
    settle();

    // Now an edit: Alt+L is the item list, Home its first row, Delete deletes it.
    ASSERT_TRUE(focusSheet());
    ASSERT_TRUE(xdo("key --clearmodifiers --delay 50 alt+l End Home Delete"));
    settle();
    // Another save from outside: shown above the tabs, asked nothing. OK then asks; Escape is
    // "Cancel the save", which keeps the sheet open and the other program's file.
    ASSERT_TRUE(
        saveConfigurationFile(config, withList("Imported", {"One", "Two", "Three", "Four"})));
    settle();
    ASSERT_TRUE(platform->postMessage(sheet, kCommandMessage, kOk, 0));
    ASSERT_TRUE(waitForMessageBox());
    ASSERT_TRUE(xdo("key --clearmodifiers Escape"));
    EXPECT_FALSE(editor.waitExit(500ms));
    EXPECT_EQ(labelsOnDisk(), (std::vector<std::string>{"One", "Two", "Three", "Four"}));

    // "Keep mine" (Alt+K) in the bar: OK overwrites without asking again.
    ASSERT_TRUE(focusSheet());
    ASSERT_TRUE(xdo("key --clearmodifiers alt+k"));
    settle();
    ASSERT_TRUE(platform->postMessage(sheet, kCommandMessage, kOk, 0));
    EXPECT_EQ(editor.waitExit(), 0);
    std::string name;
    // The reloaded list without its first item: the edit made on what was reloaded.
    EXPECT_EQ(labelsOnDisk(&name), (std::vector<std::string>{"Two", "Three"}));
    EXPECT_EQ(name, "Imported");
}

} // namespace
} // namespace tarn
