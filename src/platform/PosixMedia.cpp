/*
 * Keeps the media values in a store file, hands wallpapers to the GNOME desktop, and starts helper
 * programs with a time limit. Setting a wallpaper writes the store first and only then goes
 * through gsettings. Converting a JPEG must come before that call, since the remembered bitmap
 * path decides whether the desktop gets a renamed copy and which old copies may be deleted.
 * Everything asked of a helper goes through one routine, which yields its output only on exit
 * status 0. Pictures and sounds go to a toolkit held by plain pointer, which may be null and is
 * not deleted here.
 */
#include "platform/PosixMedia.h"

#include "platform/MediaStore.h"
#include "platform/MediaToolkit.h"
#include "platform/PosixFiles.h"
#include "shared/AsciiText.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn, so a helper runs with this process's environment.
extern char** environ;

namespace tarn {

namespace {

constexpr const char* kBackgroundSchema = "org.gnome.desktop.background";
constexpr const char* kDesktopKey = "Control Panel\\Desktop";
// What a helper program may print before it is cut off.
constexpr std::size_t kMaxProgramOutput = 64 * 1024;

// An unset variable and an empty one both come back as an empty string, so callers cannot tell
// them apart.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Strips the end only. Helper output ends in a newline, which would otherwise spoil the comparison
// with "true" and hide the closing quote of a URI.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// Sole owner of a descriptor, with -1 for none. Copying is deleted because two owners would close
// the same number twice, and the second close could hit a descriptor opened since.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

} // namespace

// options_ is declared before storePath_ in the class, so it is already filled when storePath_
// reads it. Swapping the two members would break this.
PosixMedia::PosixMedia(PosixMediaOptions options)
    : options_(std::move(options)), storePath_(options_.storePath.value_or(defaultStorePath())) {}

std::string PosixMedia::defaultStorePath() {
    if (std::string path = environmentValue("TARNWICK_MEDIA_STORE"); isAbsolute(path)) {
        return path;
    }
    std::string config = environmentValue("XDG_CONFIG_HOME");
    // A relative value counts as unset, since it would make the store depend on the current
    // folder.
    if (!isAbsolute(config)) {
        config = environmentValue("HOME") + "/.config";
    }
    return config + "/tarnwick/media-settings.ini";
}

// Puts a prefix before the key, so a registry key and a "system.ini" section of the same name stay
// apart in the one file.
std::string PosixMedia::sectionOf(Platform::MediaValues where, const std::string& key) {
    return (where == Platform::MediaValues::UserRegistry ? MediaStore::kRegistryPrefix
                                                         : MediaStore::kSystemIniPrefix) +
           key;
}

// Loads the file anew on each call, so changes made by another process are seen. Any load result
// but Ok reads as no value, and an empty name stands for the key's default value.
std::optional<std::string> PosixMedia::readValue(Platform::MediaValues where,
                                                 const std::string& key,
                                                 const std::string& name) const {
    MediaStore store;
    if (store.load(storePath_) != MediaStore::Loaded::Ok) {
        return std::nullopt;
    }
    return store.value(sectionOf(where, key), name.empty() ? MediaStore::kDefaultValueName : name);
}

// Loads the whole store, changes one value and saves it all again. A result other than Unreadable
// goes on to the change, and a refused value returns before anything is saved.
bool PosixMedia::writeValue(Platform::MediaValues where, const std::string& key,
                            const std::string& name, const std::string& value) {
    MediaStore store;
    // A store that exists but cannot be read is never written over: its values would be lost.
    if (store.load(storePath_) == MediaStore::Loaded::Unreadable) {
        return false;
    }
    if (!store.setValue(sectionOf(where, key), name.empty() ? MediaStore::kDefaultValueName : name,
                        value)) {
        return false;
    }
    return store.save(storePath_);
}

std::string PosixMedia::fileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        // The byte must be unsigned: as a negative char, one above 127 would index kHex out of
        // range. The byte 0xC3 gives "%C3", from 0xC3 >> 4 = 12 and 0xC3 & 0xF = 3.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~' || b == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 0xF];
        }
    }
    return uri;
}

