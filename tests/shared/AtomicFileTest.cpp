#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>

#include "shared/AtomicFile.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

std::size_t entriesIn(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

// Makes the temporary file fail as in a folder that may not be written, for one scope.
class NoTemporaryFiles {
public:
    explicit NoTemporaryFiles(int error = EACCES) { setTemporaryFileFailure(error); }
    ~NoTemporaryFiles() { setTemporaryFileFailure(0); }
    NoTemporaryFiles(const NoTemporaryFiles&) = delete;
    NoTemporaryFiles& operator=(const NoTemporaryFiles&) = delete;
};

// A read that would wait for a writer ends the test run instead of hanging it.
class HangGuard {
public:
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

TEST(AtomicFile, ReadOnlyFileOfTheUserIsNotReplaced) {
    test::TempDir dir;
    const test::OrdinaryUser user;
    fs::permissions(dir.path(), fs::perms(0755));
    user.own(dir.path().string()); // the folder allows the rename; only the file's mode forbids
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    user.own(path);
    fs::permissions(path, fs::perms(0444));

    const std::optional<int> result = user.run([&] {
        if (writeFileAtomically(path, "new")) {
            std::cerr << "a read-only file was replaced\n";
            return 1;
        }
        return errno == EACCES ? 0 : 2;
    });
    if (!result) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*result, 0);
    EXPECT_EQ(readWholeFile(path), "old");
    EXPECT_EQ(statOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(entriesIn(dir.path()), 1u); // no temporary file left
}

TEST(AtomicFile, WithoutATemporaryFileAWritableFileIsWrittenInPlace) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "the old contents, longer than the new"));
    fs::permissions(path, fs::perms(0604));
    const ino_t inode = statOf(path).st_ino;
    // The old bytes wait in the state folder while the file is overwritten.
    setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);

    NoTemporaryFiles noTemporaries;
    ASSERT_TRUE(writeFileAtomically(path, "shorter"));
    EXPECT_EQ(readWholeFile(path), "shorter");
    ASSERT_TRUE(writeFileAtomically(path, std::string(100000, 'x')));
    EXPECT_EQ(readWholeFile(path), std::string(100000, 'x'));
    ASSERT_TRUE(writeFileAtomically(path, ""));
    EXPECT_EQ(readWholeFile(path), "");
    EXPECT_EQ(statOf(path).st_ino, inode);
    EXPECT_EQ(statOf(path).st_mode & 07777, 0604u);

    // Only the file itself is written in place: there is nothing to write into for a new one,
    // and a temporary file that fails for another reason than the folder's permission fails the
    // save.
    EXPECT_FALSE(writeFileAtomically(dir.file("new.tcf"), "data"));
    EXPECT_FALSE(fs::exists(dir.file("new.tcf")));
    setTemporaryFileFailure(ENOSPC);
    EXPECT_FALSE(writeFileAtomically(path, "not written"));
    EXPECT_EQ(readWholeFile(path), "");
    EXPECT_TRUE(fs::is_empty(dir.file("state/tarnwick"))); // each copy went with its save

    // Without a place for the copy nothing is overwritten.
    setTemporaryFileFailure(0);
    ASSERT_TRUE(writeFileAtomically(dir.file("state/tarnwick/tarnwick"), "a file, not a folder"));
    setTemporaryFileFailure(EACCES);
    setenv("XDG_STATE_HOME", dir.file("state/tarnwick").c_str(), 1);
    EXPECT_FALSE(writeFileAtomically(path, "not written either"));
    EXPECT_EQ(readWholeFile(path), "");
    unsetenv("XDG_STATE_HOME");
}

bool saveKeeping(const std::string& path, std::string_view data, OldFileKept& keep,
                 FileStamp* written = nullptr) {
    return writeFileAtomically(
        path, [data](const ByteSink& sink) { return sink(data); }, PathKind::Given, written, &keep);
}

