/*
 * Exercises the reading and writing of configuration files against a real file system. The upper
 * level, readConfiguration and writeConfiguration, speaks through a ScriptedUserInterface, which
 * supplies prepared answers and records questions and messages for the test to compare. Below it,
 * saveConfigurationFile and writeFileAtomically report failure by their return value. Tests work
 * in a TempDir of their own, and several count its entries afterwards to prove that no temporary
 * file stayed behind. The failure cases share one demand: what stood at the path before must still
 * be there.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "config/ConfigFile.h"
#include "config/ConfigWriter.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// A refusal has its own status, distinct from a failure to open, and leaves the disk untouched.
TEST(ConfigFile, MissingFileDeclinedCreatesNothing) {
    test::TempDir dir;
    const std::string path = dir.file("home.tcf");
    test::ScriptedUserInterface ui;
    ui.yesNoAnswers = {false};
    Configuration c;
    EXPECT_EQ(readConfiguration(path, c, ui).status, ReadResult::Status::Declined);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Configuration file does not exist.  Create empty one?\r");
    EXPECT_EQ(ui.questions[0].second, path);
    EXPECT_FALSE(fs::exists(path));
}

TEST(ConfigFile, MissingFileAcceptedIsCreatedWithTheDefaultsAndRead) {
    test::TempDir dir;
    const std::string path = dir.file("home.tcf");
    test::ScriptedUserInterface ui;
    ui.yesNoAnswers = {true};
    Configuration c;
    // Starts from something other than the defaults, so the comparison below also proves that
    // reading replaces the old contents instead of adding to them.
    c.lists.resize(2);
    EXPECT_EQ(readConfiguration(path, c, ui).status, ReadResult::Status::Ok);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(c, Configuration::defaults());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ConfigFile, UnreadableFileIsReported) {
    test::TempDir dir;
    const std::string path = dir.file("folder.tcf");
    fs::create_directory(path); // exists, but cannot be read as a file
    test::ScriptedUserInterface ui;
    Configuration c;
    EXPECT_EQ(readConfiguration(path, c, ui).status, ReadResult::Status::CannotOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot read configuration file:\r");
    // The part after the path is the system's text for EISDIR. The path exists, so this must not
    // turn into the offer to create a file.
    EXPECT_EQ(ui.messages[0].second, path + "\rIs a directory");
}

TEST(ConfigFile, AFifoIsReportedAsUnreadableWithoutWaitingForIt) {
    test::TempDir dir;
    const std::string path = dir.file("f.tcf");
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
    // none does.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ::alarm(20); // a read that waited for a writer would hang the run instead of failing
    test::ScriptedUserInterface ui;
    Configuration c;
    // The file type has to be noticed without a blocking open. If that breaks, SIGALRM ends the
    // process after 20 seconds, since its default action is to terminate.
    EXPECT_EQ(readConfiguration(path, c, ui).status, ReadResult::Status::CannotOpen);
    ::alarm(0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot read configuration file:\r");
    EXPECT_EQ(ui.messages[0].second, path + "\rNot a regular file");
    EXPECT_TRUE(ui.questions.empty());
}

TEST(ConfigFile, ALoopOfLinksIsUnreadableWithItsReasonAndNotOfferedToBeMade) {
    test::TempDir dir;
    const std::string path = dir.file("loop.tcf");
    // The first link is made while its target does not exist yet, which is allowed; the second
    // then closes the loop. Resolving either name fails with ELOOP, which is a different answer
    // from "no such file" and so must not lead to the question.
    fs::create_symlink(dir.file("other.tcf"), path);
    fs::create_symlink(path, dir.file("other.tcf"));
    test::ScriptedUserInterface ui;
    Configuration c;
    EXPECT_EQ(readConfiguration(path, c, ui).status, ReadResult::Status::CannotOpen);
    EXPECT_TRUE(ui.questions.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot read configuration file:\r");
    EXPECT_EQ(ui.messages[0].second, path + "\rToo many levels of symbolic links");
    // Writing through it says the same reason.
    test::ScriptedUserInterface ui2;
    EXPECT_FALSE(writeConfiguration(path, Configuration::defaults(), ui2));
    ASSERT_EQ(ui2.messages.size(), 1u);
    EXPECT_EQ(ui2.messages[0].second, path + "\rToo many levels of symbolic links");
}

TEST(ConfigFile, DamagedFileGivesItsTagWithoutAMessage) {
    test::TempDir dir;
    const std::string path = dir.file("bad.tcf");
    std::ofstream(path, std::ios::binary) << "not a configuration";
    test::ScriptedUserInterface ui;
    Configuration c;
    const ReadResult r = readConfiguration(path, c, ui);
    EXPECT_EQ(r.status, ReadResult::Status::Damaged);
    // The text fails at the very first check, and the tag names that check. Telling the user about
    // damage is left to the caller, hence no message.
    EXPECT_EQ(r.damageTag, "cookie 0");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ConfigFile, FailedWriteIsReportedAndLeavesTheOldFileWhole) {
    test::TempDir dir;
    const std::string path = dir.file("home.tcf");
    Configuration c = Configuration::defaults();
    ASSERT_TRUE(saveConfigurationFile(path, c));
    const std::optional<std::string> before = readWholeFile(path);

    test::ScriptedUserInterface ui;
    // One more than the slots available makes the configuration itself unstorable, so the write
    // fails although the disk and path are fine. The user still gets a reason, the text of EIO.
    c.hotKeys.resize(Configuration::kSlots + 1); // cannot be stored
    EXPECT_FALSE(writeConfiguration(path, c, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot write configuration file:\r");
    EXPECT_EQ(ui.messages[0].second, path + "\rInput/output error");
    EXPECT_EQ(readWholeFile(path), before);

    // A folder that does not exist: nothing can be created there.
    test::ScriptedUserInterface ui2;
    // Missing parent folders are not created on the way; the write fails and is reported once.
    EXPECT_FALSE(writeConfiguration(dir.file("no/such/home.tcf"), Configuration::defaults(), ui2));
    EXPECT_EQ(ui2.messages.size(), 1u);
}

// The image is made on another thread while this one writes it: a write that fails part-way
// (here under a file size limit, with the making thread pieces ahead and waiting for buffers)
// is reported with the write's own reason, and the old file stays whole with no temporary left.
TEST(ConfigFile, AWriteThatFailsPartWayThroughALargeFileIsReportedWithItsReason) {
    test::TempDir dir;
    const std::string path = dir.file("home.tcf");
    Configuration c = Configuration::defaults();
    ASSERT_TRUE(saveConfigurationFile(path, c));
    const std::optional<std::string> before = readWholeFile(path);
    // The two texts alone give 12 * 999 * 500 = 5,994,000 bytes, a little under the 6,291,456
    // asserted below. The records and other data around them supply the rest, about 25 bytes an
    // item, so shortening the texts or lowering the counts can break that assertion.
    for (int l = 0; l < 12; ++l) {
        CommandList list;
        list.applySlotDefaults();
        list.items.resize(999);
        for (ListItem& item : list.items) {
            item.label = std::string(250, 'a' + l);
            item.commands[ListItem::Left].commandText = std::string(250, 'c');
        }
        c.lists.push_back(std::move(list));
    }
    std::string image;
    // Serialized in one piece as the reference for the successful save at the end.
    ASSERT_TRUE(serializeConfiguration(c, image));
    ASSERT_GT(image.size(), 6u << 20); // many more pieces than the making thread runs ahead

    // By default SIGXFSZ kills the process when a write passes the size limit. Ignored, it lets
    // the write fail with EFBIG, which is the error the test wants to see.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit limited = limit;
    // Only the soft limit is lowered, to 1 MiB; the hard limit stays, so the process may raise it
    // again without privileges. The image is over 6 MiB, so the write starts well and fails on the
    // way.
    limited.rlim_cur = 1u << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    test::ScriptedUserInterface ui;
    FileStamp written;
    const bool saved = saveConfigurationFile(path, c, &written);
    // Taken at once, because the calls that restore the limit and the handler may change errno.
    const int error = errno;
    // The limit holds for the whole process, so it is lifted before any expectation can fail and
    // print to a log file.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readWholeFile(path), before);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    // The one entry is home.tcf itself; a leftover temporary would make it two.
    EXPECT_EQ(entries, 1u);

    // Without the limit the same save goes through, and what it says it wrote is the file.
    ASSERT_TRUE(saveConfigurationFile(path, c, &written));
    EXPECT_EQ(readWholeFile(path), image);
    const std::optional<FileStamp> now = FileStamp::of(path);
    ASSERT_TRUE(now);
    // The stamp filled in by the save must agree with one taken afresh from the disk, so a caller
    // can later tell its own write from a change made elsewhere.
    EXPECT_TRUE(now->sameContents(written));
}

TEST(AtomicFile, ReplacesTheFileWithoutLeavingTemporaries) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    // Replacing a file by rename brings in a new file with its own mode. Setting 0640 between the
    // writes shows that the old mode is carried over.
    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(readWholeFile(path), "second");
    // The mask keeps the nine read, write and execute bits, so set-id and sticky bits are not
    // compared.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST(AtomicFile, FollowsASymbolicLinkAndKeepsIt) {
    test::TempDir dir;
    const std::string target = dir.file("real.tcf");
    const std::string link = dir.file("link.tcf");
    ASSERT_TRUE(writeFileAtomically(target, "old"));
    fs::create_symlink(target, link);
    // A rename onto the link's own name would replace the link with a plain file and leave the
    // target old. The write must therefore resolve the link first; the two checks below cover both
    // halves.
    ASSERT_TRUE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "new");
}

TEST(AtomicFile, RenameFailureLeavesTheTargetAndNoTemporary) {
    test::TempDir dir;
    const std::string path = dir.file("busy");
    // A regular file cannot be renamed onto a directory, so the data can be written but the last
    // step fails. That is the moment when a temporary exists and has to be removed.
    fs::create_directory(path);
    std::ofstream(dir.file("busy/inside")) << "x";
    EXPECT_FALSE(writeFileAtomically(path, "data"));
    EXPECT_TRUE(fs::is_directory(path));
    std::size_t entries = 0;
    // The iterator does not descend, so the file inside busy is not counted and the folder is the
    // single entry.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

} // namespace
} // namespace tarn
