// Saves killed part-way: a child process runs a save of a large configuration (OK's save, an
// Apply with its backup, a Cancel's restore) and is killed with SIGKILL at many points of it.
// Whatever the moment (random points, their seed shown), each file is the whole old one or the
// whole new one, byte for byte, and the next successful save leaves no temporary file behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/ConfigApp.h"
#include "config/ConfigFile.h"
#include "config/ConfigWriter.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using Clock = std::chrono::steady_clock;

constexpr int kKillPoints = 24;
// Series of kill points at most, until one of them meets a save under way.
constexpr int kMeasureRounds = 4;

// Lists of full items, a few megabytes in all: large enough that a save takes a while.
Configuration largeConfiguration(const std::string& mark) {
    Configuration c = Configuration::defaults();
    for (int l = 0; l < 12; ++l) {
        CommandList list;
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, "List " + std::to_string(l));
        for (int i = 0; i < 999; ++i) {
            ListItem item;
            const std::string n = std::to_string(l) + "-" + std::to_string(i);
            item.label = "Item " + n;
            item.toolTip = "Opens the report " + n + " of " + mark;
            item.iconSpec = "C:\\Program Files\\Some App\\app.exe";
            item.commands[ListItem::Left].commandText =
                "C:\\Program Files\\Some App\\app.exe\xFE/open \"D:\\Reports\\" + n + ".txt\"";
            item.commands[ListItem::Left].workFolder = "D:\\Reports";
            list.items.push_back(std::move(item));
        }
        c.lists.push_back(std::move(list));
    }
    c.strings[ConfigStrings::lastListName] = mark;
    return c;
}

