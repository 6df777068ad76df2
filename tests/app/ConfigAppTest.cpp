/*
 * Drives ConfigApp::run from a command line to its exit code against a fake window system, a
 * scripted user and real files in a temporary folder. A callback stands in for the settings sheet
 * and records what had been loaded, titled and sent by the time the sheet opens. Tests put files,
 * windows and queued answers in place first, then look at the exit code, the sheet count, the
 * messages shown and the files on disk. The fake platform and the scripted user keep their records
 * across several runs in one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "app/ConfigApp.h"
#include "config/ConfigFile.h"
#include "config/ConfigPrefetch.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

// GoogleTest builds a new fixture for each test, so windows, queued answers and the folder do not
// carry over from one test to the next.
class ConfigAppTest : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a
    // value; after a failed save the path is returned all the same.
    std::string writeConfig(const std::string& name, const Configuration& c) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(saveConfigurationFile(path, c));
        return path;
    }

    // Each call builds a new ConfigApp, like a fresh start of the program, on the shared platform
    // and ui. Only sheetRuns is reset: when the sheet is not reached, lastCaption, lastListName
    // and sentBeforeSheet still hold the values of an earlier run, so check sheetRuns before
    // trusting them.
    int run(const std::string& commandLine) {
        ConfigApp app(platform, ui, PathStyle::Posix);
        sheetRuns = 0;
        const int code = app.run(commandLine, [&](ConfigApp& a, const std::string& caption) {
            ++sheetRuns;
            lastCaption = caption;
            lastListName = a.config().strings[ConfigStrings::lastListName];
            // Copied inside the callback, so that a message found here was sent before the sheet
            // opened and not just at some point in the run.
            sentBeforeSheet = platform.sent;
        });
        return code;
    }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    int sheetRuns = 0;
    std::string lastCaption;
    std::string lastListName;
    std::vector<FakePlatform::Message> sentBeforeSheet;
};

TEST_F(ConfigAppTest, StartsTheSheetAfterTellingTheUtilityAndReadingTheFile) {
    const std::string path = writeConfig("home.tcf", Configuration::defaults());
    const WindowHandle other = platform.addWindow(kMainWindowClass, "Tarnwick other");
    const WindowHandle main = platform.addWindow(kMainWindowClass, "Tarnwick home");

    EXPECT_EQ(run("*CommandLists \"*A list name that is much longer than thirty-one\" " + path), 0);
    EXPECT_EQ(sheetRuns, 1);
    EXPECT_EQ(lastCaption, "Configure Windows Tarnwick - " + path);
    // The leading asterisk is dropped and the name is cut to 31 characters, which ends it right
    // after "longer"; " than thirty-one" is lost.
    EXPECT_EQ(lastListName, "A list name that is much longer");
    ASSERT_EQ(sentBeforeSheet.size(), 1u);
    // Both windows have the same class, but only one is told: the one added last, whose title also
    // carries the file's base name.
    EXPECT_EQ(sentBeforeSheet[0], (FakePlatform::Message{main, 1420, -1, 0}));
    (void)other;
    EXPECT_TRUE(ui.messages.empty());
    // Key recording and the tray icon watch address the same utility.
    EXPECT_EQ(platform.utilityTitle, "Tarnwick home");
}

TEST_F(ConfigAppTest, AnotherEditorIsBroughtToTheFrontAndNothingElseHappens) {
    platform.addWindow("Other", "Configure Windows Tarnwic"); // too short to match
    const WindowHandle hidden = platform.addWindow("X", "Configure Windows Tarnwick - hidden");
    // Its title has the right beginning, so being hidden is the one thing that keeps this window
    // from being taken for the editor.
    platform.window(hidden)->visible = false;
    const WindowHandle editor =
        platform.addWindow("Dialog", "Configure Windows Tarnwick - " + dir.file("home.tcf"));
    platform.addWindow(kMainWindowClass, "Tarnwick home");

    // The file does not exist yet. Finding the open editor comes before any look at the file, or
    // the user would be asked about an empty configuration here.
    EXPECT_EQ(run(dir.file("home.tcf")), 0);
    EXPECT_EQ(sheetRuns, 0);
    EXPECT_EQ(platform.broughtToFront, std::vector<WindowHandle>{editor});
    EXPECT_TRUE(platform.sent.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.messages.empty());

    // The same file under another name is the same file.
    writeConfig("home.tcf", Configuration::defaults());
    // The "." in the path makes its spelling differ from the one in the editor's title. A result
    // of 0 without a message shows that the two were matched; a different file would give 1 and a
    // message.
    EXPECT_EQ(run(dir.file(".") + "/home.tcf"), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ConfigAppTest, AnotherEditorOnAnotherFileIsNamedAndNothingElseHappens) {
    const WindowHandle editor =
        platform.addWindow("Dialog", "Configure Windows Tarnwick - /elsewhere/work.tcf");

    // Asked for another file, and asked to choose one ("?"): the chooser is not shown while
    // another editor is open, which is then only brought to the front.
    EXPECT_EQ(run(dir.file("home.tcf")), 1);
    EXPECT_EQ(run("?"), 0);
    EXPECT_EQ(sheetRuns, 0);
    // Both runs bring the editor forward, hence two entries, while the single message below comes
    // from the first run alone.
    EXPECT_EQ(platform.broughtToFront, (std::vector<WindowHandle>{editor, editor}));
    EXPECT_TRUE(ui.openFileRequests.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ConfigApp::kOtherEditorFileMessage);
    EXPECT_EQ(ui.messages[0].second, "/elsewhere/work.tcf");
    EXPECT_FALSE(fileExists(dir.file("home.tcf"))); // not offered to be made either
}

TEST_F(ConfigAppTest, AnotherEditorThatDoesNotAnswerIsReportedAndEndsWithFailure) {
    FakePlatform::Window hung;
    hung.windowClass = "TarnconfSheet";
    hung.title = "Configure Windows Tarnwick - /x.tcf";
    hung.reply = std::nullopt; // never answers
    const WindowHandle editor = platform.addWindow(hung);
    platform.addWindow(kMainWindowClass, "Tarnwick home");

    // The file is a good one, so the failure can come only from the silent window. That window
    // names another file, yet the message is about its silence and not about the file.
    EXPECT_EQ(run(writeConfig("home.tcf", Configuration::defaults())), ConfigApp::kExitFailure);
    EXPECT_EQ(sheetRuns, 0);
    EXPECT_EQ(platform.broughtToFront, std::vector<WindowHandle>{editor});
    ASSERT_EQ(ui.messages.size(), 1u);
    // Text and second part are joined before comparing, so the test does not depend on where the
    // message is split between them.
    EXPECT_EQ(ui.messages[0].text + ui.messages[0].second,
              "Another configuration window is open but does not answer.");
    EXPECT_TRUE(platform.sent.empty()) << "the utility is not told of an editor that ends";
}

TEST_F(ConfigAppTest, AnUnusableLinkIsReportedOnceAndTheEditorGoesOn) {
    platform.linkProblemResult =
        LinkProblem{"/run/user/1000/tarnwick", "it belongs to another user (user id 0)"};
    EXPECT_EQ(run(writeConfig("home.tcf", Configuration::defaults())), ConfigApp::kExitOk);
    // The sheet still opens and the exit code is the good one: the link problem is a notice, not a
    // reason to stop.
    EXPECT_EQ(sheetRuns, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The editor goes on without its link to the running utility, because the link's "
              "folder cannot be used: it belongs to another user (user id 0).\r");
    EXPECT_EQ(ui.messages[0].second, "/run/user/1000/tarnwick");
    EXPECT_TRUE(ui.messages[0].secondIsPath);
}

TEST_F(ConfigAppTest, DamagedFileShowsTheTagAndEndsWithFailure) {
    const std::string path = dir.file("bad.tcf");
    // The file is there and has 200 bytes, so it is refused for its contents and not for being
    // missing or empty.
    std::ofstream(path, std::ios::binary) << std::string(200, 'x');
    EXPECT_EQ(run(path), ConfigApp::kExitFailure);
    EXPECT_EQ(sheetRuns, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text + ui.messages[0].second, "Invalid configuration file cookie 0");
}

// The file read ahead while the editor starts stands for the read only when it is as it was:
// the utility may rewrite it in answer to the reload message, and the sheet gets what it wrote.
TEST_F(ConfigAppTest, TheReadAheadStandsOnlyForTheFileAsItWas) {
    // The configurations differ in this one string, so the value the sheet sees tells which
    // version of the file was loaded.
    const auto filtered = [](const char* filter) {
        Configuration c = Configuration::defaults();
        c.strings[ConfigStrings::clipFilter] = filter;
        return c;
    };
    for (const bool rewritten : {false, true}) {
        SCOPED_TRACE(rewritten ? "rewritten by the utility" : "untouched");
        const std::string path = writeConfig("home.tcf", filtered("as read"));
        // File times move in coarse steps, so a file changed again right after a write could keep
        // the same time. Waiting 20 ms beyond the margin makes the file old enough for its stamp
        // to be relied on.
        std::this_thread::sleep_for(
            std::chrono::nanoseconds(ConfigPrefetch::kCoarseClockMarginNs + 20'000'000));
        // The handler runs inside app.run, after the read ahead and before the sheet, which is
        // just when a running utility could rewrite the file.
        const WindowHandle utility = platform.registerWindow(
            kMainWindowClass, "Tarnwick home", Rect{},
            [&](std::uint32_t message, std::int64_t, std::int64_t) -> std::int64_t {
                if (rewritten && message == msg::kReload) {
                    EXPECT_TRUE(saveConfigurationFile(path, filtered("by utility")));
                }
                return 0;
            });
        const std::unique_ptr<ConfigPrefetch> ahead =
            ConfigApp::readAhead(path, platform, PathStyle::Posix);
        ASSERT_NE(ahead, nullptr);
        ConfigApp app(platform, ui, PathStyle::Posix);
        // The app gets a plain pointer and does not own the read-ahead data; `ahead` is declared
        // before `app` and so is destroyed after it.
        app.setReadAhead(ahead.get());
        std::string seen;
        FileStamp loaded;
        EXPECT_EQ(app.run(path,
                          [&](ConfigApp& a, const std::string&) {
                              seen = a.config().strings[ConfigStrings::clipFilter];
                              loaded = a.loadedStamp();
                          }),
                  ConfigApp::kExitOk);
        EXPECT_EQ(seen, rewritten ? "by utility" : "as read");
        const std::optional<FileStamp> now = FileStamp::of(path);
        ASSERT_TRUE(now);
        // The stamp must describe the file as it is now. In the rewritten pass, a stamp kept from
        // the read ahead would fail here even if the right contents were shown.
        EXPECT_TRUE(loaded.sameMetadata(*now));
        EXPECT_TRUE(loaded.sameContents(*now));
        EXPECT_TRUE(ui.messages.empty());
        // The handler refers to `path` and `rewritten`, which end with this pass, and the next
        // pass registers its own window under the same title.
        platform.unregisterWindow(utility);
    }
    // A command line that would ask for the file, or be refused, reads nothing ahead.
    EXPECT_EQ(ConfigApp::readAhead("?", platform, PathStyle::Posix), nullptr);
    EXPECT_EQ(ConfigApp::readAhead(dir.file(std::string(300, 'x')), platform, PathStyle::Posix),
              nullptr);
    EXPECT_TRUE(ui.openFileRequests.empty());
}

// A save in place cut short left its copy in the state folder: declined, the damaged file is
// reported as before and left as it is; the copy stays for another try.
TEST_F(ConfigAppTest, ACopyFromBeforeASaveCutShortIsOfferedAndMayBeDeclined) {
    // Has to be set before beforeSaveCopyPath is called, since the copy's path lies under this
    // folder.
    setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
    const std::string path = writeConfig("home.tcf", Configuration::defaults());
    const std::string whole = *readWholeFile(path);
    const std::string copy = beforeSaveCopyPath(path);
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    ASSERT_TRUE(writeFileAtomically(copy, whole));
    // Only the first 200 bytes remain, as if the overwrite had stopped there, while the copy holds
    // the whole file.
    ASSERT_TRUE(writeFileAtomically(path, whole.substr(0, 200)));
    // A temporary file that a killed save left a while ago goes at the start.
    const std::string leftover = dir.file(".home.tcf.save-1.Ab12Cd");
    std::ofstream(leftover) << "partial";
    const timespec old{::time(nullptr) - 120, 0};
    // Access and modification time both go back 120 seconds, so the leftover looks old without the
    // test having to wait.
    const timespec times[2] = {old, old};
    ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), times, 0), 0);

    ui.yesNoAnswers = {false};
    EXPECT_EQ(run(path), ConfigApp::kExitFailure);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, ConfigApp::kRestoreQuestion);
    EXPECT_EQ(ui.questions[0].second, copy);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text + ui.messages[0].second, "Invalid configuration file Vantrel");
    EXPECT_EQ(readWholeFile(path), whole.substr(0, 200));
    EXPECT_TRUE(fileExists(copy));
    // The leftover is removed even though this run ends in failure.
    EXPECT_FALSE(fileExists(leftover));

    // Yes: the copy is back and the sheet opens on it.
    ui.yesNoAnswers = {true};
    // The ui still holds the message of the first run, which would hide whether the second run
    // shows one.
    ui.messages.clear();
    EXPECT_EQ(run(path), ConfigApp::kExitOk);
    EXPECT_EQ(sheetRuns, 1);
    EXPECT_EQ(readWholeFile(path), whole);
    EXPECT_TRUE(ui.messages.empty());
    // The variable belongs to the whole process, and the folder it names is deleted with this
    // test's `dir`.
    unsetenv("XDG_STATE_HOME");
}

TEST_F(ConfigAppTest, DecliningAnEmptyConfigurationEnds) {
    const std::string path = dir.file("new.tcf");
    ui.yesNoAnswers = {false};
    EXPECT_EQ(run(path), ConfigApp::kExitFailure);
    EXPECT_EQ(sheetRuns, 0);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].second, path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text + ui.messages[0].second, "Invalid configuration file:\r" + path);
    // Both show the path in the file system's encoding, not as a stored text.
    EXPECT_TRUE(ui.questions[0].secondIsPath);
    EXPECT_TRUE(ui.messages[0].secondIsPath);
}

TEST_F(ConfigAppTest, MessagesAboutFilesShowTheirPathsAsPaths) {
    // A name too long to use.
    EXPECT_EQ(run("/" + std::string(300, 'n') + ".tcf"), ConfigApp::kExitFailure);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Configuration file name is too long:\r");
    EXPECT_TRUE(ui.messages[0].secondIsPath);

    // A backup that cannot be written, and a configuration that cannot.
    ui.messages.clear();
    ConfigApp app(platform, ui, PathStyle::Posix);
    // The folder "gone" is never created, so neither the backup nor the configuration can be
    // written. Two messages are expected because a failed backup does not keep the save from being
    // tried.
    app.values() = deriveFileNames(dir.file("gone/home.tcf"), "tarnconf", PathStyle::Posix);
    app.config() = Configuration::defaults();
    ConfigSession session(app.platform(), app.ui(), app.values(), app.config());
    session.applyChanges();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Cannot write backup file:\r");
    EXPECT_EQ(ui.messages[1].text, "Cannot write configuration file:\r");
    for (const auto& m : ui.messages) {
        EXPECT_TRUE(m.secondIsPath) << m.text;
    }
}

TEST_F(ConfigAppTest, AFileNamedWithAnUpperCaseExtensionIsOpenedAsItIs) {
    const std::string path = writeConfig("HOME.TCF", Configuration::defaults());
    platform.fileContents[path] = "exists";
    EXPECT_EQ(run(path), ConfigApp::kExitOk);
    EXPECT_EQ(sheetRuns, 1);
    EXPECT_EQ(lastCaption, "Configure Windows Tarnwick - " + path);
    EXPECT_TRUE(ui.questions.empty()) << "no empty configuration is offered beside it";
    // The extension must not be rewritten in lower case, which on a case-sensitive file system
    // would name a second file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("HOME.tcf")));
}

TEST_F(ConfigAppTest, CancelledFileDialogEndsSilentlyWithOne) {
    ui.openFileAnswers = {std::nullopt};
    EXPECT_EQ(run("?"), 1);
    EXPECT_EQ(sheetRuns, 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(platform.sent.empty());
}

TEST_F(ConfigAppTest, NoUtilityRunningSendsNothing) {
    const std::string path = writeConfig("home.tcf", Configuration::defaults());
    // With no utility window registered there is nobody to tell; that is no error, and the sheet
    // opens as usual.
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(sheetRuns, 1);
    EXPECT_TRUE(platform.sent.empty());
}

} // namespace
} // namespace tarn
