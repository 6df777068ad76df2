#include "platform/WindowRegistry.h"

#include "platform/UnixSocket.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarn {

namespace {

constexpr std::string_view kEntrySuffix = ".win";
constexpr std::string_view kSocketSuffix = ".sock";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kHandleDigits = 16;

std::string handleName(WindowHandle handle, std::string_view suffix) {
    char digits[kHandleDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(handle));
    return std::string(digits) + std::string(suffix);
}

// The handle of a file name "<16 hex digits><suffix>", for the suffixes we write.
std::optional<WindowHandle> handleOfName(std::string_view name, std::string_view& suffix) {
    if (name.size() <= kHandleDigits) {
        return std::nullopt;
    }
    suffix = name.substr(kHandleDigits);
    if (suffix != kEntrySuffix && suffix != kSocketSuffix && suffix != kTempSuffix) {
        return std::nullopt;
    }
    WindowHandle handle = 0;
    const char* end = name.data() + kHandleDigits;
    auto [stop, error] = std::from_chars(name.data(), end, handle, 16);
    if (error != std::errc() || stop != end || handle == kNoWindow) {
        return std::nullopt;
    }
    return handle;
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string absoluteFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back(); // a trailing "/" would make the open follow a symbolic link
    }
    if (!folder.empty() && folder.front() != '/') {
        char* current = ::getcwd(nullptr, 0);
        if (current != nullptr) {
            folder = std::string(current) + "/" + folder;
            std::free(current);
        }
    }
    return folder;
}

bool writeFully(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::string WindowRegistry::folderFromEnvironment() {
    if (const char* own = environment("TARNWICK_RUNTIME_DIR")) {
        return own;
    }
    // Only an absolute XDG_RUNTIME_DIR is meaningful.
    if (const char* runtime = environment("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/tarnwick";
    }
    return "/tmp/tarnwick-" + std::to_string(::geteuid());
}

WindowRegistry::WindowRegistry(std::string folder) : m_folder(absoluteFolder(std::move(folder))) {
    if (m_folder.empty()) {
        m_problem = "no folder is named";
        return;
    }
    if (m_folder.size() + 1 + socketFileName(kNoWindow).size() > UnixSocket::maxPathLength()) {
        m_problem = "its path is too long for the addresses of the link's sockets";
        return;
    }
    if (::mkdir(m_folder.c_str(), 0700) < 0 && errno != EEXIST) {
        m_problem = std::string("it cannot be made: ") + std::strerror(errno);
        return;
    }
    int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        m_problem = errno == ELOOP || errno == ENOTDIR
                        ? "it is not a folder, or it is a symbolic link"
                        : std::string("it cannot be opened: ") + std::strerror(errno);
        return;
    }
    struct stat opened;
    struct stat named;
    if (::fstat(dir, &opened) < 0 || ::lstat(m_folder.c_str(), &named) < 0 ||
        !S_ISDIR(opened.st_mode) || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        m_problem = "it is not a folder, or it is a symbolic link";
    } else if (opened.st_uid != ::geteuid()) {
        m_problem = "it belongs to another user (user id " + std::to_string(opened.st_uid) + ")";
    } else if ((opened.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(opened.st_mode & 07777));
        m_problem =
            std::string("it is open to other users (mode ") + mode + "; only its owner may use it)";
    }
    if (!m_problem.empty()) {
        ::close(dir);
        return;
    }
    m_dir = dir;
}

WindowRegistry::~WindowRegistry() {
    if (m_dir >= 0) {
        ::close(m_dir);
    }
}

std::string WindowRegistry::entryFileName(WindowHandle handle) {
    return handleName(handle, kEntrySuffix);
}

std::string WindowRegistry::socketFileName(WindowHandle handle) {
    return handleName(handle, kSocketSuffix);
}

std::string WindowRegistry::tempFileName(WindowHandle handle) {
    return handleName(handle, kTempSuffix);
}

std::string WindowRegistry::socketPath(WindowHandle handle) const {
    return m_folder + "/" + socketFileName(handle);
}

bool WindowRegistry::writeEntry(const WindowEntry& entry) {
    if (!usable() || entry.handle == kNoWindow) {
        return false;
    }
    std::string temp = tempFileName(entry.handle);
    int fd =
        ::openat(m_dir, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = writeFully(fd, formatWindowEntry(entry));
    written = ::close(fd) == 0 && written;
    if (!written ||
        ::renameat(m_dir, temp.c_str(), m_dir, entryFileName(entry.handle).c_str()) < 0) {
        ::unlinkat(m_dir, temp.c_str(), 0);
        return false;
    }
    return true;
}

std::optional<WindowEntry> WindowRegistry::readEntry(WindowHandle handle) const {
    if (!usable() || handle == kNoWindow) {
        return std::nullopt;
    }
    // Non-blocking, so that something planted in place of a file cannot stall the open.
    int fd = ::openat(m_dir, entryFileName(handle).c_str(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    struct stat info;
    bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                 info.st_size >= 0 && static_cast<std::size_t>(info.st_size) <= kMaxEntryFileSize;
    if (plain) {
        char buffer[4096];
        for (;;) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                plain = false;
                break;
            }
            if (got == 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > kMaxEntryFileSize) {
                plain = false;
                break;
            }
        }
    }
    ::close(fd);
    if (!plain) {
        return std::nullopt;
    }
    std::optional<WindowEntry> entry = parseWindowEntry(text);
    if (!entry || entry->handle != handle) {
        return std::nullopt;
    }
    return entry;
}

void WindowRegistry::removeEntry(WindowHandle handle) {
    if (usable()) {
        ::unlinkat(m_dir, entryFileName(handle).c_str(), 0);
    }
}

void WindowRegistry::removeSocket(WindowHandle handle) {
    if (usable()) {
        ::unlinkat(m_dir, socketFileName(handle).c_str(), 0);
    }
}

void WindowRegistry::removeWindowFiles(WindowHandle handle) {
    if (usable()) {
        removeEntry(handle);
        removeSocket(handle);
        ::unlinkat(m_dir, tempFileName(handle).c_str(), 0);
    }
}

WindowRegistry::Scan WindowRegistry::scan() const {
    Scan result;
    if (!usable()) {
        return result;
    }
    int listing = ::dup(m_dir); // closedir() closes it; m_dir stays ours
    if (listing < 0) {
        return result;
    }
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return result;
    }
    ::rewinddir(dir);
    std::map<WindowHandle, bool> found; // handle -> has an entry file
    while (const dirent* item = ::readdir(dir)) {
        std::string_view suffix;
        if (std::optional<WindowHandle> handle = handleOfName(item->d_name, suffix)) {
            found[*handle] = found[*handle] || suffix == kEntrySuffix;
        }
    }
    ::closedir(dir);

    for (const auto& [handle, hasEntry] : found) {
        std::optional<WindowEntry> entry = hasEntry ? readEntry(handle) : std::nullopt;
        if (entry) {
            result.entries.push_back(std::move(*entry));
        } else {
            result.incomplete.push_back(handle);
        }
    }
    return result;
}

} // namespace tarn
