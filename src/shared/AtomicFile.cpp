#include "shared/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "shared/BulkMemory.h"
#include "shared/ContentHash.h"
#include "shared/Parallel.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#else
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace tarn {

namespace fs = std::filesystem;

namespace {

std::atomic<int> temporaryFileFailure{0};

// Whether the running user may follow a link of this owner: their own, or root's.
bool trustedLinkOwner(unsigned owner) {
#ifndef _WIN32
    return owner == ::geteuid() || owner == 0;
#else
    (void)owner;
    return true;
#endif
}

unsigned linkOwner(const fs::path& link) {
#ifndef _WIN32
    struct stat st {};
    if (::lstat(link.c_str(), &st) == 0) {
        return st.st_uid;
    }
#else
    (void)link;
#endif
    return 0;
}

struct Resolved {
    std::optional<fs::path> target;  // nullopt: a loop, or a link that is not followed
    std::optional<fs::path> foreign; // the link of another user that stopped the walk
};

// Symbolic links are followed by hand, so that one to a file that does not exist yet leads to
// where that file is to be made; only links of the user or root. A made-up name follows none.
Resolved resolveTarget(const std::string& path, PathKind kind) {
    fs::path target(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) {
            return {target, std::nullopt};
        }
        if (!trustedLinkOwner(linkOwner(target))) {
            return {std::nullopt, target};
        }
        if (kind == PathKind::MadeUp) {
            return {target, std::nullopt}; // the user's own link is replaced, not followed
        }
        fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            return {target, std::nullopt};
        }
        if (next.is_relative()) {
            next = target.parent_path() / next;
        }
        target = std::move(next);
    }
    return {};
}

} // namespace

void setTemporaryFileFailure(int errorNumber) {
    temporaryFileFailure = errorNumber;
}

std::optional<std::string> foreignLink(const std::string& path, PathKind kind) {
    const Resolved r = resolveTarget(path, kind);
    if (r.foreign) {
        return r.foreign->string();
    }
    return std::nullopt;
}

#ifndef _WIN32

namespace {

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Closes the descriptor, keeping the errno of the failure that made us give up.
bool closeAfterFailure(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
}

// Opens a file that the user named, for reading. The open does not wait (a FIFO without a
// writer, a device), and only a regular file is kept; the descriptor then blocks as usual.
int openRegularFile(const std::string& path, struct stat& st, PathKind kind = PathKind::Given) {
    if (kind == PathKind::Given && foreignLink(path, kind)) {
        errno = EACCES;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                                            (kind == PathKind::MadeUp ? O_NOFOLLOW : 0));
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        closeAfterFailure(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        closeAfterFailure(fd);
        return -1;
    }
    return fd;
}

// Reads up to `size` bytes at `offset` into `buffer`; the count read, or -1 on an error.
ssize_t preadUpTo(int fd, char* buffer, std::size_t size, std::size_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, buffer + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// Parts are whole huge pages long (see BulkMemory).
constexpr std::size_t kPartAlignment = std::size_t{2} << 20;

// Reads up to `size` bytes into `buffer`; the count read, or -1 on an error.
ssize_t readUpTo(int fd, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

constexpr std::size_t kCopyBufferSize = 256 * 1024;

// The start of the names of the temporary files that saves of the file NAME make.
std::string temporaryPrefix(const std::string& name) {
    return "." + name + ".save-";
}

struct Leftover {
    std::string name;
    dev_t device;
    ino_t inode;
};

// Drops the leftovers that a process this user can see has open: one walk of /proc/PID/fd for
// all of them, and only when there are any.
void dropHeldOpen(std::vector<Leftover>& leftovers) {
    DIR* proc = leftovers.empty() ? nullptr : ::opendir("/proc");
    if (proc == nullptr) {
        return;
    }
    while (const dirent* p = ::readdir(proc)) {
        if (p->d_name[0] < '0' || p->d_name[0] > '9') {
            continue;
        }
        const std::string fdFolder = std::string("/proc/") + p->d_name + "/fd";
        DIR* fds = ::opendir(fdFolder.c_str());
        if (fds == nullptr) {
            continue; // another user's process, or one that just ended
        }
        while (const dirent* f = ::readdir(fds)) {
            struct stat st {};
            if (f->d_name[0] == '.' || ::fstatat(::dirfd(fds), f->d_name, &st, 0) != 0) {
                continue;
            }
            std::erase_if(leftovers, [&](const Leftover& l) {
                return l.device == st.st_dev && l.inode == st.st_ino;
            });
        }
        ::closedir(fds);
    }
    ::closedir(proc);
}

constexpr time_t kLeftoverAge = 60;

// Removes temporary files that saves of the file NAME in `folder` left behind when their process
// was killed: only names of exactly the form ".NAME.save-PID.XXXXXX", regular files of this user
// (not links), that no process holds open, and either older than a minute or made by a process
// PID that no longer runs. A save still under way is never touched, nor one of this process.
void removeLeftoverTemporaries(const fs::path& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::string prefix = temporaryPrefix(name);
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    std::vector<Leftover> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName.substr(0, prefix.size()) != prefix) {
            continue;
        }
        const std::string_view rest = entryName.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string_view::npos || dot > 9 || rest.size() - dot - 1 != 6) {
            continue;
        }
        const std::string_view digits = rest.substr(0, dot);
        const std::string_view random = rest.substr(dot + 1);
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        const auto isRandom = [&](char c) {
            return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        };
        if (!std::all_of(digits.begin(), digits.end(), isDigit) ||
            !std::all_of(random.begin(), random.end(), isRandom)) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
        if (pid <= 0 || pid == ::getpid()) {
            continue;
        }
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        const bool ended = ::kill(pid, 0) != 0 && errno == ESRCH;
        const bool old = now - st.st_mtim.tv_sec > kLeftoverAge;
        if (ended || old) {
            leftovers.push_back({entry->d_name, st.st_dev, st.st_ino});
        }
    }
    dropHeldOpen(leftovers);
    for (const Leftover& l : leftovers) {
        ::unlinkat(dirFd, l.name.c_str(), 0);
    }
    ::closedir(dir);
}