// The backup of the replaced file is the old file itself where the save renames, a copy
// otherwise; in every case it holds the old bytes, and no later write of the file, in place or
// through another name, changes it.
TEST(AtomicFile, TheFileASaveReplacesIsKeptAndNoLaterWriteReachesTheBackup) {
    enum class Way { Renamed, SecondName, InPlace };
    for (const Way way : {Way::Renamed, Way::SecondName, Way::InPlace}) {
        SCOPED_TRACE(static_cast<int>(way));
        test::TempDir dir;
        setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
        const std::string path = dir.file("a.tcf");
        const std::string other = dir.file("other-name.tcf");
        ASSERT_TRUE(writeFileAtomically(path, "old"));
        const ino_t oldInode = statOf(path).st_ino;
        if (way == Way::SecondName) {
            fs::create_hard_link(path, other);
        }
        OldFileKept keep{dir.file("a.apply")};
        {
            std::optional<NoTemporaryFiles> noTemporaries;
            if (way == Way::InPlace) {
                noTemporaries.emplace();
            }
            ASSERT_TRUE(saveKeeping(path, "new", keep));
        }
        EXPECT_TRUE(keep.kept);
        EXPECT_EQ(keep.error, 0);
        EXPECT_EQ(readWholeFile(path), "new");
        EXPECT_EQ(readWholeFile(keep.path), "old");
        // Renamed, the old bytes were not written again.
        EXPECT_EQ(statOf(keep.path).st_ino == oldInode, way == Way::Renamed);
        EXPECT_EQ(statOf(keep.path).st_nlink, 1u);

        {
            NoTemporaryFiles noTemporaries;
            ASSERT_TRUE(writeFileAtomically(path, "later, in place"));
        }
        if (way == Way::SecondName) {
            std::ofstream(other, std::ios::binary | std::ios::trunc) << "through the other name";
        }
        EXPECT_EQ(readWholeFile(keep.path), "old");
        EXPECT_EQ(entriesIn(dir.path()), way == Way::SecondName ? 4u : 3u); // no temporary left
        unsetenv("XDG_STATE_HOME");
    }
}

TEST(AtomicFile, ABackupThatCannotBeMadeDoesNotStopTheSave) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    fs::create_directories(dir.file("a.apply/inside")); // a folder is never replaced
    OldFileKept keep{dir.file("a.apply")};
    ASSERT_TRUE(saveKeeping(path, "new", keep));
    EXPECT_FALSE(keep.kept);
    EXPECT_EQ(keep.error, EISDIR);
    EXPECT_EQ(readWholeFile(path), "new");
    EXPECT_TRUE(fs::is_directory(dir.file("a.apply/inside")));
}

// What a save says it wrote is what the file is afterwards, to the change time that the rename
// moves on: the next check for a change by another program is then a stat, not a read.
TEST(AtomicFile, WhatASaveSaysItWroteIsWhatTheFileIsAfterIt) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    for (const bool keeping : {false, true}) {
        SCOPED_TRACE(keeping);
        const std::string data = keeping ? "kept the old" : std::string(300000, 'n');
        FileStamp written;
        OldFileKept keep{dir.file("a.apply")};
        ASSERT_TRUE(keeping ? saveKeeping(path, data, keep, &written)
                            : writeFileAtomically(
                                  path, [&](const ByteSink& sink) { return sink(data); },
                                  PathKind::Given, &written));
        const std::optional<FileStamp> now = FileStamp::metadataOf(path);
        ASSERT_TRUE(now);
        EXPECT_TRUE(now->sameMetadata(written));
        EXPECT_TRUE(FileStamp::of(path)->sameContents(written));
    }
}

TEST(AtomicFile, AWritableFileInAFolderThatMayNotBeWrittenIsSaved) {
    test::TempDir dir;
    const test::OrdinaryUser user;
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const std::string path = (locked / "a.tcf").string();
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    fs::permissions(path, fs::perms(0666));
    fs::permissions(locked, fs::perms(0555));
    const fs::path state = dir.path() / "state";
    fs::create_directory(state);
    user.own(state.string());
    setenv("XDG_STATE_HOME", state.c_str(), 1);

    const std::optional<int> result = user.run([&] {
        if (!writeFileAtomically(path, "new contents")) {
            std::cerr << "the writable file was not written: " << std::strerror(errno) << '\n';
            return 1;
        }
        // A file that is not there cannot be made in such a folder.
        return writeFileAtomically((locked / "b.tcf").string(), "x") ? 2 : 0;
    });
    fs::permissions(locked, fs::perms(0755)); // so that the folder can be removed
    unsetenv("XDG_STATE_HOME");
    if (!result) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*result, 0);
    EXPECT_EQ(readWholeFile(path), "new contents");
    EXPECT_EQ(entriesIn(locked), 1u);
    // The copy of the old bytes went once the new ones were on the disk.
    EXPECT_TRUE(fs::is_empty(state / "tarnwick"));
}

TEST(AtomicFile, OwnerGroupAndModeOfTheOldFileArePassedOn) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    ASSERT_EQ(::chown(path.c_str(), test::OrdinaryUser::kNobody, test::OrdinaryUser::kNobody), 0);
    fs::permissions(path, fs::perms(0640));
    const ino_t inode = statOf(path).st_ino;

    ASSERT_TRUE(writeFileAtomically(path, "new"));
    const struct stat st = statOf(path);
    EXPECT_NE(st.st_ino, inode); // replaced, not written in place
    EXPECT_EQ(st.st_uid, test::OrdinaryUser::kNobody);
    EXPECT_EQ(st.st_gid, static_cast<gid_t>(test::OrdinaryUser::kNobody));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readWholeFile(path), "new");
}

