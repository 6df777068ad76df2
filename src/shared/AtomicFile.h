#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/ByteSink.h"
#include "shared/FileStamp.h"
#include "shared/Text.h"

namespace tarn {

class ContentHash;

// Whose name a path is. The user gave the configuration's path (and the export's): symbolic
// links there are followed, but only links of the user or of root, as the kernel's
// protected-symlinks rule would have it if the links were not followed by hand. The editor
// makes up the names of the Apply backup, the scratch bitmap, "!TarnInfo!.ini" and its own
// temporary files: no link there is ever followed; the user's own link is replaced by the file,
// another user's is refused.
enum class PathKind { Given, MadeUp };

// The symbolic link on the way to `path` that belongs to another user (root excepted) and so is
// not followed, or nullopt when there is none. For a made-up name, only a link at the path
// itself counts.
std::optional<std::string> foreignLink(const std::string& path, PathKind kind = PathKind::Given);

// Makes the file at `path` hold exactly `data`; true when it does.
//
// Which file: a symbolic link at `path` (or a chain of them) is followed, also to a file that
// does not exist yet, so the file it points to is written and the link stays.
//
// Refused before anything is written (false, the old file untouched): the file exists but is
// not a regular file (a folder, a FIFO, a device), or the running user may not open it for
// writing (its mode, a read-only file system; root may write what root may open). A read-only
// file is therefore never replaced, although its folder would allow the rename.
//
// Normally the data go to a new temporary file in the same folder (".NAME.save-PID.XXXXXX", PID
// the writing process), which gets the old file's mode and, where the process may set them, its
// owner and group (a new file: mode 0666 less the umask). It is written in full, flushed to the
// disk, renamed over the file, and the folder is flushed. A failure at any step leaves the old
// file whole and no temporary file behind. A hard link to the old file keeps the old contents:
// the rename makes a new file. A process killed during a save leaves the old file whole and
// its temporary file behind: a later successful save of the same file removes such leftovers,
// those of this user whose writing process has ended, and nothing else.
//
// Only when no temporary file can be made because the folder may not be written, and the file
// exists and may be written: the file is overwritten in place (its space reserved first, every
// write checked, cut to the new size, flushed to the disk); owner, mode and hard links then stay
// as they are. Only in this case can a failure part-way (an I/O error after the first byte)
// leave the file damaged; a full disk is found before anything is overwritten.
//
// Before the overwrite in place the old bytes are copied to beforeSaveCopyPath(file) and
// flushed to the disk; the copy is removed once the new contents are on the disk, so a copy
// that is still there at the next start tells of a save that was cut short.
//
// Every save first removes temporary files that killed saves of the same file left (see
// removeLeftoverSaves).
//
// A link of another user on the way is refused with EACCES (see PathKind and foreignLink); a
// loop of links with ELOOP. On failure errno tells why, as set by the call that failed.
bool writeFileAtomically(const std::string& path, std::string_view data,
                         PathKind kind = PathKind::Given);

// Produces a file's contents: hands them to the sink piece after piece, and returns false when
// it could not make them all or the sink refused a piece.
using ContentProducer = std::function<bool(const ByteSink&)>;

// Asks a save to keep the file it replaces at `path` (a made-up name), as it was before the
// save: the Apply backup. Where the save really renames its new file over the old one, and the
// old one is a regular file of this user with no other name, the old file itself becomes the
// backup (given the backup's name before the new one takes its place; nothing is written
// twice), so no later write of the configuration, in place or not, can reach it. Otherwise it
// is copied first, as copyFileAtomically does. A backup that cannot be made does not stop the save.
struct OldFileKept {
    std::string path;
    bool kept = false;
    int error = 0; // why it was not kept, when it was tried and failed
};

// The same, with the contents made while they are written, so that a large file is never held
// in memory whole (except in the overwrite in place, which must know the size first). When the
// producer fails the save fails as above; errno is EIO when it failed on its own. `written`,
// when given, receives what the file is after a successful save.
bool writeFileAtomically(const std::string& path, const ContentProducer& produce,
                         PathKind kind = PathKind::Given, FileStamp* written = nullptr,
                         OldFileKept* keep = nullptr);

// Produces a file's contents as above, and takes their fingerprint itself into `hash` (null
// when nobody asked for it): a producer that makes them on another thread takes it there, so
// that the thread that writes the file only writes.
using HashingProducer = std::function<bool(const ByteSink&, ContentHash* hash)>;

// The same as above with such a producer.
bool writeFileAtomically(const std::string& path, const HashingProducer& produce,
                         PathKind kind = PathKind::Given, FileStamp* written = nullptr,
                         OldFileKept* keep = nullptr);

// Makes the file at `to` a copy of the regular file at `from`, as writeFileAtomically does, read
// and written through a small buffer. A `from` of the kind MadeUp is not read through a link.
bool copyFileAtomically(const std::string& from, const std::string& to,
                        PathKind fromKind = PathKind::Given, PathKind toKind = PathKind::Given,
                        FileStamp* written = nullptr);

// Where the overwrite in place keeps the old bytes of the file at `path` until the new ones
// are on the disk: "$XDG_STATE_HOME/tarnwick/" (else "~/.local/state/tarnwick/"), a name made
// from the file's full path. Empty when there is no such folder to name.
std::string beforeSaveCopyPath(const std::string& path);

// Whether the last overwrite in place of the file at `path` was cut short: its copy of the old
// bytes is still there and the file holds neither those bytes nor the whole of the new ones
// (a file cut part-way may still read as a configuration, half old, half new). Then the copy's
// path; otherwise nullopt, and a copy left over is removed.
std::optional<std::string> cutShortSaveCopy(const std::string& path);

// Removes the temporary files that killed saves of the file at `path` left in its folder: only
// names of the form ".NAME.save-PID.XXXXXX", regular files of this user, open in no process
// this user can see, and either older than a minute or made by a process that has ended (so a
// save under way is never touched, even one in another process).
void removeLeftoverSaves(const std::string& path);

// For tests: while non-zero, making the temporary file of a given path fails with this errno,
// as it does in a folder the user may not write. Zero restores the normal behaviour.
void setTemporaryFileFailure(int errorNumber);

// The whole file, or nullopt when it cannot be opened or read or is not a regular file. A FIFO
// or a device is refused without waiting for it; a made-up name is not read through a link.
std::optional<std::string> readWholeFile(const std::string& path, PathKind kind = PathKind::Given);

// The whole file in a buffer that is not cleared before the read and that texts can share:
// for the configuration, which can be large and whose texts point into its image. Refuses what
// readWholeFile refuses, and a link of another user on the way (EACCES). `read`, when given,
// receives what the file was when it was read, without its fingerprint (see below).
std::optional<SharedBytes> readFileImage(const std::string& path, FileStamp* read = nullptr);

// The same, reading only as much of the file as `bytesFor` asks for, given the file's size when
// it was opened, so that a huge or sparse file costs no more memory than the caller allows.
// `fileSize` gets that size; `read` describes what was read, but for its fingerprint, which is
// left to the caller to make of the image (beside other work on it). A large file is read in
// parts on up to `maxThreads` threads, never more than threadsForBytes gives: the default is
// what the configuration's reader was measured with; the text import asks for all of those.
inline constexpr std::size_t kImageReadThreads = 4;
std::optional<SharedBytes> readFileImage(const std::string& path,
                                         const std::function<std::size_t(std::uint64_t)>& bytesFor,
                                         std::uint64_t& fileSize, FileStamp* read = nullptr,
                                         std::size_t maxThreads = kImageReadThreads);

bool fileExists(const std::string& path);

// Why an operation on `path` failed with `error`, for the user: the system's reason
// ("No space left on device"), or, when a link of another user is on the way, that link.
std::string fileFailureReason(const std::string& path, int error, PathKind kind = PathKind::Given);

} // namespace tarn
