// Stands in for the running utility: registers its main window and one bar window per list
// shown as a bar, prints every message it receives, and on the reload message re-reads the
// configuration with the project's reader and says whether it is valid.
//
//   tarnwick-standin [--screen WIDTHxHEIGHT] [--mark-on-start] [--quit-at-eof]
//                    [--hung-window CAPTION] [--hold-reload MS] FILE.tcf
//
// --mark-on-start: on the editor's start message (1420 with -1) write "marked" into the name of
// desktop 9 of the file, as the utility stores its own state then; a test can see from the
// editor's later save whether the editor read the file after that message.
//
// --hung-window CAPTION: also register a window of the editor's class with that caption that
// never answers, as a hung editor would; it prints "unanswered message ..." for each message
// sent to it and "sender gave up after N ms" when the sender stops waiting.
//
// --hold-reload MS: on every reload message (1420) print "holding reload", then answer nothing
// and handle nothing for MS milliseconds before it goes on, as a hung utility would.
//
// Lines on standard input steer it: "move NAME LEFT TOP RIGHT BOTTOM" moves a bar window (the
// name may hold blanks),
// "media" prints the media settings the editor's Media tab keeps for the utility (the store
// of PosixMedia: one line "media SECTION NAME=VALUE" each, then "media end"), "quit" ends it; with
// --quit-at-eof the end of the input ends it too. It prints "ready" once its windows are
// registered.
//
// It plays the library's tray icon watch as well. "tray-owner CLASS CAPTION" registers a window
// of another program that owns a tray icon (it prints the messages it gets, as the main window
// does; an empty caption is "-"). "tray-click CALLBACK ICON" plays the user's click on that
// icon: when the editor asked the library to watch (TrayMonitor), the watch ends and message
// 1426 with the callback message and the icon number goes to the window it named; "tray click
// to HANDLE: reply N", or "tray click unwatched". "send-1426 CALLBACK ICON CAPTION" sends
// message 1426 to the first window of that caption whether anyone watches or not, as a stray
// sender would: "sent 1426 to CAPTION: reply N", or "no window CAPTION".

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HungWindow.h"
#include "app/CommandLine.h"
#include "config/ConfigFile.h"
#include "platform/LibraryMessages.h"
#include "platform/MediaStore.h"
#include "platform/PosixMedia.h"
#include "platform/PosixPlatform.h"

namespace {

using namespace tarn;

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

class Standin {
public:
    Standin(PosixPlatform& platform, std::string path, bool markOnStart)
        : platform_(platform), path_(std::move(path)), markOnStart_(markOnStart) {}

    // Every reload is answered only after this long (a hung utility).
    void holdReloads(int ms) { holdReloadMs_ = ms; }

    bool start() {
        const StartupValues names = deriveFileNames(path_, platform_.programPath());
        mainTitle_ = names.mainWindowTitle;
        main_ =
            platform_.registerWindow(kMainWindowClass, mainTitle_, Rect{},
                                     [this](std::uint32_t m, std::int64_t w, std::int64_t l) {
                                         return onMessage(kMainWindowClass, mainTitle_, m, w, l);
                                     });
        if (main_ == kNoWindow) {
            if (const std::optional<LinkProblem> problem = platform_.linkProblem()) {
                reportLinkProblem(*problem);
            } else {
                std::printf("cannot register the main window\n");
            }
            return false;
        }
        reload();
        return true;
    }

    void stop() {
        for (auto& [name, handle] : bars_) {
            platform_.unregisterWindow(handle);
        }
        bars_.clear();
        if (iconOwner_ != kNoWindow) {
            platform_.unregisterWindow(iconOwner_);
        }
        platform_.unregisterWindow(main_);
    }