int makeTemporary(std::string& pattern, PathKind kind) {
    if (const int error = temporaryFileFailure.load(); error != 0 && kind == PathKind::Given) {
        errno = error;
        return -1;
    }
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

constexpr const char* kExpectedSuffix = ".expected";

std::string expectedText(std::uint64_t size, std::uint64_t hash) {
    return std::to_string(size) + " " + std::to_string(hash) + "\n";
}

// The folder of the copies kept during an overwrite in place, made (mode 0700) when missing.
std::string stateFolder() {
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    return base + "/tarnwick";
}

bool makeFolders(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        return true;
    }
    if (!folder.has_parent_path() || folder.parent_path() == folder ||
        !makeFolders(folder.parent_path())) {
        return false;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// For a folder the user may not write: the file itself is overwritten, after its old bytes were
// copied to the state folder and flushed there, so a save cut short can be undone.
bool writeInPlace(const fs::path& target, std::string_view data, FileStamp* written) {
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return closeAfterFailure(fd);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    const auto oldSize = static_cast<std::uintmax_t>(st.st_size);
    std::string old(static_cast<std::size_t>(oldSize), '\0');
    const ssize_t got = preadUpTo(fd, old.data(), old.size(), 0);
    if (got < 0) {
        return closeAfterFailure(fd);
    }
    old.resize(static_cast<std::size_t>(got));
    const std::string copy = beforeSaveCopyPath(target.string());
    if (copy.empty()) {
        ::close(fd);
        errno = ENOENT;
        return false;
    }
    // A copy that is already there is of a save cut short, and the file may be damaged since:
    // the copy is the better one, and it goes only once this save is through.
    struct stat present {};
    if (::lstat(copy.c_str(), &present) != 0 &&
        (!makeFolders(fs::path(copy).parent_path()) ||
         !writeFileAtomically(copy, old, PathKind::MadeUp))) {
        return closeAfterFailure(fd);
    }
    // What the file will hold once through, so that the next start tells a save that ended
    // right before it removed the copy from one cut short.
    const std::string expected = copy + kExpectedSuffix;
    if (!writeFileAtomically(expected, expectedText(data.size(), ContentHash::of(data)),
                             PathKind::MadeUp)) {
        return closeAfterFailure(fd);
    }
    // Reserve the space first, so that a full disk is found before the old contents change.
    if (data.size() > oldSize) {
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(data.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            // Whatever the reservation added is taken off again; the old bytes are untouched.
            [[maybe_unused]] const int cut = ::ftruncate(fd, st.st_size);
            ::close(fd);
            ::unlink(copy.c_str());
            errno = error;
            return false;
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, data) ||
        ::ftruncate(fd, static_cast<off_t>(data.size())) != 0 || ::fsync(fd) != 0) {
        // The copy stays: the file may be damaged now, and the next start offers it back.
        return closeAfterFailure(fd);
    }
    if (written != nullptr) {
        *written = FileStamp::ofDescriptor(fd, ContentHash::of(data)).value_or(FileStamp{});
    }
    if (::close(fd) != 0) {
        return false;
    }
    ::unlink(copy.c_str());
    ::unlink(expected.c_str());
    return true;
}

// The backup made the slow way: a copy of the old file, before anything of the save is done.
void keepByCopy(const fs::path& target, OldFileKept& keep) {
    keep.kept = copyFileAtomically(target.string(), keep.path, PathKind::Given, PathKind::MadeUp);
    keep.error = keep.kept ? 0 : errno;
}

// Whether the old file can itself become the backup: a regular file of this user with no other
// name (another name could write it in place later), and a backup name on the same file system
// that holds nothing a rename must not replace (a folder, another user's link).
bool canKeepByRename(const struct stat& old, const std::string& backup) {
    if (!S_ISREG(old.st_mode) || old.st_nlink != 1 || old.st_uid != ::geteuid() ||
        foreignLink(backup, PathKind::MadeUp)) {
        return false;
    }
    struct stat there {};
    if (::lstat(backup.c_str(), &there) == 0 && !S_ISREG(there.st_mode) &&
        !S_ISLNK(there.st_mode)) {
        return false;
    }
    fs::path folder = fs::path(backup).parent_path();
    struct stat folderStat {};
    return ::stat(folder.empty() ? "." : folder.c_str(), &folderStat) == 0 &&
           folderStat.st_dev == old.st_dev;
}

// Asks the kernel to start writing a file out to the disk stretch by stretch while the rest of
// it is still being written, so that the fsync at the end waits for the last stretch, not for
// the whole file. Only a start: the fsync still decides whether the file is on the disk.
class WritebackAhead {
public:
    explicit WritebackAhead(int fd) : fd_(fd) {}
    void wrote(std::size_t bytes) {
        written_ += static_cast<off_t>(bytes);
        if (written_ - started_ >= kStretch) {
            [[maybe_unused]] const int ignored =
                ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
    }

private:
    static constexpr off_t kStretch = 2 * 1024 * 1024;
    int fd_;
    off_t written_ = 0;
    off_t started_ = 0;
};

void syncFolder(const fs::path& folder) {
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

bool writeFileAtomically(const std::string& path, const HashingProducer& produce, PathKind kind,
                         FileStamp* written, OldFileKept* keep) {
    const Resolved resolved = resolveTarget(path, kind);
    if (!resolved.target) {
        errno = resolved.foreign ? EACCES : ELOOP;
        return false;
    }
    const fs::path& target = *resolved.target;
    struct stat old {};
    // A made-up name is never written through a link: the user's own link there is replaced.
    const bool exists = (kind == PathKind::MadeUp ? ::lstat(target.c_str(), &old)
                                                  : ::stat(target.c_str(), &old)) == 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    const bool link = exists && S_ISLNK(old.st_mode);
    if (exists && !link) {
        // Renaming over a FIFO, a device or a folder would replace it, not write to it.
        if (!S_ISREG(old.st_mode)) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
            return false;
        }
        // The rename needs only the folder's permission; the file's own must hold as well.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return false;
        }
    }

    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string name = target.filename().string();
    const bool keepByRename =
        keep != nullptr && exists && !link && canKeepByRename(old, keep->path);
    if (keep != nullptr && !keepByRename) {
        keepByCopy(target, *keep);
    }
    removeLeftoverTemporaries(folder, name);
    std::string pattern =
        (folder / (temporaryPrefix(name) + std::to_string(::getpid()) + ".XXXXXX")).string();
    const int fd = makeTemporary(pattern, kind);
    if (fd < 0) {
        if (exists && !link && kind == PathKind::Given && (errno == EACCES || errno == EPERM)) {
            // The size must be known before anything is overwritten.
            std::string data;
            if (!produce(
                    [&data](std::string_view piece) {
                        data.append(piece);
                        return true;
                    },
                    nullptr)) {
                errno = EIO;
                return false;
            }
            if (keepByRename) {
                keepByCopy(target, *keep); // nothing is renamed here
            }
            return writeInPlace(target, data, written);
        }
        return false;
    }
    const std::string temp = pattern;
    auto fail = [&]() {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = error;
        return false;
    };

    // The new file takes the place of the old one: its owner and group where the process may
    // give them (root may; a user may give a group of their own), then its mode, which a change
    // of owner would have cleared of set-id bits.
    mode_t mode;
    if (exists && !link) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                [[maybe_unused]] const int group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            }
        }
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        return fail();
    }

    bool wrote = true;
    ContentHash hash;
    WritebackAhead writeback(fd);
    const bool produced = produce(
        [&](std::string_view piece) {
            wrote = writeAll(fd, piece);
            if (wrote) {
                writeback.wrote(piece.size());
            }
            return wrote;
        },
        written != nullptr ? &hash : nullptr);
    if (!produced || !wrote) {
        if (wrote) {
            errno = EIO; // the producer failed, not the write
        }
        return fail();
    }
    if (::fsync(fd) != 0) {
        return fail();
    }
    // The same inode once renamed: what the file is after this save.
    // Kept open past the rename, which changes the inode's change time: what the file is after
    // this save is looked at then, so the next check for outside changes is a stat again.
    const std::optional<FileStamp> beforeRename = FileStamp::ofDescriptor(fd, hash.value());
    const int madeFd = beforeRename ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (madeFd < 0) {
        return fail();
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::close(madeFd);
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    if (keepByRename) {
        // The old file takes the backup's name as a second name before the new one takes its
        // place: at no moment does the new file stand without the backup (a kill between the
        // two steps leaves the old file with or without its backup, never the new one alone).
        if ((::unlink(keep->path.c_str()) == 0 || errno == ENOENT) &&
            ::link(target.c_str(), keep->path.c_str()) == 0) {
            keep->kept = true;
            fs::path backupFolder = fs::path(keep->path).parent_path();
            if (backupFolder.empty()) {
                backupFolder = ".";
            }
            std::error_code ec;
            if (!fs::equivalent(backupFolder, folder, ec)) {
                syncFolder(backupFolder);
            }
        } else {
            keepByCopy(target, *keep); // a file system without second names
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::close(madeFd);
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    // Make the rename itself durable.
    syncFolder(folder);
    const std::optional<FileStamp> made = FileStamp::ofDescriptor(madeFd, hash.value());
    ::close(madeFd);
    if (written != nullptr) {
        *written = made ? *made : *beforeRename;
    }
    return true;
}

bool copyFileAtomically(const std::string& from, const std::string& to, PathKind fromKind,
                        PathKind toKind, FileStamp* written) {
    struct stat st {};
    const int in = openRegularFile(from, st, fromKind);
    if (in < 0) {
        return false;
    }
    const bool copied = writeFileAtomically(
        to,
        [in](const ByteSink& sink) {
            auto buffer = std::make_unique<char[]>(kCopyBufferSize);
            for (;;) {
                const ssize_t n = readUpTo(in, buffer.get(), kCopyBufferSize);
                if (n < 0) {
                    return false;
                }
                if (n == 0) {
                    return true;
                }
                if (!sink(std::string_view(buffer.get(), static_cast<std::size_t>(n)))) {
                    return false;
                }
            }
        },
        toKind, written);
    const int error = errno;
    ::close(in);
    errno = error;
    return copied;
}

#else

namespace {

// Each save of this process gets a temporary name of its own, so two never meet.
std::atomic<unsigned> temporarySerial{0};

} // namespace

// The same steps with the system's own calls: the names are in the ANSI code page, as the
// configuration's texts are. The new file is written as it is made, flushed to the disk and
// moved over the old one (the move replaces it whole, or leaves it).
bool writeFileAtomically(const std::string& path, const HashingProducer& produce, PathKind kind,
                         FileStamp* written, OldFileKept* keep) {
    (void)written;
    const Resolved resolved = resolveTarget(path, kind);
    if (keep != nullptr && resolved.target) {
        keep->kept = copyFileAtomically(resolved.target->string(), keep->path, PathKind::Given,
                                        PathKind::MadeUp);
        keep->error = keep->kept ? 0 : errno;
    }
    if (!resolved.target) {
        errno = ELOOP;
        return false;
    }
    if (const int error = temporaryFileFailure.load(); error != 0) {
        errno = error;
        return false;
    }
    const std::string target = resolved.target->string();
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
            errno = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : EINVAL;
            return false;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            errno = EACCES; // a read-only file is never replaced
            return false;
        }
    }
    const std::size_t cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? target : target.substr(cut + 1);
    const std::string temp = folder + "." + name + ".save-" +
                             std::to_string(::GetCurrentProcessId()) + "." +
                             std::to_string(temporarySerial.fetch_add(1));
    HANDLE file = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = EACCES;
        return false;
    }
    bool allWritten = true;
    const bool produced = produce(
        [&](std::string_view piece) {
            while (allWritten && !piece.empty()) {
                DWORD n = 0;
                const DWORD size =
                    static_cast<DWORD>(std::min<std::size_t>(piece.size(), 1u << 30));
                allWritten = ::WriteFile(file, piece.data(), size, &n, nullptr) != 0 && n > 0;
                piece.remove_prefix(n);
            }
            return allWritten;
        },
        nullptr);
    const bool flushed = produced && allWritten && ::FlushFileBuffers(file) != 0;
    ::CloseHandle(file);
    if (!flushed || ::MoveFileExA(temp.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        ::DeleteFileA(temp.c_str());
        errno = produced && allWritten ? EACCES : EIO;
        return false;
    }
    return true;
}

