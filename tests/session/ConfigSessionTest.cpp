/*
 * Takes a ConfigSession through Apply, OK and Cancel, with a real configuration file in a
 * temporary folder but a fake platform and a scripted user interface. The session works on the
 * app's own values and configuration, so a test edits those in memory, calls the session and then
 * looks at the file, the backup, the messages sent and the messages shown. The first Apply that
 * saves leaves a backup of the file as it was; Cancel puts that back, OK removes it. Each Apply,
 * each OK and a restore tell a running utility to reload. Apply and OK also take over where the
 * utility's bars stand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ConfigApp.h"
#include "config/ConfigFile.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// Starts each test with the same configuration in memory and on disk, two lists named Main and
// Hidden, and one running utility without bars on a screen of 1000 by 800.
class ConfigSessionTest : public ::testing::Test {
protected:
    ConfigSessionTest() : app(platform, ui, PathStyle::Posix) {
        app.values() =
            deriveFileNames(dir.file("home.tcf"), "/opt/tarn/tarnconf", PathStyle::Posix);
        Configuration c = Configuration::defaults();
        c.lists.push_back(list("Main", 0.5f));
        c.lists.push_back(list("Hidden", 0.25f));
        EXPECT_TRUE(saveConfigurationFile(configPath(), c));
        // The raw bytes are kept, so a test can show that Cancel brings back the very same file
        // and not merely equal settings.
        original = *readWholeFile(configPath());
        app.config() = c;
        main = platform.addWindow(kMainWindowClass, "Tarnwick home");
        // Bars are matched to the utility by process, so its main window needs the same number
        // that addBar gives by default.
        platform.window(main)->process = kUtility;
        platform.metrics = ScreenMetrics{1000, 800, 32};
    }

    static constexpr std::int64_t kUtility = 7; // the process of the utility that uses home.tcf

    // A bar window of the utility's process, unless another process is given.
    WindowHandle addBar(const std::string& name, const Rect& rect,
                        std::int64_t process = kUtility) {
        const WindowHandle bar = platform.addWindow(kToolbarWindowClass, name, rect);
        platform.window(bar)->process = process;
        return bar;
    }

    // The slot defaults come first, so that they cannot replace the name and position set after
    // them.
    static CommandList list(const std::string& name, float left) {
        CommandList l;
        l.applySlotDefaults();
        l.fixed.set(CommandList::name, name);
        l.fixed.set(CommandList::barLeft, left);
        return l;
    }

    const std::string& configPath() { return app.values().configPath; }
    const std::string& backupPath() { return app.values().backupPath; }
    // Reads the file afresh, so it shows what was saved and not what the session holds in memory.
    Configuration onDisk() {
        Configuration c;
        EXPECT_EQ(loadConfigurationFile(configPath(), c).status, ReadResult::Status::Ok);
        return c;
    }
    // Changes memory alone. The text reaches the disk with the next Apply or OK, which makes it a
    // marker for which state was saved.
    void edit(const std::string& lastList) {
        app.config().strings[ConfigStrings::lastListName] = lastList;
    }
    // Picks out the reload messages, so the counts in the tests do not depend on what else was
    // sent.
    std::vector<FakePlatform::Message> reloads() const {
        std::vector<FakePlatform::Message> r;
        for (const auto& m : platform.sent) {
            if (m.message == 1420) {
                r.push_back(m);
            }
        }
        return r;
    }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    // Declared after platform and ui, which its constructor takes, because members are built in
    // the order of declaration.
    ConfigApp app;
    std::string original;
    WindowHandle main = kNoWindow;
};

TEST_F(ConfigSessionTest, CancelWithoutApplyChangesNothing) {
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    edit("changed");
    session.closeWithCancel();
    // The edit stays in memory: no file is written, no backup is made, and the utility is told
    // nothing.
    EXPECT_EQ(readWholeFile(configPath()), original);
    EXPECT_FALSE(fs::exists(backupPath()));
    EXPECT_TRUE(platform.sent.empty());
}

TEST_F(ConfigSessionTest, ApplyEditCancelRestoresTheFileFromBeforeTheFirstApply) {
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    edit("first");
    session.applyChanges();
    EXPECT_TRUE(fs::exists(backupPath()));
    EXPECT_EQ(onDisk().strings[ConfigStrings::lastListName], "first");
    edit("second");
    session.applyChanges();
    edit("third");
    session.closeWithCancel();

    // The result is the state before "first", not the one between the two applies.
    EXPECT_EQ(readWholeFile(configPath()), original);
    EXPECT_FALSE(fs::exists(backupPath()));
    const auto sent = reloads();
    ASSERT_EQ(sent.size(), 3u); // two applies and the restore
    // The restore needs a reload of its own, or the utility would go on with the settings of the
    // second Apply. No timers were changed, so the first parameter is 0.
    EXPECT_EQ(sent.back(), (FakePlatform::Message{main, 1420, 0, 0}));
}

TEST_F(ConfigSessionTest, ApplyTwiceThenOkKeepsTheFinalStateAndDeletesTheBackup) {
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    edit("first");
    session.applyChanges();
    edit("second");
    session.applyChanges();
    EXPECT_EQ(readWholeFile(backupPath()), original); // taken at the first Apply only
    edit("final");
    EXPECT_TRUE(session.closeWithOk());
    EXPECT_EQ(onDisk().strings[ConfigStrings::lastListName], "final");
    EXPECT_FALSE(fs::exists(backupPath()));
    // Two applies and the OK.
    EXPECT_EQ(reloads().size(), 3u);
}

TEST_F(ConfigSessionTest, ChangedTimersGoWithEveryReload) {
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    app.config().timerChanges[1] = 1; // b
    app.config().timerChanges[3] = 1; // d
    EXPECT_TRUE(session.closeWithOk());
    ASSERT_EQ(reloads().size(), 1u);
    // Each changed timer sets the bit of its index: index 1 gives 2 and index 3 gives 8, together
    // 10.
    EXPECT_EQ(reloads()[0].wParam, 10);
}

TEST_F(ConfigSessionTest, BarPositionsAreTakenAtApplyAndOkButNotAtCancel) {
    // Left and top are stored as parts of the screen, 250 / 1000 = 0.25 and 400 / 800 = 0.5. Width
    // and height are stored in units of 32 pixels, so 320 gives 10 and 32 gives 1.
    const WindowHandle bar = addBar("Main", Rect{250, 400, 570, 432});
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.applyChanges();
    Configuration c = onDisk();
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barLeft), 0.25f);
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barWidth), 10.0f);
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barTop), 0.5f);
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barHeight), 1.0f);
    // No bar window: the stored values stay.
    EXPECT_FLOAT_EQ(c.lists[1].fixed.get(CommandList::barLeft), 0.25f);

    // Moved after the Apply, so the OK has to look again: 500 / 1000 = 0.5, and the height of 320
    // is now 10 units.
    platform.window(bar)->rect = Rect{500, 0, 532, 320};
    EXPECT_TRUE(session.closeWithOk());
    c = onDisk();
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barLeft), 0.5f);
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barHeight), 10.0f);
}

TEST_F(ConfigSessionTest, OnlyTheBarsOfTheUtilityThatUsesTheFileAreTaken) {
    // Another utility, on another file, started first and showing a bar of the same name.
    const WindowHandle other = platform.addWindow(kMainWindowClass, "Tarnwick work");
    platform.window(other)->process = 9;
    // Moves the other utility's main window from the end to the front, so a search that takes the
    // first main window would find the wrong one.
    std::rotate(platform.windows.begin(), platform.windows.end() - 1, platform.windows.end());
    // Both bars of the other utility stand at the left edge, so a position taken from them by
    // mistake would show as 0. Hidden has a bar there alone and must keep its stored 0.25.
    addBar("Main", Rect{0, 0, 32, 320}, 9);
    addBar("Hidden", Rect{0, 0, 32, 320}, 9);
    addBar("Main", Rect{250, 400, 570, 432});
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    EXPECT_TRUE(session.closeWithOk());
    const Configuration c = onDisk();
    EXPECT_FLOAT_EQ(c.lists[0].fixed.get(CommandList::barLeft), 0.25f) << "this utility's bar";
    EXPECT_FLOAT_EQ(c.lists[1].fixed.get(CommandList::barLeft), 0.25f) << "stored value kept";

    // Without the utility that uses the file, no bar is taken at all.
    platform.windows.erase(platform.windows.begin() + 1); // "Tarnwick home"
    // A new value, so the check tells a kept position from one saved by the first OK. The other
    // utility's Hidden bar is still there and would give 0.
    session.config().lists[1].fixed.set(CommandList::barLeft, 0.75f);
    EXPECT_TRUE(session.closeWithOk());
    EXPECT_FLOAT_EQ(onDisk().lists[1].fixed.get(CommandList::barLeft), 0.75f);
}

TEST_F(ConfigSessionTest, OneLookAtTheWindowsServesEveryList) {
    // The utility showing every list as a bar: the capture must not search once per list.
    for (int i = 0; i < 149; ++i) {
        app.config().lists.push_back(list("Bar " + std::to_string(i), 0.0f));
        addBar("Bar " + std::to_string(i), Rect{i, 0, i + 32, 320});
    }
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    // Reset after the session is made, so that the capture alone is counted.
    platform.windowLooks = 0;
    session.captureBarPositions();
    // The limit stays the same for all 151 lists, the 149 added here and the two of the fixture.
    EXPECT_LE(platform.windowLooks, 2);
    EXPECT_FLOAT_EQ(app.config().lists.back().fixed.get(CommandList::barLeft), 148.0f / 1000);
}

TEST_F(ConfigSessionTest, CancelDoesNotTakeBarPositions) {
    addBar("Main", Rect{100, 100, 200, 132});
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.closeWithCancel();
    // The bar stands at 100 of 1000, so a capture would have put 0.1 here.
    EXPECT_FLOAT_EQ(app.config().lists[0].fixed.get(CommandList::barLeft), 0.5f);
    EXPECT_EQ(readWholeFile(configPath()), original);
}

TEST_F(ConfigSessionTest, AStaleBackupFromAnEarlierRunIsNeverRestored) {
    // Left where this session would put its own backup. The session has applied nothing, so Cancel
    // must neither restore from this file nor delete it.
    ASSERT_TRUE(writeFileAtomically(backupPath(), "stale backup of a crashed run"));
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.closeWithCancel();
    EXPECT_EQ(readWholeFile(configPath()), original);
    EXPECT_EQ(readWholeFile(backupPath()), "stale backup of a crashed run");
}

TEST_F(ConfigSessionTest, FailedBackupIsReportedAndCancelSaysTheAppliedChangesStay) {
    fs::create_directory(backupPath()); // the backup cannot be written over a folder
    // With something in it the folder cannot simply be replaced by a file either.
    fs::create_directory(backupPath() + "/keep");
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    edit("applied");
    // A failed backup does not stop the Apply: the changes are still saved, which is why the
    // Cancel below has something to explain.
    session.applyChanges();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text + ui.messages[0].second,
              "Cannot write backup file:\r" + backupPath() + "\rIs a directory");
    // Cancel can restore only if a backup was made, so from here on the applied file stays.
    EXPECT_FALSE(session.backupMade());
    session.closeWithCancel();
    EXPECT_EQ(onDisk().strings[ConfigStrings::lastListName], "applied");
    // The Cancel does not keep the applied state silently.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "The changes applied cannot be undone: the backup copy could "
                                   "not be made at the first Apply.\r");
    EXPECT_EQ(ui.messages[1].second, backupPath() + "\rIs a directory");
    EXPECT_TRUE(fs::is_directory(backupPath()));
}

TEST_F(ConfigSessionTest, FailedSaveAtOkKeepsTheSheetOpenAndTheBackup) {
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.applyChanges();
    ASSERT_TRUE(fs::exists(backupPath()));
    // One entry more than there are slots makes the save fail without touching the folder or the
    // file.
    app.config().hotKeys.resize(Configuration::kSlots + 1); // cannot be written
    // The false keeps the sheet open. The backup must outlast the failure, because it is now the
    // one way back to the original.
    EXPECT_FALSE(session.closeWithOk());
    EXPECT_TRUE(fs::exists(backupPath()));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Cannot write configuration file:\r");
    // The reload is sent all the same.
    EXPECT_EQ(reloads().size(), 2u);

    // The user can still cancel and get the file from before the Apply.
    session.closeWithCancel();
    // The restore uses the backup and not the configuration in memory, which still cannot be
    // written.
    EXPECT_EQ(readWholeFile(configPath()), original);
    EXPECT_FALSE(fs::exists(backupPath()));
}

TEST_F(ConfigSessionTest, AFirstApplyThatCouldNotSaveLeavesTheBackupToTheNextApply) {
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    app.config().hotKeys.resize(Configuration::kSlots + 1); // cannot be written
    session.applyChanges();
    // Nothing was saved, so the file is unchanged, and a backup kept now would have nothing to
    // undo.
    EXPECT_EQ(readWholeFile(configPath()), original);
    EXPECT_FALSE(fs::exists(backupPath()));
    EXPECT_FALSE(session.applied()); // nothing was changed that Cancel must take back

    // Back to a size that can be written.
    app.config().hotKeys.resize(Configuration::kSlots);
    edit("second");
    session.applyChanges();
    // The file was still the original when this Apply began, so the backup taken now is as good as
    // one from the first.
    EXPECT_EQ(readWholeFile(backupPath()), original);
    session.closeWithCancel();
    EXPECT_EQ(readWholeFile(configPath()), original);
}

TEST_F(ConfigSessionTest, NoUtilityRunningStillSaves) {
    // Takes away the main window made by the fixture, so there is nobody to send a reload to.
    // Saving must not depend on that.
    platform.windows.clear();
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    edit("saved");
    EXPECT_TRUE(session.closeWithOk());
    EXPECT_EQ(onDisk().strings[ConfigStrings::lastListName], "saved");
    EXPECT_TRUE(platform.sent.empty());
}

} // namespace
} // namespace tarn
