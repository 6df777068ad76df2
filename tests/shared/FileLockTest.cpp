#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "shared/AtomicFile.h"
#include "shared/FileLock.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

using namespace std::chrono_literals;

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
}

// Another process holds the lock, replaces the file by a rename, and lets go: the one waiting
// then holds the lock of the file that is there now, not of the one replaced.
TEST(FileLock, AWaiterEndsWithTheLockOfTheFileThatReplacedTheLockedOne) {
    test::TempDir dir;
    const std::string path = dir.file("a.tcf");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        FileLock lock = FileLock::acquire(path, 1s);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "g", 1);
        std::this_thread::sleep_for(300ms);
        const bool replaced = writeFileAtomically(path, "new");
        ::_exit(lock.status() == FileLock::Status::Locked && replaced ? 0 : 1);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    // Held: a short wait gives up.
    EXPECT_TRUE(FileLock::acquire(path, 50ms).timedOut());
    FileLock lock = FileLock::acquire(path, 5s);
    EXPECT_EQ(lock.status(), FileLock::Status::Locked);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readWholeFile(path), "new");
    // The lock is on the new file: another taker now waits.
    const ino_t locked = inodeOf(path);
    EXPECT_TRUE(FileLock::acquire(path, 50ms).timedOut());
    lock.release();
    EXPECT_EQ(FileLock::acquire(path, 50ms).status(), FileLock::Status::Locked);
    EXPECT_EQ(inodeOf(path), locked);
    ::close(ready[0]);
    ::close(ready[1]);
}

// The lock on a file a save replaced is given up at the release itself, small or large (the
// descriptor of a large one is closed aside, which must not keep the lock held meanwhile).
TEST(FileLock, TheLockOfAReplacedFileIsGivenUpAtTheRelease) {
    for (const std::size_t size : {std::size_t{3}, std::size_t{5} << 20}) {
        test::TempDir dir;
        const std::string path = dir.file("a.tcf");
        ASSERT_TRUE(writeFileAtomically(path, std::string(size, 'o')));
        FileLock lock = FileLock::acquire(path, 1s);
        ASSERT_EQ(lock.status(), FileLock::Status::Locked);
        const int old = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(old, 0);
        ASSERT_TRUE(writeFileAtomically(path, std::string(size, 'n')));
        EXPECT_NE(::flock(old, LOCK_EX | LOCK_NB), 0) << size;
        lock.release();
        EXPECT_EQ(::flock(old, LOCK_EX | LOCK_NB), 0) << size;
        ::close(old);
        EXPECT_EQ(FileLock::acquire(path, 50ms).status(), FileLock::Status::Locked) << size;
    }
}

TEST(FileLock, AFileThatIsNotThereNeedsNoLock) {
    test::TempDir dir;
    EXPECT_EQ(FileLock::acquire(dir.file("none.tcf"), 50ms).status(), FileLock::Status::NoFile);
}

} // namespace
} // namespace tarn