    void command(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "quit") {
            stopRequested = 1;
        } else if (verb == "move") {
            // The name is what stands before the four numbers, blanks included.
            std::vector<std::string> words;
            for (std::string word; in >> word;) {
                words.push_back(word);
            }
            std::string name;
            Rect r;
            std::istringstream numbers;
            if (words.size() >= 5) {
                for (std::size_t i = 0; i + 4 < words.size(); ++i) {
                    name += (i > 0 ? " " : "") + words[i];
                }
                numbers.str(words[words.size() - 4] + " " + words[words.size() - 3] + " " +
                            words[words.size() - 2] + " " + words.back());
                numbers >> r.left >> r.top >> r.right >> r.bottom;
            } else {
                numbers.setstate(std::ios::failbit);
            }
            auto it = bars_.find(name);
            if (!numbers || it == bars_.end()) {
                std::printf("no bar window %s\n", name.c_str());
            } else {
                platform_.updateWindow(it->second, name, r);
                std::printf("moved %s to %d %d %d %d\n", name.c_str(), r.left, r.top, r.right,
                            r.bottom);
            }
        } else if (verb == "media") {
            printMedia();
        } else if (verb == "tray-owner") {
            std::string windowClass;
            std::string caption;
            in >> windowClass;
            std::getline(in >> std::ws, caption);
            addTrayOwner(windowClass, caption == "-" ? std::string() : caption);
        } else if (verb == "tray-click") {
            std::int64_t callback = 0;
            std::int64_t icon = 0;
            in >> callback >> icon;
            trayClick(callback, icon);
        } else if (verb == "send-1426") {
            std::int64_t callback = 0;
            std::int64_t icon = 0;
            std::string caption;
            in >> callback >> icon;
            std::getline(in >> std::ws, caption);
            send1426(callback, icon, caption);
        } else if (!verb.empty()) {
            std::printf("unknown command %s\n", verb.c_str());
        }
        std::fflush(stdout);
    }

private:
    // Like the editor, it names the folder and what is wrong with it; without the link nothing
    // reaches it, so it ends.
    static void reportLinkProblem(const LinkProblem& problem) {
        std::fprintf(stderr,
                     "tarnwick-standin: the folder of the link cannot be used: %s.\n"
                     "  %s\nNothing can reach the stand-in without the link; it ends.\n",
                     problem.reason.c_str(), problem.place.c_str());
    }

    std::int64_t onMessage(const char* windowClass, const std::string& title, std::uint32_t message,
                           std::int64_t wParam, std::int64_t lParam) {
        std::printf("message %u %lld %lld to %s \"%s\"\n", message, static_cast<long long>(wParam),
                    static_cast<long long>(lParam), windowClass, title.c_str());
        std::int64_t reply = 0;
        if (message == msg::kReload && holdReloadMs_ > 0) {
            std::printf("holding reload\n");
            std::fflush(stdout);
            ::poll(nullptr, 0, holdReloadMs_);
        }
        if (message == msg::kReload && wParam == -1 && markOnStart_) {
            mark();
        } else if (message == msg::kReload) {
            reload();
        } else if (message == msg::kLibraryTrayMonitorWindow) {
            reply = static_cast<std::int64_t>(trayOwner_);
        } else if (message == msg::kLibraryTrayMonitor) {
            // (window, window) watches for the next click and tells that window; (0, 0) stops.
            trayWatcher_ = static_cast<WindowHandle>(wParam);
            std::printf(trayWatcher_ != kNoWindow ? "tray watch for %llu\n" : "tray watch off\n",
                        static_cast<unsigned long long>(trayWatcher_));
        } else if (message == msg::kLibraryDisableHotKeys) {
            std::printf(wParam != 0 ? "hot keys off\n" : "hot keys on\n");
        }
        std::fflush(stdout);
        return reply;
    }

    // As the utility reads its wallpaper, screen saver and sounds.
    static void printMedia() {
        const std::string path = PosixMedia::defaultStorePath();
        MediaStore store;
        switch (store.load(path)) {
        case MediaStore::Loaded::Missing:
            std::printf("media store missing: %s\n", path.c_str());
            break;
        case MediaStore::Loaded::Unreadable:
            std::printf("media store unreadable: %s\n", path.c_str());
            break;
        case MediaStore::Loaded::Ok:
            for (const MediaStore::Value& v : store.values()) {
                std::printf("media %s %s=%s\n", v.section.c_str(), v.name.c_str(), v.value.c_str());
            }
            break;
        }
        std::printf("media end\n");
    }

