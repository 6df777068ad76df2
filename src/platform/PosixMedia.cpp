#include "platform/PosixMedia.h"

#include "platform/MediaStore.h"
#include "platform/MediaToolkit.h"
#include "platform/PosixFiles.h"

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

extern char** environ;

namespace tarn {

namespace {

constexpr const char* kBackgroundSchema = "org.gnome.desktop.background";
constexpr const char* kDesktopKey = "Control Panel\\Desktop";
// What a helper program may print before it is cut off.
constexpr std::size_t kMaxProgramOutput = 64 * 1024;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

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

PosixMedia::PosixMedia(PosixMediaOptions options)
    : options_(std::move(options)), storePath_(options_.storePath.value_or(defaultStorePath())) {}

std::string PosixMedia::defaultStorePath() {
    if (std::string path = environmentValue("TARNWICK_MEDIA_STORE"); isAbsolute(path)) {
        return path;
    }
    std::string config = environmentValue("XDG_CONFIG_HOME");
    if (!isAbsolute(config)) {
        config = environmentValue("HOME") + "/.config";
    }
    return config + "/tarnwick/media-settings.ini";
}

std::string PosixMedia::sectionOf(Platform::MediaValues where, const std::string& key) {
    return (where == Platform::MediaValues::UserRegistry ? MediaStore::kRegistryPrefix
                                                         : MediaStore::kSystemIniPrefix) +
           key;
}

std::optional<std::string> PosixMedia::readValue(Platform::MediaValues where,
                                                 const std::string& key,
                                                 const std::string& name) const {
    MediaStore store;
    if (store.load(storePath_) != MediaStore::Loaded::Ok) {
        return std::nullopt;
    }
    return store.value(sectionOf(where, key), name.empty() ? MediaStore::kDefaultValueName : name);
}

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
    // A GVariant string; the URI escapes every quote and backslash.
    const std::string value = "'" + (file.empty() ? std::string() : fileUri(file)) + "'";
    for (const char* key : {"picture-uri", "picture-uri-dark"}) {
        const std::optional<std::string> writable =
            run(gsettings, {"writable", kBackgroundSchema, key});
        if (writable && trimmed(*writable) == "true") {
            run(gsettings, {"set", kBackgroundSchema, key, value});
        }
    }
    return true;
}

Platform::JpegConversion PosixMedia::convertJpegToBitmap(const std::string& jpeg,
                                                         const std::string& bitmap) {
    if (toolkit_ == nullptr || !toolkit_->canReadJpeg()) {
        return Platform::JpegConversion::Unavailable;
    }
    return toolkit_->convertJpegToBitmap(jpeg, bitmap) ? Platform::JpegConversion::Converted
                                                       : Platform::JpegConversion::Failed;
}

std::string PosixMedia::jpegConverterName() {
    return toolkit_ != nullptr ? toolkit_->jpegReaderName() : std::string("JPEG reader");
}

bool PosixMedia::isRegularFile(const std::string& path) {
    struct stat info {};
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
    if (option) {
        return *option;
    }
    return findProgramOnPath(environmentValue("PATH"), name).value_or(std::string());
}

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
    writeEnd.reset();
    if (spawned != 0) {
        return std::nullopt;
    }

    std::string output;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.programTimeoutMs);
    bool open = true;
    while (open) {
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
        if (n <= 0) {
            open = false;
        } else if (output.size() < kMaxProgramOutput) {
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
    if (waited == 0) {
        ::kill(-child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

} // namespace tarn