std::string imageOf(const Configuration& c) {
    std::string image;
    EXPECT_TRUE(serializeConfiguration(c, image));
    return image;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Runs `operation` in a child process and kills it `delay` after the child has started it
// (a zero delay: let it finish). True when the child was killed before it ended.
bool runKilled(const std::function<void()>& operation, Clock::duration delay) {
    int ready[2];
    if (::pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const char go = 'g';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &go, 1);
        operation();
        ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    [[maybe_unused]] const ssize_t n = ::read(ready[0], &go, 1);
    ::close(ready[0]);
    if (delay != Clock::duration::zero()) {
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long the operation takes when nothing stops it.
Clock::duration durationOf(const std::function<void()>& prepare,
                           const std::function<void()>& operation) {
    prepare();
    const Clock::time_point start = Clock::now();
    runKilled(operation, Clock::duration::zero());
    return Clock::now() - start;
}

class KilledSaveTest : public ::testing::Test {
protected:
    KilledSaveTest()
        : app(platform, ui, PathStyle::Posix), oldConfig(largeConfiguration("old")),
          newConfig(largeConfiguration("new")), oldImage(imageOf(oldConfig)),
          newImage(imageOf(newConfig)) {
        app.values() =
            deriveFileNames(dir.file("home.tcf"), "/opt/tarn/tarnconf", PathStyle::Posix);
        platform.metrics = ScreenMetrics{1000, 800, 32};
    }

    const std::string& configPath() { return app.values().configPath; }
    const std::string& backupPath() { return app.values().backupPath; }
    // What the file holds, named: "old", "new", "none" (no file) or "other" (anything else,
    // such as a part of either).
    std::string contents(const std::string& path) {
        const std::optional<std::string> now = readWholeFile(path);
        if (!now) {
            return "none";
        }
        return *now == oldImage ? "old" : *now == newImage ? "new" : "other";
    }

    // The files as they are before the operation: the old configuration on disk, the new one
    // in memory, no backup.
    void startFromOld() {
        ASSERT_TRUE(writeFileAtomically(configPath(), oldImage));
        std::error_code ec;
        fs::remove(backupPath(), ec);
        app.config() = newConfig;
    }

    // Kills the operation at points spread over its whole length, checks the files after each
    // kill, then lets the operation run to its end in this process (`finish`) and checks that
    // only `remaining` files are in the folder. At least one kill must have met the save
    // under way (a temporary file left), or the points missed it.
    void killAtManyPoints(const std::function<void()>& prepare,
                          const std::function<void()>& operation,
                          const std::function<void()>& checkAfterKill,
                          const std::function<void()>& finish,
                          const std::set<std::string>& remaining) {
        // On a busy machine the measured length can be far off the length of a later run, so
        // that every kill falls before or after the save; the series is then run again with a
        // fresh measure. Every kill of every round is checked all the same.
        // Random points over the whole length and a little beyond, from a seed that is shown,
        // so that a failing point can be found again.
        const unsigned seed = std::random_device{}();
        std::mt19937 random(seed);
        int metUnderWay = 0;
        for (int round = 0; round < kMeasureRounds && metUnderWay == 0; ++round) {
            const Clock::duration whole = durationOf(prepare, operation);
            std::uniform_int_distribution<long long> at(1, (whole + whole / 10).count());
            for (int point = 0; point < kKillPoints; ++point) {
                const Clock::duration delay(at(random));
                SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                             ", kill point " + std::to_string(point));
                prepare();
                runKilled(operation, delay);
                checkAfterKill();
                for (const std::string& name : namesIn(dir.path())) {
                    if (name.find(".save-") != std::string::npos) {
                        ++metUnderWay;
                        break;
                    }
                }
                finish();
                EXPECT_EQ(namesIn(dir.path()), remaining);
            }
        }
        EXPECT_GT(metUnderWay, 0) << "no kill met a save under way";
    }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    Configuration oldConfig;
    Configuration newConfig;
    std::string oldImage;
    std::string newImage;
};

TEST_F(KilledSaveTest, TheConfigurationIsTheWholeOldOrTheWholeNewFile) {
    killAtManyPoints(
        [&] { startFromOld(); },
        [&] {
            ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
            session.closeWithOk();
        },
        [&] { EXPECT_THAT(contents(configPath()), AnyOf("old", "new")); },
        [&] {
            ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
            ASSERT_TRUE(session.closeWithOk());
            EXPECT_EQ(contents(configPath()), "new");
        },
        {"home.tcf"});
}

TEST_F(KilledSaveTest, AnApplyLeavesTheBackupWholeOrAbsentAndTheConfigurationWhole) {
    killAtManyPoints(
        [&] { startFromOld(); },
        [&] {
            ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
            session.applyChanges();
        },
        [&] {
            const std::string now = contents(configPath());
            EXPECT_THAT(now, AnyOf("old", "new"));
            // The backup comes first and holds what the file held before.
            if (now == "new") {
                EXPECT_EQ(contents(backupPath()), "old");
            } else {
                EXPECT_THAT(contents(backupPath()), AnyOf("old", "none"));
            }
        },
        [&] {
            const std::string before = contents(configPath());
            ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
            session.applyChanges();
            EXPECT_TRUE(session.backupMade());
            EXPECT_EQ(contents(backupPath()), before);
            EXPECT_EQ(contents(configPath()), "new");
        },
        {"home.tcf", "home.apply"});
}

TEST_F(KilledSaveTest, ACancelPutsBackTheWholeBackupOrLeavesTheWholeAppliedFile) {
    // Each round applies in this process, so that the session knows of its backup; the child
    // inherits that session and cancels.
    std::optional<ConfigSession> session;
    killAtManyPoints(
        [&] {
            startFromOld();
            session.emplace(app.platform(), app.ui(), app.values(), app.config());
            session->applyChanges();
            ASSERT_TRUE(session->backupMade());
        },
        [&] { session->closeWithCancel(); },
        [&] {
            const std::string now = contents(configPath());
            EXPECT_THAT(now, AnyOf("old", "new"));
            // The backup goes only once the file is back.
            if (now == "old") {
                EXPECT_THAT(contents(backupPath()), AnyOf("old", "none"));
            } else {
                EXPECT_EQ(contents(backupPath()), "old");
            }
        },
        [&] {
            if (fs::exists(backupPath())) {
                // The killed Cancel already put the old file back: to this session that is a
                // change by another program, to be put back all the same.
                if (contents(configPath()) == "old") {
                    ui.yesNoAnswers.push_back(true);
                }
                session->closeWithCancel();
            }
            EXPECT_FALSE(fs::exists(backupPath()));
            EXPECT_EQ(contents(configPath()), "old");
            EXPECT_TRUE(ui.messages.empty()); // no save failed
        },
        {"home.tcf"});
}

// The overwrite in place, for a folder the user may not write: killed at many random points,
// the file is the whole old or the whole new one, or, cut in the middle, the copy of the old
// bytes in the state folder is whole, and the next start offers it back.
TEST_F(KilledSaveTest, AnOverwriteInPlaceCutShortIsOfferedBackAtTheNextStart) {
    test::TempDir state;
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    const std::string copy = beforeSaveCopyPath(configPath());
    ASSERT_EQ(copy.rfind(state.path().string(), 0), 0u);
    const auto operation = [&] {
        setTemporaryFileFailure(EACCES); // in the child only: as in a folder it may not write
        ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
        session.closeWithOk();
    };
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    constexpr int kKills = 60;
    int cutInTheMiddle = 0;
    int metUnderWay = 0;
    // On a busy machine (or under the sanitizers) a later run can be far off the measured
    // length, so that every kill misses the overwrite; the series then runs again with a fresh
    // measure. Every kill of every round is checked all the same.
    for (int round = 0; round < kMeasureRounds && metUnderWay == 0; ++round) {
        const Clock::duration whole = durationOf([&] { startFromOld(); }, operation);
        ASSERT_EQ(contents(configPath()), "new");
        EXPECT_FALSE(fs::exists(copy));
        // The overwrite itself comes last, after the copy is flushed: most points fall there.
        std::uniform_int_distribution<long long> at(whole.count() / 3, (whole + whole / 5).count());
        for (int kill = 0; kill < kKills; ++kill) {
            const Clock::duration delay(at(random));
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                         ", kill " + std::to_string(kill) + " after " +
                         std::to_string(
                             std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
                         " us");
            startFromOld();
            runKilled(operation, delay == Clock::duration::zero() ? Clock::duration(1) : delay);
            const std::string now = contents(configPath());
            const bool copyThere = fs::exists(copy);
            if (copyThere) {
                ++metUnderWay;
                // Whatever the moment, the copy is whole once it has its name.
                EXPECT_EQ(contents(copy), "old");
            }
            if (now == "other") {
                ++cutInTheMiddle;
                ASSERT_TRUE(copyThere) << "the file is cut and no copy of it is kept";
            }

            // The next start: a damaged file is offered back, a whole one needs no copy.
            Configuration read;
            ConfigApp next(platform, ui, PathStyle::Posix);
            ui.messages.clear();
            ui.questions.clear();
            ui.yesNoAnswers.clear();
            ui.yesNoAnswers.push_back(true); // restore, if asked
            const int exit = next.run(configPath(),
                                      [&](ConfigApp& a, const std::string&) { read = a.config(); });
            EXPECT_EQ(exit, ConfigApp::kExitOk);
            // Asked only when the file holds neither the old nor the new whole (some cut files
            // still read, half old and half new).
            const bool damaged = ui.questions.size() == 1;
            EXPECT_EQ(damaged, now == "other");
            if (damaged) {
                EXPECT_EQ(ui.questions[0].second, copy);
                EXPECT_EQ(read.strings[ConfigStrings::lastListName], "old");
                EXPECT_EQ(contents(configPath()), "old");
            } else {
                EXPECT_EQ(read.strings[ConfigStrings::lastListName], now);
                EXPECT_FALSE(fs::exists(copy));
            }
            EXPECT_TRUE(ui.messages.empty());
            // A restored file keeps its copy until the next save in place is through.
            std::error_code ec;
            fs::remove_all(state.path() / "tarnwick", ec);
        }
    }
    unsetenv("XDG_STATE_HOME");
    // Not a hard condition of the run (the machine's load moves every kill point), but said.
    std::cout << "kills: " << kKills << ", copy there: " << metUnderWay
              << ", file cut in the middle: " << cutInTheMiddle << " (seed " << seed << ")\n";
    EXPECT_GT(metUnderWay, 0) << "no kill met the overwrite under way";
}

} // namespace
} // namespace tarn
