#include "platform/PosixFiles.h"

#include "platform/DesktopLibrary.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarn {

namespace {

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// The size check preserves the root: "/" stays "/", while "/srv/data//" becomes "/srv/data".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Repeated slashes count as one, as the system reads them.
std::string collapsedSlashes(const std::string& path) {
    std::string result;
    for (char c : path) {
        if (c != '/' || result.empty() || result.back() != '/') {
            result += c;
        }
    }
    return result;
}

// Empty when the last dot belongs to a folder: in "/x.d/readme" the dot at 2 comes before the
// slash at 4. The dot is part of the result, so "Icon.ICO" gives ".ico".
std::string lowerExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ext = path.substr(dot);
    for (char& c : ext) {
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext;
}

// Opens for reading without ever waiting: a FIFO or a device in place of a file would
// otherwise block until someone writes to it.
int openForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Owns one descriptor until the end of the scope, so the early returns in readFile and iconCount
// need no close of their own. A copy would close the same number twice.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

} // namespace

PosixFiles::PosixFiles(PosixFilesOptions options) : options_(std::move(options)) {}

// A variable that is set but empty comes back as an empty string, not as nullopt; callers treat
// the two differently.
std::optional<std::string> PosixFiles::variable(const std::string& name) const {
    if (options_.environment) {
        auto found = options_.environment->find(name);
        if (found == options_.environment->end()) {
            return std::nullopt;
        }
        return found->second;
    }
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

// An unset, empty or relative HOME is passed over for the account entry of the effective user. The
// result is absolute, or empty when no home is known, so callers must check it before appending to
// it.
std::string PosixFiles::home() const {
    if (std::optional<std::string> value = variable("HOME"); value && isAbsolute(*value)) {
        return withoutTrailingSlashes(*value);
    }
    if (options_.environment) {
        return {}; // a given environment is all there is
    }
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry != nullptr && entry->pw_dir != nullptr && isAbsolute(entry->pw_dir)) {
        return withoutTrailingSlashes(entry->pw_dir);
    }
    return {};
}

std::string PosixFiles::userSettingsFolder() const {
    std::string configHome;
    if (std::optional<std::string> value = variable("XDG_CONFIG_HOME");
        value && isAbsolute(*value)) {
        configHome = withoutTrailingSlashes(*value);
    } else if (const std::string homeFolder = home(); !homeFolder.empty()) {
        configHome = homeFolder + "/.config";
    } else {
        return {};
    }
    const std::string folder = configHome + "/tarnwick";
    // The folders above are the user's: made as the XDG rules ask (0700) when missing.
    for (const std::string& step : {configHome, folder}) {
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
            return {};
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return {};
    }
    return folder;
}

void PosixFiles::setDesktopLibrary(DesktopLibrary* library) {
    library_ = library;
}

