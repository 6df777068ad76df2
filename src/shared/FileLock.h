#pragma once

#include <chrono>
#include <string>

namespace tarn {

// An advisory lock (flock) on a file, held from the read to the replacement of a file that is
// rewritten in place of itself: `tcftool import` and `rewrite`, and the editor while it saves.
// Saves replace the file by a rename, so the lock is taken again when the file at the path is
// no longer the one locked: whoever waited then holds the lock on the file that is there now.
// Other programs are not bound by it; it only keeps these from interleaving.
class FileLock {
public:
    enum class Status {
        Locked,
        NoFile,   // nothing to lock: the file does not exist (yet) or cannot be opened
        TimedOut, // another process held it for the whole wait
    };

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept : fd_(other.fd_), status_(other.status_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits at most `wait` for the exclusive lock on the file at `path` (links followed).
    static FileLock acquire(const std::string& path, std::chrono::milliseconds wait);

    Status status() const { return status_; }
    bool timedOut() const { return status_ == Status::TimedOut; }
    void release();

private:
    int fd_ = -1;
    Status status_ = Status::NoFile;
};

} // namespace tarn
