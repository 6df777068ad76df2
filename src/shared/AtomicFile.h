#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/ByteSink.h"
#include "shared/Text.h"

namespace tarn {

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
// On failure errno tells why, as set by the call that failed.
bool writeFileAtomically(const std::string& path, std::string_view data);

// Produces a file's contents: hands them to the sink piece after piece, and returns false when
// it could not make them all or the sink refused a piece.
using ContentProducer = std::function<bool(const ByteSink&)>;

// The same, with the contents made while they are written, so that a large file is never held
// in memory whole (except in the overwrite in place, which must know the size first). When the
// producer fails the save fails as above; errno is EIO when it failed on its own.
bool writeFileAtomically(const std::string& path, const ContentProducer& produce);

// Makes the file at `to` a copy of the regular file at `from`, as writeFileAtomically does, read
// and written through a small buffer.
bool copyFileAtomically(const std::string& from, const std::string& to);

// For tests: while non-zero, making the temporary file fails with this errno, as it does in a
// folder the user may not write. Zero restores the normal behaviour.
void setTemporaryFileFailure(int errorNumber);

// The whole file, or nullopt when it cannot be opened or read or is not a regular file. A FIFO
// or a device is refused without waiting for it.
std::optional<std::string> readWholeFile(const std::string& path);

// The whole file in a buffer that is not cleared before the read and that texts can share:
// for the configuration, which can be large and whose texts point into its image. Refuses what
// readWholeFile refuses.
std::optional<SharedBytes> readFileImage(const std::string& path);

bool fileExists(const std::string& path);

} // namespace tarn