    void addTrayOwner(const std::string& windowClass, const std::string& caption) {
        if (iconOwner_ != kNoWindow) {
            platform_.unregisterWindow(iconOwner_);
        }
        iconOwner_ = platform_.registerWindow(
            windowClass, caption, Rect{},
            [this, windowClass, caption](std::uint32_t m, std::int64_t w, std::int64_t l) {
                return onMessage(windowClass.c_str(), caption, m, w, l);
            });
        std::printf("tray owner %llu\n", static_cast<unsigned long long>(iconOwner_));
    }

    // The library sees the click, notes the icon's owner and tells the window that watches.
    void trayClick(std::int64_t callback, std::int64_t icon) {
        if (trayWatcher_ == kNoWindow) {
            std::printf("tray click unwatched\n");
            return;
        }
        const WindowHandle watcher = std::exchange(trayWatcher_, kNoWindow);
        trayOwner_ = iconOwner_;
        const std::optional<std::int64_t> reply =
            platform_.sendMessage(watcher, msg::kTrayIconCaptured, callback, icon);
        std::printf("tray click to %llu: reply %lld\n", static_cast<unsigned long long>(watcher),
                    static_cast<long long>(reply.value_or(-1)));
    }

    void send1426(std::int64_t callback, std::int64_t icon, const std::string& caption) {
        for (const WindowInfo& w : platform_.topLevelWindows()) {
            if (w.title == caption) {
                const std::optional<std::int64_t> reply =
                    platform_.sendMessage(w.handle, msg::kTrayIconCaptured, callback, icon);
                std::printf("sent 1426 to %s: reply %lld\n", caption.c_str(),
                            static_cast<long long>(reply.value_or(-1)));
                return;
            }
        }
        std::printf("no window %s\n", caption.c_str());
    }

    void mark() {
        Configuration config;
        if (loadConfigurationFile(path_, config).status == ReadResult::Status::Ok) {
            config.desktops[VirtualDesktop::kCount - 1].name = "marked";
            std::printf(saveConfigurationFile(path_, config) ? "marked\n" : "cannot mark\n");
        }
    }

    // Like the utility: read the file again and show the bars it asks for.
    void reload() {
        Configuration config;
        const ReadResult r = loadConfigurationFile(path_, config);
        if (r.status == ReadResult::Status::Damaged) {
            std::printf("configuration invalid: %s\n", r.damageTag.c_str());
        } else if (r.status != ReadResult::Status::Ok) {
            std::printf("configuration unreadable: %s\n", path_.c_str());
        } else {
            std::printf("configuration valid: %zu lists, %zu hot keys\n", config.lists.size(),
                        config.hotKeys.size());
            showBars(config);
        }
        std::fflush(stdout);
    }

    void showBars(const Configuration& config) {
        const ScreenMetrics m = platform_.screenMetrics();
        std::map<std::string, WindowHandle> kept;
        for (const CommandList& list : config.lists) {
            if (!(list.fixed.getUnsigned(CommandList::flagsA) & CommandList::kShowAsBar)) {
                continue;
            }
            const std::string name = list.listName();
            auto it = bars_.find(name);
            if (it != bars_.end()) { // an open bar keeps where the user put it
                kept[name] = it->second;
                bars_.erase(it);
                continue;
            }
            Rect r;
            r.left = static_cast<int>(list.fixed.get(CommandList::barLeft) * m.screenWidth);
            r.top = static_cast<int>(list.fixed.get(CommandList::barTop) * m.screenHeight);
            r.right =
                r.left + static_cast<int>(list.fixed.get(CommandList::barWidth) * m.iconWidth);
            r.bottom =
                r.top + static_cast<int>(list.fixed.get(CommandList::barHeight) * m.iconWidth);
            const WindowHandle bar = platform_.registerWindow(
                kToolbarWindowClass, name, r,
                [this, name](std::uint32_t msgId, std::int64_t w, std::int64_t l) {
                    return onMessage(kToolbarWindowClass, name, msgId, w, l);
                });
            if (bar != kNoWindow) {
                kept[name] = bar;
                std::printf("bar %s at %d %d %d %d\n", name.c_str(), r.left, r.top, r.right,
                            r.bottom);
            }
        }
        for (auto& [name, handle] : bars_) { // lists no longer shown as bars
            platform_.unregisterWindow(handle);
        }
        bars_ = std::move(kept);
    }

