// Changes made to the configuration file by another program while the sheet is open: a save
// asks before it overwrites them, the sheet is offered a reload, and a save waits for the lock
// of a `tcftool import` under way instead of interleaving with it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/ConfigApp.h"
#include "config/ConfigFile.h"
#include "platform/FakePlatform.h"
#include "session/ConfigSession.h"
#include "shared/AtomicFile.h"
#include "shared/FileLock.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kReload = 0;
constexpr int kOverwrite = 1;
constexpr int kCancelSave = 2;

class OutsideChangeTest : public ::testing::Test {
protected:
    OutsideChangeTest() : app(platform, ui, PathStyle::Posix) {
        app.values() =
            deriveFileNames(dir.file("home.tcf"), "/opt/tarn/tarnconf", PathStyle::Posix);
        EXPECT_TRUE(saveConfigurationFile(configPath(), withLists({"A", "B"})));
        // As the start-up reads it.
        const ReadResult read = loadConfigurationFile(configPath(), app.config(), true, true);
        EXPECT_EQ(read.status, ReadResult::Status::Ok);
        session =
            std::make_unique<ConfigSession>(app.platform(), app.ui(), app.values(), app.config());
        session->setDiskStamp(read.stamp);
        session->history().reset(app.config());
    }

    static Configuration withLists(const std::vector<std::string>& names) {
        Configuration c = Configuration::defaults();
        for (const std::string& name : names) {
            CommandList l;
            l.applySlotDefaults();
            l.fixed.set(CommandList::name, name);
            c.lists.push_back(l);
        }
        return c;
    }

    const std::string& configPath() { return app.values().configPath; }
    std::vector<std::string> listsOnDisk() {
        Configuration c;
        EXPECT_EQ(loadConfigurationFile(configPath(), c).status, ReadResult::Status::Ok);
        return names(c);
    }
    static std::vector<std::string> names(const Configuration& c) {
        std::vector<std::string> n;
        for (const CommandList& l : c.lists) {
            n.push_back(l.listName());
        }
        return n;
    }
    // Another program (tcftool import) adds a list; the edit here deletes one.
    void changeOnDisk() {
        ASSERT_TRUE(saveConfigurationFile(configPath(), withLists({"A", "B", "Imported"})));
    }
    void editHere() { app.config().lists.erase(app.config().lists.begin()); }

    test::TempDir dir;
    FakePlatform platform;
    test::ScriptedUserInterface ui;
    ConfigApp app;
    std::unique_ptr<ConfigSession> session;
};

