#include "shared/FileLock.h"

#include <system_error>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarn {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        status_ = other.status_;
        other.fd_ = -1;
    }
    return *this;
}

#ifndef _WIN32
namespace {

// The last close of a file that a save replaced frees its cached pages, about 10 ms for a file of
// 50 MB; for a large one that close is left to a thread of its own once the lock is given up, so
// that the save the user waits for ends first.
constexpr off_t kCloseAsideSize = 4 * 1024 * 1024;

bool closeAside(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink != 0 || st.st_size < kCloseAsideSize ||
        ::flock(fd, LOCK_UN) != 0) {
        return false;
    }
    try {
        std::thread([fd] { ::close(fd); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace
#endif

void FileLock::release() {
#ifndef _WIN32
    if (fd_ >= 0 && !closeAside(fd_)) {
        // Closing the last descriptor of the open file gives the lock up.
        ::close(fd_);
    }
#endif
    fd_ = -1;
    status_ = Status::NoFile;
}

FileLock FileLock::acquire(const std::string& path, std::chrono::milliseconds wait) {
    FileLock lock;
#ifndef _WIN32
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            return lock;
        }
        struct stat locked {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(fd);
            return lock;
        }
        bool held = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                held = true;
                break;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                break; // a file system without locks: nothing to wait for
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                lock.status_ = Status::TimedOut;
                return lock;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!held) {
            ::close(fd);
            return lock;
        }
        // The holder may have replaced the file meanwhile: the lock must be on the one there now.
        struct stat now {};
        if (::stat(path.c_str(), &now) == 0 && now.st_dev == locked.st_dev &&
            now.st_ino == locked.st_ino) {
            lock.fd_ = fd;
            lock.status_ = Status::Locked;
            return lock;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.status_ = Status::TimedOut;
            return lock;
        }
    }
#else
    (void)path;
    (void)wait;
    return lock;
#endif
}

} // namespace tarn
