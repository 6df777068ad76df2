/*
 * Runs the tool on files that are read-only, that lie in a folder without write permission, or
 * that are a FIFO, and checks exit codes, messages and what is left on disk. The permission tests
 * prepare the files first and then run the tool through OrdinaryUser, because root is not held
 * back by permission bits. The child hands back its number of mismatches, and the parent then
 * inspects the files itself.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "InProcessTool.h"
#include "config/ConfigFile.h"
#include "shared/AtomicFile.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

// The files a person may hand the tool that are not plain writable files in writable folders.

namespace tarn {
namespace {

namespace fs = std::filesystem;

using test::tool;
using test::ToolResult;

// In the child process of OrdinaryUser the checks count the mismatches and print them.
int expectRun(const std::vector<std::string>& args, int exitCode, const std::string& err) {
    const ToolResult run = tool(args);
    // Returns 0 or 1 so that several calls can be added up. The normal output is not compared.
    if (run.exitCode == exitCode && run.err == err) {
        return 0;
    }
    std::cerr << "tcftool " << args[0] << ": exit " << run.exitCode << " (not " << exitCode
              << "), error output \"" << run.err << "\" (not \"" << err << "\")\n";
    return 1;
}

// Tries each subcommand that writes a file on a target of mode 0444. The folder itself stays
// writable, so replacing the file by a new one would be possible there; the tool must refuse all
// the same.
TEST(TcftoolFilesTest, AReadOnlyConfigurationIsNotReplaced) {
    test::TempDir dir;
    const test::OrdinaryUser user;
    fs::permissions(dir.path(), fs::perms(0755));
    user.own(dir.path().string());
    const std::string config = dir.file("a.tcf");
    const std::string other = dir.file("b.tcf");
    const std::string text = dir.file("lists.txt");
    ASSERT_EQ(tool({"new", config}).exitCode, 0);
    ASSERT_EQ(tool({"new", other}).exitCode, 0);
    ASSERT_TRUE(writeFileAtomically(text, "[Menu]\n\"Item\"\n"));
    for (const std::string& path : {config, other, text}) {
        user.own(path);
    }
    fs::permissions(config, fs::perms(0444));
    // Taken before the runs, to show afterwards that the refused writes left the bytes alone.
    const std::string before = readWholeFile(config).value_or("");
    const std::string readOnlyText = dir.file("old.txt");
    ASSERT_TRUE(writeFileAtomically(readOnlyText, "old text"));
    user.own(readOnlyText);
    fs::permissions(readOnlyText, fs::perms(0444));

    // The three subcommands that write a configuration share this message; export writes a text
    // file and has another.
    const std::string cannotWrite =
        "Cannot write configuration file: " + config + ": Permission denied\n";
    const std::optional<int> mismatches = user.run([&] {
        // The operands of + may be evaluated in any order, so none of these calls may rely on
        // another having run.
        return expectRun({"new", config}, 1, cannotWrite) +
               expectRun({"rewrite", other, config}, 1, cannotWrite) +
               expectRun({"import", config, text}, 1, cannotWrite) +
               expectRun({"export", other, readOnlyText}, 1,
                         "Cannot access file: " + readOnlyText + "\n") +
               // What it may write it still writes.
               expectRun({"rewrite", config, other}, 0, "");
    });
    // No value means that the lambda's result could not be had; that is a skip, not a failure.
    if (!mismatches) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*mismatches, 0);
    EXPECT_EQ(readWholeFile(config).value_or(""), before);
    EXPECT_EQ(readWholeFile(readOnlyText).value_or(""), "old text");
}

// The reverse case: both files are writable, but the folder has mode 0555, so no new file can be
// made beside them or renamed over them. The tool has to overwrite them in place.
TEST(TcftoolFilesTest, WritableFilesInAFolderThatMayNotBeWrittenAreWritten) {
    test::TempDir dir;
    const test::OrdinaryUser user;
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const std::string config = (locked / "a.tcf").string();
    const std::string text = (locked / "lists.txt").string();
    ASSERT_EQ(tool({"new", config}).exitCode, 0);
    ASSERT_TRUE(writeFileAtomically(text, "[Menu]\n\"Item\"\nL 0 xterm\n"));
    fs::permissions(config, fs::perms(0666));
    fs::permissions(text, fs::perms(0666));
    // Comes after both files exist, as creating them needs a writable folder.
    fs::permissions(locked, fs::perms(0555));
    // The overwrite in place keeps the old bytes in the user's state folder meanwhile.
    const fs::path state = dir.path() / "state";
    fs::create_directory(state);
    user.own(state.string());
    // Set before the run so that the child process inherits it.
    setenv("XDG_STATE_HOME", state.c_str(), 1);

    const std::optional<int> mismatches = user.run([&] {
        return expectRun({"rewrite", config, config}, 0, "") +
               expectRun({"import", config, text}, 0, "") +
               expectRun({"export", config, text}, 0, "");
    });
    // Undone before the skip below can leave the test, so that later tests do not see this folder.
    unsetenv("XDG_STATE_HOME");
    // Entries of a folder without write permission cannot be deleted, which would hinder the
    // clean-up of the temporary folder.
    fs::permissions(locked, fs::perms(0755));
    // Each save through; no copy left.
    EXPECT_TRUE(fs::is_empty(state / "tarnwick"));
    if (!mismatches) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*mismatches, 0);
    Configuration c;
    ASSERT_EQ(loadConfigurationFile(config, c).status, ReadResult::Status::Ok);
    // The one list comes from the text file, whose "[Menu]" line names it.
    ASSERT_EQ(c.lists.size(), 1u);
    EXPECT_EQ(c.lists[0].listName(), "Menu");
    EXPECT_NE(readWholeFile(text).value_or("").find("[Menu]"), std::string::npos);
}

// No process holds the other end of the FIFO, so a plain blocking open would wait for ever. It is
// tried as the configuration to read, as the text to import and as the file to write.
TEST(TcftoolFilesTest, AFifoIsRefusedWithoutWaiting) {
    test::TempDir dir;
    ::alarm(20); // a read that waited for a writer would hang the run instead of failing
    const std::string fifo = dir.file("f.tcf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string config = dir.file("a.tcf");
    ASSERT_EQ(tool({"new", config}).exitCode, 0);
    const std::string cannotRead =
        "Cannot read configuration file: " + fifo + ": Not a regular file\n";

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"check", fifo},
                                               {"dump", fifo},
                                               {"rewrite", fifo, config},
                                               {"import", fifo, config},
                                               {"export", fifo, dir.file("out.txt")}}) {
        const ToolResult run = tool(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.err, cannotRead) << args[0];
    }
    // As the text file the FIFO gets the message for text files, without a reason at the end.
    const ToolResult text = tool({"import", config, fifo});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "Cannot access file: " + fifo + "\n");
    const ToolResult written = tool({"rewrite", config, fifo});
    EXPECT_EQ(written.exitCode, 1);
    EXPECT_EQ(written.err, "Cannot write configuration file: " + fifo + ": Not a regular file\n");
    // The refused write must not have put a regular file in its place.
    EXPECT_TRUE(fs::is_fifo(fifo));
    ::alarm(0);
}

} // namespace
} // namespace tarn