// nullopt means the folder could not be opened; an empty vector means it was opened but held
// nothing to list. Entries keep the order of readdir, unsorted.
std::optional<std::vector<FolderEntry>> PosixFiles::listFolder(const std::string& folder) const {
    if (folder.empty()) {
        return std::nullopt;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // On success the stream owns the descriptor and closedir closes it too; only a failed
    // fdopendir leaves it to be closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (entries.size() < kMaxListedEntries) {
        const dirent* item = ::readdir(dir);
        if (item == nullptr) {
            break;
        }
        const char* name = item->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat own {};
        // Asking relative to fd stays in the opened folder even if its path is renamed meanwhile.
        // An entry that vanished since readdir is skipped.
        if (::fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        FolderEntry entry;
        entry.name = name;
        // For a link this is overwritten with what the link points to, so the times stored below
        // are those of the target. A link to a regular file keeps the default kind, as a regular
        // file does.
        struct stat target = own;
        if (S_ISLNK(own.st_mode)) {
            if (::fstatat(fd, name, &target, 0) != 0) {
                continue; // a link to nothing leads nowhere
            }
            if (S_ISDIR(target.st_mode)) {
                entry.kind = FolderEntry::Kind::LinkToFolder;
            } else if (!S_ISREG(target.st_mode)) {
                continue;
            }
        } else if (S_ISDIR(own.st_mode)) {
            entry.kind = FolderEntry::Kind::Folder;
        } else if (!S_ISREG(own.st_mode)) {
            continue; // devices, sockets and pipes are no programs or documents
        }
        entry.lastWriteTime = static_cast<std::int64_t>(target.st_mtim.tv_sec);
        entry.lastAccessTime = static_cast<std::int64_t>(target.st_atim.tv_sec);
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

// Links are followed, so a dangling one is Missing, as is a path that stat may not reach. Whatever
// exists and is no folder counts as File, devices included.
FileKind PosixFiles::fileKind(const std::string& path) const {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return FileKind::Missing;
    }
    return S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::File;
}

// All or nothing: a file of exactly maxBytes is returned whole, and one byte more gives nullopt
// instead of a shortened text.
std::optional<std::string> PosixFiles::readFile(const std::string& path,
                                                std::size_t maxBytes) const {
    if (path.empty()) {
        return std::nullopt;
    }
    const int fd = openForReading(path);
    if (fd < 0) {
        return std::nullopt;
    }
    FileCloser closer(fd);
    struct stat info {};
    // Checked on the open descriptor, so the answer concerns the very file read below even if the
    // path is replaced in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return contents;
        }
        if (contents.size() + static_cast<std::size_t>(got) > maxBytes) {
            return std::nullopt; // grew while being read
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

std::int64_t PosixFiles::currentTime() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::string> PosixFiles::specialFolders(SpecialFolder which) const {
    const std::string homeFolder = home();
    auto userFolder = [&](DesktopLibrary::UserFolder folder, const std::string& fallback) {
        if (library_ != nullptr) {
            if (std::optional<std::string> named = library_->userFolder(folder)) {
                return std::vector<std::string>{*named};
            }
        }
        return fallback.empty() ? std::vector<std::string>{} : std::vector<std::string>{fallback};
    };

    switch (which) {
    case SpecialFolder::Desktop:
        return userFolder(DesktopLibrary::UserFolder::Desktop,
                          homeFolder.empty() ? "" : homeFolder + "/Desktop");
    case SpecialFolder::Personal:
        return userFolder(DesktopLibrary::UserFolder::Documents, homeFolder);
    case SpecialFolder::StartMenu:
    case SpecialFolder::Programs: {
        std::string dataHome;
        if (std::optional<std::string> value = variable("XDG_DATA_HOME");
            value && isAbsolute(*value)) {
            dataHome = withoutTrailingSlashes(*value);
        } else if (!homeFolder.empty()) {
            dataHome = homeFolder + "/.local/share";
        }
        if (dataHome.empty()) {
            return {};
        }
        return {dataHome == "/" ? "/applications" : dataHome + "/applications"};
    }
    case SpecialFolder::AllStartMenu:
    case SpecialFolder::AllPrograms: {
        std::string dirs = variable("XDG_DATA_DIRS").value_or("");
        if (dirs.empty()) {
            dirs = "/usr/local/share/:/usr/share/";
        }
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) {
                end = dirs.size();
            }
            std::string dir = dirs.substr(start, end - start);
            start = end + 1;
            if (!isAbsolute(dir)) {
                continue; // relative entries are not to be used
            }
            dir = withoutTrailingSlashes(dir);
            std::string folder = dir == "/" ? "/applications" : dir + "/applications";
            if (std::find(result.begin(), result.end(), folder) == result.end()) {
                result.push_back(std::move(folder));
            }
        }
        return result;
    }
    case SpecialFolder::Recent:
    case SpecialFolder::AllDesktop:
        break;
    }
    return {};
}

bool PosixFiles::onRemovableDrive(const std::string& path) const {
    const std::string text = collapsedSlashes(path);
    return std::any_of(options_.removableRoots.begin(), options_.removableRoots.end(),
                       [&](const std::string& root) {
                           const std::string prefix =
                               withoutTrailingSlashes(collapsedSlashes(root));
                           // The path must go on beyond the root and its slash. For "/media",
                           // "/media/usb" matches, "/media/" has 7 characters where more than 7
                           // are needed, and "/mediafiles" has no slash at index 6.
                           return !prefix.empty() && text.size() > prefix.size() + 1 &&
                                  text.compare(0, prefix.size(), prefix) == 0 &&
                                  text[prefix.size()] == '/';
                       });
}

std::optional<std::string> findProgramOnPath(const std::string& searchPath,
                                             const std::string& name) {
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) {
            end = searchPath.size();
        }
        const std::string dir = searchPath.substr(start, end - start);
        start = end + 1;
        if (!isAbsolute(dir)) {
            continue; // an empty or relative entry would depend on the current folder
        }
        const std::string candidate = withoutTrailingSlashes(dir) + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string PosixFiles::expandHomeFolder(const std::string& path) const {
    if (path.empty() || path.front() != '~') {
        return path;
    }
    const std::size_t end = std::min(path.find('/'), path.size());
    const std::string user = path.substr(1, end - 1);
    std::string folder;
    if (user.empty()) {
        folder = home();
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (::getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr && isAbsolute(found->pw_dir)) {
            folder = withoutTrailingSlashes(found->pw_dir);
        }
    }
    if (folder.empty()) {
        return path;
    }
    return folder + path.substr(end);
}

std::optional<std::string> PosixFiles::resolveBareName(const std::string& name) const {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    return findProgramOnPath(variable("PATH").value_or("/usr/local/bin:/usr/bin:/bin"), name);
}

// Zero also stands for an icon file that cannot be opened or whose header does not hold up.
int PosixFiles::iconCount(const std::string& path) const {
    const std::string ext = lowerExtension(path);
    if (ext == ".ico" || ext == ".cur") {
        // ICONDIR: reserved 0, type (1 icon, 2 cursor), number of images, little-endian; a
        // 16-byte directory entry for each image follows.
        const int fd = openForReading(path);
        if (fd < 0) {
            return 0;
        }
        FileCloser closer(fd);
        struct stat info {};
        unsigned char header[6];
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            ::read(fd, header, sizeof header) != static_cast<ssize_t>(sizeof header)) {
            return 0;
        }
        auto word = [&](int at) { return header[at] | (header[at + 1] << 8); };
        const int type = word(2);
        const int count = word(4);
        // The directory must fit into the file: a count of 3 needs at least 6 + 48 = 54 bytes.
        if (word(0) != 0 || (type != 1 && type != 2) ||
            static_cast<std::uint64_t>(info.st_size) < 6 + 16 * static_cast<std::uint64_t>(count)) {
            return 0;
        }
        return count;
    }
    static const char* const kPictures[] = {".png", ".svg", ".svgz", ".xpm",
                                            ".bmp", ".gif", ".jpg",  ".jpeg"};
    const bool picture = std::any_of(std::begin(kPictures), std::end(kPictures),
                                     [&](const char* known) { return ext == known; });
    return picture && fileKind(path) == FileKind::File ? 1 : 0;
}

std::optional<ShellIcon> PosixFiles::shellIcon(const std::string& given, bool small) const {
    const FileKind kind = fileKind(given);
    if (kind == FileKind::Missing) {
        return std::nullopt;
    }
    // Through every link to what it stands for: a link's own icon says nothing of the program.
    std::string path = given;
    if (char* real = ::realpath(given.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    ShellIcon answer;
    answer.icon = IconSource::shellIcon(path, kind == FileKind::Folder, small);
    if (kind == FileKind::File && ::access(path.c_str(), X_OK) == 0) {
        const std::size_t slash = path.rfind('/');
        answer.icon.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return answer;
}

std::optional<std::string> PosixFiles::programForDocument(const std::string&) const {
    return std::nullopt;
}

} // namespace tarn