std::optional<std::string> PosixMedia::pathOfFileUri(std::string_view uri) {
    if (uri.size() >= 2 && uri.front() == '\'' && uri.back() == '\'') {
        uri = uri.substr(1, uri.size() - 2);
    }
    constexpr std::string_view kScheme = "file://";
    if (uri.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    uri.remove_prefix(kScheme.size());
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // A '%' without two hex digits after it is kept as it is. With them, "%2F" becomes 2 * 16
        // + 15 = 47, the code of '/', and the index skips both digits.
        if (uri[i] == '%' && i + 2 < uri.size() && hexDigitValue(uri[i + 1]) >= 0 &&
            hexDigitValue(uri[i + 2]) >= 0) {
            path += static_cast<char>(hexDigitValue(uri[i + 1]) * 16 + hexDigitValue(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    if (!isAbsolute(path)) {
        return std::nullopt;
    }
    return path;
}

namespace {

constexpr std::size_t kCopyMarkLength = 7; // "-" and six characters

// The bitmap's folder with "/", its name without the extension, and the extension.
struct NameParts {
    std::string folder;
    std::string stem;
    std::string extension;
};

// Folder, stem and extension joined again give the path unchanged. The extension keeps its dot:
// "/a/b.c.bmp" splits into "/a/", "b.c" and ".bmp". A name whose only dot comes first, such as
// ".bmp", is all stem.
NameParts partsOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    NameParts parts;
    parts.folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    parts.stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    parts.extension = name.substr(parts.stem.size());
    return parts;
}

} // namespace

// Must match the names makeDesktopCopy builds, because setDesktopWallpaper deletes by this test.
// For "!twk_tmp.bmp" the stem has 8 characters, so a copy's stem needs 8 + 7 = 15 and must begin
// with "!twk_tmp-". The last six characters are not examined. An empty bitmap matches nothing.
bool PosixMedia::isDesktopCopyOf(const std::string& path, const std::string& bitmap) {
    const NameParts of = partsOf(bitmap);
    const NameParts it = partsOf(path);
    return !bitmap.empty() && it.folder == of.folder && it.extension == of.extension &&
           it.stem.size() == of.stem.size() + kCopyMarkLength &&
           it.stem.compare(0, of.stem.size() + 1, of.stem + "-") == 0;
}

std::optional<std::string> PosixMedia::makeDesktopCopy(const std::string& bitmap) {
    const NameParts parts = partsOf(bitmap);
    std::string name = parts.folder + parts.stem + "-XXXXXX" + parts.extension;
    // Replaces the six X's in name itself and creates the file in one step, so no existing file is
    // taken over. The suffix length tells it where the X's end, just before the extension.
    const int fd = ::mkostemps(name.data(), static_cast<int>(parts.extension.size()), O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    Fd copy(fd);
    Fd source(::open(bitmap.c_str(), O_RDONLY | O_CLOEXEC));
    // When the source did not open, the loop is skipped and the new, empty file is removed below.
    bool copied = source.get() >= 0;
    char buffer[64 * 1024];
    while (copied) {
        const ssize_t n = ::read(source.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Zero is the end of the file and the only way the copy counts as complete; a negative
            // result is a read error.
            copied = n == 0;
            break;
        }
        // A write may take fewer bytes than asked, so it goes on from where the last one stopped.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::write(copy.get(), buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w <= 0) {
                copied = false;
                break;
            }
            done += w;
        }
    }
    // Readable as the bitmap itself is, for a desktop that reads it in another process.
    struct stat info {};
    // mkostemps creates the file for its owner alone, so the bitmap's permission bits are carried
    // over. A failure here does not undo the copy.
    if (copied && source.get() >= 0 && ::fstat(source.get(), &info) == 0) {
        ::fchmod(copy.get(), info.st_mode & 0777);
    }
    if (!copied) {
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return name;
}

// False means only that the value could not be stored, and then the desktop is not touched. A
// missing gsettings or a failing call to it still gives true.
bool PosixMedia::setDesktopWallpaper(const std::string& file, Platform::WallpaperFlags flags) {
    if (flags.updateProfile &&
        !writeValue(Platform::MediaValues::UserRegistry, kDesktopKey, "Wallpaper", file)) {
        return false;
    }
    if (!flags.broadcast) {
        return true;
    }
    // GNOME's desktop, when it is there: both the light and the dark style's picture.
    const std::string gsettings = program(options_.gsettingsProgram, "gsettings");
    if (gsettings.empty()) {
        return true;
    }
    // Every JPEG becomes the same bitmap, which keeps its name in the store; the desktop gets a
    // copy under a new name each time, since one handed the same address again may go on
    // showing the picture it has. The copy it had before is removed once it has the new one.
    std::string handed = file;
    std::vector<std::string> oldCopies;
    if (!desktopCopy_.empty()) {
        oldCopies.push_back(desktopCopy_);
    }
    std::optional<std::string> copy;
    // Only the bitmap of the last successful conversion needs a fresh name. Other files are handed
    // over under their own, as is this one when no copy can be made.
    if (!file.empty() && file == convertedBitmap_) {
        copy = makeDesktopCopy(file);
    }
    if (copy) {
        handed = *copy;
        // One an earlier editor left the desktop showing.
        const std::optional<std::string> shown =
            run(gsettings, {"get", kBackgroundSchema, "picture-uri"});
        // Asked before the new value is set, since afterwards the answer would be the new picture.
        // Trimming comes first so that the closing quote is the last character.
        if (const std::optional<std::string> path =
                shown ? pathOfFileUri(trimmed(*shown)) : std::nullopt) {
            oldCopies.push_back(*path);
        }
    }
    // Empty when the desktop was given the file itself, so the next call has no copy of this one
    // to remove.
    desktopCopy_ = copy.value_or(std::string());
    // A GVariant string; the URI escapes every quote and backslash.
    const std::string value = "'" + (handed.empty() ? std::string() : fileUri(handed)) + "'";
    for (const char* key : {"picture-uri", "picture-uri-dark"}) {
        const std::optional<std::string> writable =
            run(gsettings, {"writable", kBackgroundSchema, key});
        // A key that is locked, or that the installed schema lacks, is passed over without
        // stopping the other one.
        if (writable && trimmed(*writable) == "true") {
            run(gsettings, {"set", kBackgroundSchema, key, value});
        }
    }
    // Only a copy of ours, by its name beside the bitmap, and only a regular file.
    for (const std::string& old : oldCopies) {
        struct stat info {};
        // The path may come from the desktop's setting and so could name any file of the user,
        // hence all these tests before the unlink. lstat does not follow a symbolic link, so a
        // link fails the regular file test.
        if (old != handed && isDesktopCopyOf(old, convertedBitmap_) &&
            ::lstat(old.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlink(old.c_str());
        }
    }
    return true;
}

Platform::JpegConversion PosixMedia::convertJpegToBitmap(const std::string& jpeg,
                                                         const std::string& bitmap) {
    if (toolkit_ == nullptr || !toolkit_->canReadJpeg()) {
        return Platform::JpegConversion::Unavailable;
    }
    if (!toolkit_->convertJpegToBitmap(jpeg, bitmap)) {
        return Platform::JpegConversion::Failed;
    }
    // Set on success only; setDesktopWallpaper compares its file with this path as text, so both
    // calls must spell it alike.
    convertedBitmap_ = bitmap;
    return Platform::JpegConversion::Converted;
}

std::string PosixMedia::jpegConverterName() {
    return toolkit_ != nullptr ? toolkit_->jpegReaderName() : std::string("JPEG reader");
}

bool PosixMedia::isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> PosixMedia::shortPathName(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return path; // no short names here
}

bool PosixMedia::startScreenSaver() {
    const std::string saver = program(options_.screenSaverProgram, "xdg-screensaver");
    // Success rests on exit status 0 alone; empty output still counts.
    return !saver.empty() && run(saver, {"activate"}).has_value();
}

bool PosixMedia::playSound(const std::string& file) {
    return toolkit_ != nullptr && toolkit_->playSound(file);
}

void PosixMedia::beep() {
    if (toolkit_ != nullptr) {
        toolkit_->beep();
    }
}

std::string PosixMedia::program(const std::optional<std::string>& option, const char* name) const {
    // An option that is set but empty means there is no such program, so PATH is not searched.
    if (option) {
        return *option;
    }
    return findProgramOnPath(environmentValue("PATH"), name).value_or(std::string());
}

// Blocks the caller until the helper ends or the deadline passes. One deadline covers both reading
// and waiting, and the child is reaped on either path so that no zombie stays behind.
std::optional<std::string> PosixMedia::run(const std::string& program,
                                           const std::vector<std::string>& arguments) const {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Fd readEnd(pipeEnds[0]);
    Fd writeEnd(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate on standard output stays open across exec, while both original pipe ends close
    // there because of O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // A group of its own, so that what it starts is stopped with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or the pipe would never report its end
    // and each run would last until the deadline.
    writeEnd.reset();
    if (spawned != 0) {
        return std::nullopt;
    }

    std::string output;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.programTimeoutMs);
    bool open = true;
    while (open) {
        // Worked out again on each round, so neither signals nor a slow trickle of output can
        // extend the total time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            break;
        }
        pollfd fd{readEnd.get(), POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that every holder of the write end has closed it; a read error ends the loop
        // as well.
        if (n <= 0) {
            open = false;
        } else if (output.size() < kMaxProgramOutput) {
            // Output past the limit is still read but dropped, so the helper does not block on a
            // full pipe. The size is tested before appending, so the result can exceed the limit
            // by up to 4095 bytes.
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    int status = 0;
    pid_t waited = 0;
    // The output ended: the program is ending. Give it what is left of the time, then stop it.
    while ((waited = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        ::usleep(2000);
    }
    // Still running at the deadline. The group number equals the child's process number, since the
    // group was set with 0, so the negative number reaches the whole group. The wait after it
    // collects the child.
    if (waited == 0) {
        ::kill(-child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    // A helper ended by a signal has no exit status and counts as failed, whatever it printed.
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

} // namespace tarn