TEST_F(OutsideChangeTest, OkAndApplyAskBeforeOverwritingAndDoWhatWasChosen) {
    struct Case {
        const char* what;
        bool apply; // Apply, else OK
        int answer;
        std::vector<std::string> onDisk; // after the answer
        std::vector<std::string> inMemory;
        bool saved; // OK closed the sheet, or Apply wrote the file
    };
    const Case cases[] = {
        {"OK, reload", false, kReload, {"A", "B", "Imported"}, {"A", "B", "Imported"}, false},
        {"OK, overwrite", false, kOverwrite, {"B"}, {"B"}, true},
        {"OK, cancel", false, kCancelSave, {"A", "B", "Imported"}, {"B"}, false},
        {"OK, box closed", false, -1, {"A", "B", "Imported"}, {"B"}, false},
        {"Apply, reload", true, kReload, {"A", "B", "Imported"}, {"A", "B", "Imported"}, false},
        {"Apply, overwrite", true, kOverwrite, {"B"}, {"B"}, true},
        {"Apply, cancel", true, kCancelSave, {"A", "B", "Imported"}, {"B"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(saveConfigurationFile(configPath(), withLists({"A", "B"})));
        app.config() = withLists({"A", "B"});
        Configuration read;
        session =
            std::make_unique<ConfigSession>(app.platform(), app.ui(), app.values(), app.config());
        session->setDiskStamp(loadConfigurationFile(configPath(), read, true, true).stamp);
        int reloads = 0;
        session->setReloadListener([&] { ++reloads; });
        editHere();
        changeOnDisk();
        ui.choiceAnswers = {c.answer};
        ui.choiceQuestions.clear();

        bool closed = false;
        if (c.apply) {
            session->applyChanges();
        } else {
            closed = session->closeWithOk();
        }
        ASSERT_EQ(ui.choiceQuestions.size(), 1u);
        EXPECT_EQ(ui.choiceQuestions[0].text,
                  std::string(ConfigSession::kChangedOutsideText) + "\r");
        EXPECT_EQ(ui.choiceQuestions[0].path, configPath());
        EXPECT_EQ(
            ui.choiceQuestions[0].choices,
            (std::vector<std::string>{ConfigSession::kReloadChoice, ConfigSession::kOverwriteChoice,
                                      ConfigSession::kCancelSaveChoice}));
        EXPECT_EQ(listsOnDisk(), c.onDisk);
        EXPECT_EQ(names(app.config()), c.inMemory);
        EXPECT_EQ(reloads, c.answer == kReload ? 1 : 0);
        if (!c.apply) {
            EXPECT_EQ(closed, c.saved);
        }
        // Only a save that went ahead makes the Apply backup or tells the utility.
        EXPECT_EQ(session->applied(), c.apply && c.saved);
        EXPECT_EQ(fs::exists(app.values().backupPath), c.apply && c.saved);
        fs::remove(app.values().backupPath);
    }
}

// The Apply of a dialog open on the records offers no reload, which would pull them from
// under it; its choices still overwrite or cancel.
TEST_F(OutsideChangeTest, AnApplyInADialogOffersOverwriteAndCancelOnly) {
    editHere();
    changeOnDisk();
    ui.choiceAnswers = {1}; // the second of two: cancel
    session->applyChanges(ConfigSession::ReloadOffered::No);
    ASSERT_EQ(ui.choiceQuestions.size(), 1u);
    EXPECT_EQ(ui.choiceQuestions[0].choices,
              (std::vector<std::string>{ConfigSession::kOverwriteChoice,
                                        ConfigSession::kCancelSaveChoice}));
    EXPECT_EQ(listsOnDisk(), (std::vector<std::string>{"A", "B", "Imported"}));
    EXPECT_EQ(names(app.config()), (std::vector<std::string>{"B"}));
    ui.choiceAnswers = {0}; // overwrite
    session->applyChanges(ConfigSession::ReloadOffered::No);
    EXPECT_EQ(listsOnDisk(), (std::vector<std::string>{"B"}));
}

TEST_F(OutsideChangeTest, AfterAReloadOrAnOwnSaveTheNextSaveAsksNothing) {
    changeOnDisk();
    ui.choiceAnswers = {kReload};
    EXPECT_FALSE(session->closeWithOk());
    EXPECT_FALSE(session->history().canUndo()); // the dropped edits cannot come back by undo
    editHere();
    session->applyChanges();
    editHere();
    EXPECT_TRUE(session->closeWithOk());
    EXPECT_EQ(ui.choiceQuestions.size(), 1u);
    EXPECT_EQ(listsOnDisk(), (std::vector<std::string>{"Imported"}));
}

TEST_F(OutsideChangeTest, AFileTouchedOrWrittenBackUnchangedIsNoChange) {
    const std::string before = *readWholeFile(configPath());
    // Rewritten byte for byte by another program: a new file, a new time.
    std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(writeFileAtomically(configPath(), before));
    editHere();
    EXPECT_FALSE(session->changedOnDisk());
    EXPECT_TRUE(session->closeWithOk());
    EXPECT_TRUE(ui.choiceQuestions.empty());
}

TEST_F(OutsideChangeTest, AChangeInPlaceWithTheOldTimePutBackIsFoundByItsBytes) {
    // A list renamed to a name of the same length, written into the same file, its time put
    // back: the same inode, size and modification time.
    struct stat before {};
    ASSERT_EQ(::stat(configPath().c_str(), &before), 0);
    const std::string old = *readWholeFile(configPath());
    std::string image;
    ASSERT_TRUE(saveConfigurationFile(dir.file("renamed.tcf"), withLists({"A", "C"})));
    image = *readWholeFile(dir.file("renamed.tcf"));
    ASSERT_EQ(image.size(), old.size());
    ASSERT_NE(image, old);
    const int fd = ::open(configPath().c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, image.data(), image.size(), 0), static_cast<ssize_t>(image.size()));
    ::close(fd);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, configPath().c_str(), times, 0), 0);
    const std::optional<FileStamp> now = session->changedOnDisk();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->inode, session->diskStamp()->inode);
    EXPECT_EQ(now->modifiedNanoseconds, session->diskStamp()->modifiedNanoseconds);
}

TEST_F(OutsideChangeTest, AFileRemovedMeanwhileCountsAsChanged) {
    fs::remove(configPath());
    ui.choiceAnswers = {kOverwrite};
    editHere();
    EXPECT_TRUE(session->closeWithOk());
    EXPECT_EQ(ui.choiceQuestions.size(), 1u);
    EXPECT_EQ(listsOnDisk(), (std::vector<std::string>{"B"}));
}

TEST_F(OutsideChangeTest, ASecondChangeAfterTheAnswerIsAskedAboutAgain) {
    changeOnDisk();
    ui.choiceAnswers = {kOverwrite};
    session->applyChanges();
    EXPECT_EQ(ui.choiceQuestions.size(), 1u);
    // Overwritten: this file is now ours; another change after it is asked about anew.
    ASSERT_TRUE(saveConfigurationFile(configPath(), withLists({"Later"})));
    ui.choiceAnswers = {kCancelSave};
    EXPECT_FALSE(session->closeWithOk());
    EXPECT_EQ(ui.choiceQuestions.size(), 2u);
    EXPECT_EQ(listsOnDisk(), (std::vector<std::string>{"Later"}));
}

