// tarnwick-standin.exe: the Win32 stand-in of the utility, for the bridge's end-to-end test
// under wine. It registers the utility's main window ("TarnwickMain", titled "Tarnwick NAME"),
// prints "ready", and then every message it receives, one line each, as the Linux stand-in
// does; the calls of its library (tarn.dll beside it) show as "hot keys off", "hot keys on",
// "tray watch for HANDLE" and "tray watch off". Lines on its input: "tray-owner CLASS CAPTION"
// registers a program's window that owns a tray icon, "tray-click CALLBACK ICON" plays the
// user's click on a tray icon (1426 to the window that watches), "quit" ends it, as does the end
// of the input.
//
//   tarnwick-standin.exe NAME

#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/LibraryMessages.h"
#include "platform/Platform.h"
#include "platform/Win32Platform.h"

namespace tarn {
namespace {

constexpr UINT kInputArrived = WM_APP + 1;

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class Standin {
public:
    int run(const std::string& name) {
        title_ = "Tarnwick " + name;
        main_ = platform_.registerWindow(
            kMainWindowClass, title_, Rect{},
            [this](std::uint32_t m, std::int64_t w, std::int64_t l) { return receive(m, w, l); });
        if (main_ == kNoWindow) {
            say("cannot register the main window");
            return 1;
        }
        std::thread([this] { readInput(); }).detach();
        say("ready");
        while (!quit_) {
            platform_.processIncoming(-1);
        }
        platform_.unregisterWindow(main_);
        return 0;
    }

private:
    void readInput() {
        char line[512];
        while (std::fgets(line, sizeof line, stdin) != nullptr) {
            {
                const std::lock_guard<std::mutex> guard(lock_);
                input_ += line;
            }
            ::PostMessageA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(main_)),
                           kInputArrived, 0, 0);
        }
        ::PostMessageA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(main_)), kInputArrived, 1,
                       0);
    }

    std::int64_t receive(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
        if (message == kInputArrived) {
            std::string lines;
            {
                const std::lock_guard<std::mutex> guard(lock_);
                lines.swap(input_);
            }
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);) {
                command(line);
            }
            quit_ = quit_ || wParam == 1;
            return 0;
        }
        say("message " + std::to_string(message) + " " + std::to_string(wParam) + " " +
            std::to_string(lParam) + " to " + kMainWindowClass + " \"" + title_ + "\"");
        if (message == msg::kLibraryDisableHotKeys) {
            say(wParam != 0 ? "hot keys off" : "hot keys on");
        } else if (message == msg::kLibraryTrayMonitor) {
            watcher_ = static_cast<WindowHandle>(wParam);
            say(watcher_ != kNoWindow ? "tray watch for " + std::to_string(watcher_)
                                      : "tray watch off");
        } else if (message == msg::kLibraryTrayMonitorWindow) {
            // The owner of the icon clicked last; the stand-in's own icons without another.
            return static_cast<std::int64_t>(owner_ != kNoWindow ? owner_ : main_);
        }
        return 0;
    }

    void command(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "quit") {
            quit_ = true;
        } else if (verb == "tray-owner") {
            std::string windowClass;
            std::string caption;
            in >> windowClass;
            std::getline(in >> std::ws, caption);
            ownerTitle_ = windowClass + " \"" + caption + "\"";
            owner_ = platform_.registerWindow(
                windowClass, caption, Rect{10, 10, 50, 50},
                [this](std::uint32_t m, std::int64_t w, std::int64_t l) -> std::int64_t {
                    say("message " + std::to_string(m) + " " + std::to_string(w) + " " +
                        std::to_string(l) + " to " + ownerTitle_);
                    return 0;
                });
            say(owner_ != kNoWindow ? "tray owner " + std::to_string(owner_)
                                    : "cannot register the tray owner");
        } else if (verb == "tray-click") {
            std::int64_t callback = 0;
            std::int64_t icon = 0;
            in >> callback >> icon;
            if (watcher_ == kNoWindow) {
                say("tray click unwatched");
                return;
            }
            const auto reply =
                platform_.sendMessage(watcher_, msg::kTrayIconCaptured, callback, icon);
            say("tray click to " + std::to_string(watcher_) + ": " +
                (reply ? "answered" : "no answer"));
        } else if (!verb.empty()) {
            say("unknown command " + verb);
        }
    }

    Win32Platform platform_;
    WindowHandle main_ = kNoWindow;
    WindowHandle watcher_ = kNoWindow;
    WindowHandle owner_ = kNoWindow;
    std::string ownerTitle_;
    std::string title_;
    std::mutex lock_;
    std::string input_;
    bool quit_ = false;
};

} // namespace
} // namespace tarn

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick-standin.exe NAME\n");
        return 2;
    }
    tarn::Standin standin;
    return standin.run(argv[1]);
}
