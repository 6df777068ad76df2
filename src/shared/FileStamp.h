#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarn {

// What a file was when it was read or written: which file (device and inode), its size, its
// modification and change times to the nanosecond, and a fingerprint of its bytes. Comparing the
// first four with the file now is a stat; only when they differ are the bytes read again, so that a
// file touched or written back unchanged by another program does not count as changed.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    // The time of the last change of the inode, which no program can set back: a write that
    // restored the modification time is still seen.
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    std::uint64_t hash = 0;

    // The same file at the same size and time.
    bool sameMetadata(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds &&
               changedSeconds == other.changedSeconds &&
               changedNanoseconds == other.changedNanoseconds;
    }
    // The same bytes (an absent file matches only an absent file).
    bool sameContents(const FileStamp& other) const {
        return exists == other.exists && (!exists || (size == other.size && hash == other.hash));
    }

    // The file's metadata now, without its fingerprint; an absent file when it cannot be
    // found. Nullopt when it cannot be looked at for another reason (errno says why).
    static std::optional<FileStamp> metadataOf(const std::string& path);
    // Metadata and fingerprint, reading the whole file.
    static std::optional<FileStamp> of(const std::string& path);
    // The metadata of an open file, with the fingerprint of the bytes it was found to hold.
    static std::optional<FileStamp> ofDescriptor(int fd, std::uint64_t hash);
};

} // namespace tarn