TEST(AtomicFile, SymbolicLinksAreFollowedAlsoToAFileNotYetThere) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "real");
    // A relative link, to a file that does not exist yet, through a second link.
    fs::create_symlink("real/a.tcf", dir.path() / "inner");
    fs::create_symlink("inner", dir.path() / "outer");
    ASSERT_TRUE(writeFileAtomically(dir.file("outer"), "first"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "outer"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "inner"));
    EXPECT_EQ(readWholeFile(dir.file("real/a.tcf")), "first");
    ASSERT_TRUE(writeFileAtomically(dir.file("outer"), "second"));
    EXPECT_EQ(readWholeFile(dir.file("real/a.tcf")), "second");

    // A loop of links is refused and left as it is.
    fs::create_symlink("loop2", dir.path() / "loop1");
    fs::create_symlink("loop1", dir.path() / "loop2");
    EXPECT_FALSE(writeFileAtomically(dir.file("loop1"), "data"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "loop1"));
}

TEST(AtomicFile, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    test::TempDir dir;
    const HangGuard guard;
    const std::string fifo = dir.file("f.tcf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder");

    for (const std::string& path : {fifo, dir.file("folder")}) {
        EXPECT_FALSE(readWholeFile(path).has_value()) << path;
        EXPECT_FALSE(readFileImage(path).has_value()) << path;
        EXPECT_FALSE(writeFileAtomically(path, "data")) << path;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

TEST(AtomicFile, ReadsARegularFileWhole) {
    test::TempDir dir;
    const std::string path = dir.file("a");
    const std::string big(300000, 'q');
    ASSERT_TRUE(writeFileAtomically(path, big));
    EXPECT_EQ(readWholeFile(path), big);
    const std::optional<SharedBytes> image = readFileImage(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(std::string_view(image->data(), image->size()), big);
    ASSERT_TRUE(writeFileAtomically(path, ""));
    EXPECT_EQ(readWholeFile(path), "");
    EXPECT_FALSE(readWholeFile(dir.file("missing")).has_value());
}

// A large image is read in parts on several threads; every byte must land where it belongs.
TEST(AtomicFile, ReadsALargeFileInPartsWhole) {
    test::TempDir dir;
    const std::string path = dir.file("large");
    std::string big;
    big.reserve(9 << 20);
    for (std::uint32_t i = 0; big.size() < (9u << 20) + 123; ++i) {
        big += std::to_string(i * 2654435761u) + ' ';
    }
    ASSERT_TRUE(writeFileAtomically(path, big));
    const std::optional<SharedBytes> image = readFileImage(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(image->view() == big) << image->size() << " bytes read of " << big.size();
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A killed save leaves its temporary file; the next save of the same file removes it, and only
// such leftovers: nothing of a save still under way, of another file, or of another form.
TEST(AtomicFile, ASaveRemovesWhatEndedSavesOfTheSameFileLeftAndNothingElse) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    const std::string leftover = ".a.tcf.save-" + ended + ".Ab12Cd";
    const std::set<std::string> kept = {
        ".a.tcf.save-" + running + ".Ab12Cd", // its process still runs
        ".a.tcf.save-" + self + ".Ab12Cd",    // this process's own
        ".a.tcf.save-" + ended + ".Ab12C",    // not of the form
        ".a.tcf.save-" + ended + ".Ab12Cd.x",
        ".a.tcf.save-x" + ended + ".Ab12Cd",
        ".a.tcf.save-.Ab12Cd",
        ".a.tcf.Ab12Cd",
        ".b.tcf.save-" + ended + ".Ab12Cd", // of another file
        "a.tcf.save-" + ended + ".Ab12Cd",
    };
    for (const std::string& name : kept) {
        std::ofstream(dir.file(name)) << "keep";
    }
    std::ofstream(dir.file(leftover)) << "partial";
    const std::string link = ".a.tcf.save-" + ended + ".Link00";
    const std::string folder = ".a.tcf.save-" + ended + ".Fold00";
    fs::create_symlink(path, dir.file(link));
    fs::create_directory(dir.file(folder));

    ASSERT_TRUE(writeFileAtomically(path, "new"));
    std::set<std::string> expected = kept;
    expected.insert({"a.tcf", link, folder});
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(readWholeFile(path), "new");
}

TEST(AtomicFile, LeftoversGoBeforeEverySaveWhenOldOrEndedAndHeldByNoProcess) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getppid());
    const auto make = [&](const std::string& name, bool old) {
        std::ofstream(dir.file(name)) << "partial";
        if (old) {
            const timespec twoMinutesAgo{::time(nullptr) - 120, 0};
            const timespec times[2] = {twoMinutesAgo, twoMinutesAgo};
            EXPECT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
        }
    };
    // A process of that number runs, but the file is old and nobody has it open: the number
    // was taken again by another program.
    const std::string reused = ".a.tcf.save-" + running + ".Old000";
    const std::string young = ".a.tcf.save-" + running + ".Young0"; // perhaps a save under way
    const std::string held = ".a.tcf.save-" + ended + ".Held00";    // still open somewhere
    const std::string endedOne = ".a.tcf.save-" + ended + ".Ended0";
    make(reused, true);
    make(young, false);
    make(held, true);
    make(endedOne, false);
    const int open = ::open(dir.file(held).c_str(), O_RDONLY);
    ASSERT_GE(open, 0);

    // A save that fails still clears them away first; so does the start of the editor.
    EXPECT_FALSE(writeFileAtomically(path, [](const ByteSink&) { return false; }));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"a.tcf", young, held}));
    ::close(open);
    removeLeftoverSaves(path);
    EXPECT_FALSE(fs::exists(dir.file(held)));
    EXPECT_TRUE(fs::exists(dir.file(young)));
}