    PosixPlatform& platform_;
    std::string path_;
    bool markOnStart_;
    int holdReloadMs_ = 0;
    std::string mainTitle_;
    WindowHandle main_ = kNoWindow;
    WindowHandle trayOwner_ = kNoWindow;   // owner of the icon last clicked
    WindowHandle trayWatcher_ = kNoWindow; // the window TrayMonitor named, while it watches
    WindowHandle iconOwner_ = kNoWindow;
    std::map<std::string, WindowHandle> bars_;
};

int usage() {
    std::fprintf(stderr, "usage: tarnwick-standin [--screen WIDTHxHEIGHT] [--mark-on-start] "
                         "[--quit-at-eof] [--hung-window CAPTION] [--hold-reload MS] "
                         "FILE.tcf\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    ScreenMetrics metrics;
    std::string path;
    bool markOnStart = false;
    bool quitAtEof = false;
    std::optional<std::string> hungCaption;
    int holdReloadMs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screen" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &metrics.screenWidth, &metrics.screenHeight) != 2) {
                return usage();
            }
        } else if (arg == "--hold-reload" && i + 1 < argc) {
            holdReloadMs = std::atoi(argv[++i]);
        } else if (arg == "--hung-window" && i + 1 < argc) {
            hungCaption = argv[++i];
        } else if (arg == "--quit-at-eof") {
            quitAtEof = true;
        } else if (arg == "--mark-on-start") {
            markOnStart = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (path.empty()) {
            path = arg;
        } else {
            return usage();
        }
    }
    if (path.empty()) {
        return usage();
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    PosixPlatform platform;
    platform.setScreenMetrics(metrics);
    Standin standin(platform, path, markOnStart);
    standin.holdReloads(holdReloadMs);
    if (!standin.start()) {
        return 1;
    }
    std::optional<HungWindow> hung;
    if (hungCaption) {
        hung.emplace("TarnconfSheet", *hungCaption);
        if (!hung->open()) {
            return 1; // the folder was usable a moment ago; HungWindow says what failed
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);

    // It sleeps until a message, a line of input or a signal arrives. The signals get through
    // only while it sleeps, so a stop request between the check and the wait is not missed.
    sigset_t stopSignals;
    sigset_t whileWaiting;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, &whileWaiting);
    const int incoming = platform.incomingDescriptor();
    // Only a platform without a descriptor to watch is asked on a timer.
    const timespec fallbackPoll{0, 50 * 1000 * 1000};

    std::string pending;
    bool inputOpen = true;
    while (!stopRequested) {
        std::vector<pollfd> fds;
        if (inputOpen) {
            fds.push_back({STDIN_FILENO, POLLIN, 0});
        }
        if (incoming >= 0) {
            fds.push_back({incoming, POLLIN, 0});
        }
        if (hung) {
            hung->addDescriptors(fds);
        }
        const int ready =
            ::ppoll(fds.data(), fds.size(), incoming >= 0 ? nullptr : &fallbackPoll, &whileWaiting);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        platform.processIncoming(0);
        if (hung) {
            hung->service();
        }
        if (inputOpen && fds[0].revents != 0) {
            char buffer[512];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                inputOpen = false; // no more steering; serve until a signal, or end
                if (quitAtEof) {
                    break;
                }
            } else {
                pending.append(buffer, static_cast<std::size_t>(n));
                std::size_t eol;
                while ((eol = pending.find('\n')) != std::string::npos) {
                    standin.command(pending.substr(0, eol));
                    pending.erase(0, eol + 1);
                }
            }
        }
    }
    standin.stop();
    return 0;
}
