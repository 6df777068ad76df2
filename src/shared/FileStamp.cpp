/*
 * Records the state of a file from the POSIX stat calls, with or without a hash of its bytes.
 * metadataOf is the cheap look by path, of also reads the whole file, and ofDescriptor joins the
 * metadata of an open file with a hash its caller supplies. An absent file yields a stamp, while
 * an empty result means that the file could not be examined.
 */
#include "shared/FileStamp.h"

#include <cerrno>
#include <memory>

#include "shared/ContentHash.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarn {

#ifndef _WIN32

namespace {

FileStamp fromStat(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    s.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    s.changedSeconds = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    s.changedNanoseconds = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
    return s;
}

} // namespace

std::optional<FileStamp> FileStamp::ofDescriptor(int fd, std::uint64_t hash) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return std::nullopt;
    }
    FileStamp s = fromStat(st);
    s.hash = hash;
    return s;
}

// The hash stays 0 here, so the result suits sameMetadata but not sameContents.
std::optional<FileStamp> FileStamp::metadataOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileStamp{};
        }
        return std::nullopt;
    }
    return fromStat(st);
}

std::optional<FileStamp> FileStamp::of(const std::string& path) {
    // Non-blocking, since opening a FIFO that has no writer would otherwise wait. Metadata and
    // bytes both come from this descriptor, so they belong to one file even if the path is
    // replaced meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileStamp{};
        }
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    FileStamp stamp = fromStat(st);
    constexpr std::size_t kBuffer = 256 * 1024;
    auto buffer = std::make_unique<char[]>(kBuffer);
    ContentHash hash;
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kBuffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // close may overwrite errno, which tells the caller why there is no stamp.
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        hash.add(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
        total += static_cast<std::uint64_t>(n);
    }
    ::close(fd);
    // The count of bytes read replaces the size from fstat, so that size and hash describe the
    // same bytes if the file grew meanwhile.
    stamp.size = total;
    stamp.hash = hash.value();
    return stamp;
}

#else

// On Windows there is no stamp at all, and errno is left as it was.
std::optional<FileStamp> FileStamp::metadataOf(const std::string&) {
    return std::nullopt;
}

std::optional<FileStamp> FileStamp::ofDescriptor(int, std::uint64_t) {
    return std::nullopt;
}

std::optional<FileStamp> FileStamp::of(const std::string&) {
    return std::nullopt;
}

#endif

} // namespace tarn