// Another user's link planted where the editor makes up a name (the Apply backup beside a
// configuration in a sticky, world-writable folder) and on the way to a file the user named.
TEST(AtomicFile, NoLinkOfAnotherUserIsFollowedAndNoMadeUpNameIsWrittenThroughALink) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making another user's link needs root";
    }
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms(01777));
    const std::string victim = dir.file("yours.txt");
    ASSERT_TRUE(writeFileAtomically(victim, "precious"));
    const std::string planted = dir.file("cfg.apply");
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), test::OrdinaryUser::kNobody, test::OrdinaryUser::kNobody),
              0);

    for (const PathKind kind : {PathKind::MadeUp, PathKind::Given}) {
        SCOPED_TRACE(kind == PathKind::MadeUp ? "made up" : "given");
        EXPECT_EQ(foreignLink(planted, kind), planted);
        errno = 0;
        EXPECT_FALSE(writeFileAtomically(planted, "configuration", kind));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(fileFailureReason(planted, errno, kind),
                  "The symbolic link " + planted + " belongs to another user and is not followed.");
    }
    EXPECT_FALSE(readFileImage(planted));
    EXPECT_FALSE(readWholeFile(planted, PathKind::MadeUp));
    EXPECT_EQ(readWholeFile(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(planted));

    // The user's own link where a name is made up is replaced, not followed; where the user
    // named the file, it is followed as before.
    const std::string own = dir.file("own.apply");
    fs::create_symlink(victim, own);
    EXPECT_FALSE(foreignLink(own, PathKind::MadeUp));
    ASSERT_TRUE(writeFileAtomically(own, "backup", PathKind::MadeUp));
    EXPECT_FALSE(fs::is_symlink(own));
    EXPECT_EQ(readWholeFile(own), "backup");
    EXPECT_EQ(readWholeFile(victim), "precious");
    const std::string given = dir.file("given.tcf");
    fs::create_symlink(victim, given);
    ASSERT_TRUE(writeFileAtomically(given, "followed"));
    EXPECT_TRUE(fs::is_symlink(given));
    EXPECT_EQ(readWholeFile(victim), "followed");
}

TEST(AtomicFile, AFailingProducerLeavesTheOldFileAndNoTemporary) {
    test::TempDir dir;
    const std::string path = dir.file("a");
    ASSERT_TRUE(writeFileAtomically(path, "old contents"));
    errno = 0;
    EXPECT_FALSE(writeFileAtomically(
        path, [](const ByteSink& sink) { return sink("part of the new") && false; }));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(readWholeFile(path), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, CopiesAFileThroughItsBufferWhole) {
    test::TempDir dir;
    std::string big;
    for (int i = 0; big.size() < 1000000; ++i) {
        big += std::to_string(i) + ',';
    }
    ASSERT_TRUE(writeFileAtomically(dir.file("from"), big));
    ASSERT_TRUE(writeFileAtomically(dir.file("to"), "old"));
    EXPECT_TRUE(copyFileAtomically(dir.file("from"), dir.file("to")));
    EXPECT_EQ(readWholeFile(dir.file("to")), big);

    EXPECT_FALSE(copyFileAtomically(dir.file("missing"), dir.file("to")));
    EXPECT_EQ(readWholeFile(dir.file("to")), big);
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

} // namespace
} // namespace tarn