bool copyFileAtomically(const std::string& from, const std::string& to, PathKind fromKind,
                        PathKind toKind, FileStamp* written) {
    (void)written;
    const std::optional<std::string> data = readWholeFile(from, fromKind);
    return data && writeFileAtomically(to, *data, toKind);
}

#endif

bool writeFileAtomically(const std::string& path, const ContentProducer& produce, PathKind kind,
                         FileStamp* written, OldFileKept* keep) {
    const HashingProducer hashing = [&produce](const ByteSink& sink, ContentHash* hash) {
        if (hash == nullptr) {
            return produce(sink);
        }
        return produce([&](std::string_view piece) {
            hash->add(piece);
            return sink(piece);
        });
    };
    return writeFileAtomically(path, hashing, kind, written, keep);
}

#ifndef _WIN32

std::optional<std::string> readWholeFile(const std::string& path, PathKind kind) {
    struct stat st {};
    const int fd = openRegularFile(path, st, kind);
    if (fd < 0) {
        return std::nullopt;
    }
    // Read to the end, also when the file grew since its size was taken.
    std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = readUpTo(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            closeAfterFailure(fd);
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
        if (got < data.size()) {
            break;
        }
        data.resize(data.size() * 2);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

std::optional<SharedBytes> readFileImage(const std::string& path,
                                         const std::function<std::size_t(std::uint64_t)>& bytesFor,
                                         std::uint64_t& fileSize, FileStamp* read,
                                         std::size_t maxThreads) {
    struct stat st {};
    const int fd = openRegularFile(path, st);
    if (fd < 0) {
        return std::nullopt;
    }
    fileSize = static_cast<std::uint64_t>(st.st_size);
    const std::size_t expected = std::min<std::uint64_t>(fileSize, bytesFor(fileSize));
    SharedBytes image(expected);
    // A large image is read in parts on several threads, each first faulting its part of the
    // fresh memory in: the clearing of new pages and the copy are shared out.
    const bool bulk = expected >= BulkMemory::kThreshold;
    const std::size_t parts =
        bulk ? std::clamp<std::size_t>(threadsForBytes(expected), 1, maxThreads) : 1;
    const std::size_t partSize =
        (expected / parts + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
    std::vector<ssize_t> got(parts, 0);
    std::vector<int> errors(parts, 0);
    const std::optional<FileStamp> stamp =
        read != nullptr ? FileStamp::ofDescriptor(fd, 0) : std::nullopt;
    runOnThreads(parts, [&](std::size_t i) {
        const std::size_t from = std::min(expected, i * partSize);
        const std::size_t size = std::min(expected - from, partSize);
        if (bulk) {
            BulkMemory::populate(image.data() + from, size);
        }
        got[i] = preadUpTo(fd, image.data() + from, size, from);
        errors[i] = errno;
    });
    ::close(fd);
    // A file that changes meanwhile is read as far as it could be in one go, up to the size it
    // had; the parser judges the rest.
    std::size_t size = 0;
    for (std::size_t i = 0; i < parts; ++i) {
        if (got[i] < 0) {
            errno = errors[i];
            return std::nullopt;
        }
        const std::size_t from = std::min(expected, i * partSize);
        size = from + static_cast<std::size_t>(got[i]);
        if (size < std::min(expected, from + partSize)) {
            break;
        }
    }
    image.shrink(size);
    if (read != nullptr && stamp) {
        *read = *stamp;
        read->hash = 0; // the caller's: it fingerprints the image beside other work on it
        read->size = size;
    }
    return image;
}

#endif

std::optional<SharedBytes> readFileImage(const std::string& path, FileStamp* read) {
    std::uint64_t size = 0;
    return readFileImage(
        path, [](std::uint64_t all) { return static_cast<std::size_t>(all); }, size, read);
}

#ifdef _WIN32

std::optional<std::string> readWholeFile(const std::string& path, PathKind kind) {
    (void)kind;
    // A folder or a device opens as a stream too; only a regular file holds a configuration.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string data;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return data;
}

std::optional<SharedBytes> readFileImage(const std::string& path,
                                         const std::function<std::size_t(std::uint64_t)>& bytesFor,
                                         std::uint64_t& fileSize, FileStamp* read,
                                         std::size_t maxThreads) {
    (void)read;
    (void)maxThreads;
    std::optional<std::string> data = readWholeFile(path);
    if (!data) {
        return std::nullopt;
    }
    fileSize = data->size();
    return SharedBytes::copyOf(std::string_view(*data).substr(0, bytesFor(fileSize)));
}

#endif

bool writeFileAtomically(const std::string& path, std::string_view data, PathKind kind) {
    return writeFileAtomically(
        path, [data](const ByteSink& sink) { return sink(data); }, kind);
}

std::string beforeSaveCopyPath(const std::string& path) {
#ifndef _WIN32
    const std::string folder = stateFolder();
#else
    const std::string folder;
#endif
    if (folder.empty()) {
        return {};
    }
    // Named after the file the links lead to, as the overwrite in place sees it.
    const Resolved resolved = resolveTarget(path, PathKind::Given);
    const fs::path target = resolved.target ? *resolved.target : fs::path(path);
    std::error_code ec;
    fs::path full = fs::absolute(target, ec).lexically_normal();
    if (ec) {
        full = target;
    }
    // The hash keeps files of the same name in different folders apart; the name tells the
    // user which file a copy belongs to.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(ContentHash::of(full.string())));
    std::string name = full.filename().string().substr(0, 100);
    return folder + "/before-save-" + hex + "-" + name;
}

std::optional<std::string> cutShortSaveCopy(const std::string& path) {
#ifndef _WIN32
    const std::string copy = beforeSaveCopyPath(path);
    if (copy.empty() || !fileExists(copy)) {
        return std::nullopt;
    }
    const std::string expected = copy + kExpectedSuffix;
    const std::optional<FileStamp> now = FileStamp::of(path);
    const std::optional<FileStamp> before = FileStamp::of(copy);
    const std::optional<std::string> after = readWholeFile(expected, PathKind::MadeUp);
    if (!now || !before) {
        return copy; // cannot tell: the user decides
    }
    const bool untouched = now->exists && now->sameContents(*before);
    const bool through = now->exists && after && *after == expectedText(now->size, now->hash);
    if (!untouched && !through) {
        return copy;
    }
    ::unlink(copy.c_str());
    ::unlink(expected.c_str());
#else
    (void)path;
#endif
    return std::nullopt;
}

void removeLeftoverSaves(const std::string& path) {
#ifndef _WIN32
    const Resolved resolved = resolveTarget(path, PathKind::Given);
    if (!resolved.target) {
        return;
    }
    fs::path folder = resolved.target->parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    removeLeftoverTemporaries(folder, resolved.target->filename().string());
#else
    (void)path;
#endif
}

std::string fileFailureReason(const std::string& path, int error, PathKind kind) {
    if (const std::optional<std::string> link = foreignLink(path, kind)) {
        return "The symbolic link " + *link + " belongs to another user and is not followed.";
    }
    // What the readers and writers refuse a FIFO or a device with.
    std::error_code ec;
    const fs::file_status st = fs::status(fs::path(path), ec);
    if (error == EINVAL && !ec && fs::exists(st) && !fs::is_regular_file(st) &&
        !fs::is_directory(st)) {
        return "Not a regular file";
    }
    return std::strerror(error);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

} // namespace tarn