TEST_F(OutsideChangeTest, TheSheetOffersAReloadWhenNothingWasEditedAndShowsTheChangeOtherwise) {
    // Nothing edited: asked at once; No keeps the sheet as it is, and is not asked again for
    // the same change, but the save still asks.
    changeOnDisk();
    ui.yesNoAnswers = {false};
    EXPECT_EQ(session->noticeDiskChange(false), ConfigSession::DiskNotice::NotReloaded);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              std::string(ConfigSession::kChangedOutsideText) + "\rReload it?\r");
    EXPECT_EQ(session->noticeDiskChange(false), ConfigSession::DiskNotice::None);
    ui.choiceAnswers = {kCancelSave};
    EXPECT_FALSE(session->closeWithOk());

    // Another change, Yes: the file's records are what the sheet shows now.
    ASSERT_TRUE(saveConfigurationFile(configPath(), withLists({"Second"})));
    ui.yesNoAnswers = {true};
    EXPECT_EQ(session->noticeDiskChange(false), ConfigSession::DiskNotice::Reloaded);
    EXPECT_EQ(names(app.config()), (std::vector<std::string>{"Second"}));

    // Edited: shown in the sheet, asked nothing; "Keep mine" lets the next save overwrite.
    ASSERT_TRUE(saveConfigurationFile(configPath(), withLists({"Third", "X"})));
    editHere();
    EXPECT_EQ(session->noticeDiskChange(true), ConfigSession::DiskNotice::ShowChange);
    EXPECT_EQ(session->noticeDiskChange(true), ConfigSession::DiskNotice::None);
    session->keepMine();
    const std::size_t asked = ui.choiceQuestions.size();
    EXPECT_TRUE(session->closeWithOk());
    EXPECT_EQ(ui.choiceQuestions.size(), asked);
    EXPECT_TRUE(listsOnDisk().empty());
}

// Cancel after an Apply puts back the file from before it: not over another program's change
// unasked.
TEST_F(OutsideChangeTest, CancelAfterApplyAsksBeforePuttingBackOverAChange) {
    for (const bool putBack : {false, true}) {
        SCOPED_TRACE(putBack ? "put back" : "kept");
        ASSERT_TRUE(saveConfigurationFile(configPath(), withLists({"A", "B"})));
        app.config() = withLists({"A", "B"});
        Configuration read;
        session =
            std::make_unique<ConfigSession>(app.platform(), app.ui(), app.values(), app.config());
        session->setDiskStamp(loadConfigurationFile(configPath(), read, true, true).stamp);
        editHere();
        session->applyChanges();
        ASSERT_TRUE(session->backupMade());
        changeOnDisk();
        ui.questions.clear();
        ui.yesNoAnswers = {putBack};
        session->closeWithCancel();
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].second, configPath());
        EXPECT_EQ(listsOnDisk(), putBack ? (std::vector<std::string>{"A", "B"})
                                         : (std::vector<std::string>{"A", "B", "Imported"}));
        // Kept: the backup stays, so the file from before the Apply is not lost either.
        EXPECT_EQ(fs::exists(app.values().backupPath), !putBack);
        fs::remove(app.values().backupPath);
    }
}

TEST_F(OutsideChangeTest, ADamagedFileIsNotReloadedAndTheEditsStay) {
    ASSERT_TRUE(writeFileAtomically(configPath(), "not a configuration"));
    editHere();
    EXPECT_FALSE(session->reloadFromDisk());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text + ui.messages[0].second, "Invalid configuration file cookie 0");
    EXPECT_EQ(names(app.config()), (std::vector<std::string>{"B"}));
}

// A `tcftool import` holds the file's lock from its read to its rename: a save that comes
// meanwhile waits for it, then finds the change instead of writing over it.
TEST_F(OutsideChangeTest, ASaveWaitsForAnImportUnderWayAndThenSeesItsChange) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t importer = ::fork();
    if (importer == 0) {
        FileLock lock = FileLock::acquire(configPath(), 1s);
        const char go = lock.status() == FileLock::Status::Locked ? 'g' : 'x';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &go, 1);
        std::this_thread::sleep_for(300ms);
        const bool saved = saveConfigurationFile(configPath(), withLists({"A", "B", "Imported"}));
        ::_exit(saved ? 0 : 1);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(go, 'g');
    editHere();
    ui.choiceAnswers = {kCancelSave};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->closeWithOk());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    int status = 0;
    ::waitpid(importer, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ui.choiceQuestions.size(), 1u);
    EXPECT_EQ(listsOnDisk(), (std::vector<std::string>{"A", "B", "Imported"}));
}

} // namespace
} // namespace tarn
