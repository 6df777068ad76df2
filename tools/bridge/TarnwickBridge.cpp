// tarnwick-bridge.exe: runs under wine in the prefix of a utility that runs there, and relays
// between the utility's windows and library and the Linux editor, which starts it with pipes
// on its standard input and output (see WineBridgeProtocol.h for the lines they exchange).
// Ends when its input ends.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/Platform.h"
#include "platform/Win32Platform.h"
#include "platform/WineBridgeProtocol.h"

namespace tarn {
namespace {

constexpr UINT kRequestArrived = WM_APP + 1;

void writeLine(const std::string& line) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const std::string text = line + "\n";
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD n = 0;
        if (!::WriteFile(out, text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                         nullptr) ||
            n == 0) {
            return;
        }
        done += n;
    }
}

// Lines from the editor, read on a thread of their own and handed to the window's thread.
class RequestQueue {
public:
    void push(std::string line) {
        const std::lock_guard<std::mutex> guard(lock_);
        lines_.push_back(std::move(line));
    }
    bool pop(std::string& line) {
        const std::lock_guard<std::mutex> guard(lock_);
        if (lines_.empty()) {
            return false;
        }
        line = std::move(lines_.front());
        lines_.pop_front();
        return true;
    }

private:
    std::mutex lock_;
    std::deque<std::string> lines_;
};

bool isUtilityClass(const std::string& windowClass) {
    return windowClass == kMainWindowClass || windowClass == kToolbarWindowClass;
}

class Bridge {
public:
    int run() {
        own_ = platform_.registerWindow(
            wine::kBridgeWindowClass, "Tarnwick bridge", Rect{},
            [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
                return receive(message, wParam, lParam);
            });
        if (own_ == kNoWindow) {
            return 1;
        }
        std::thread reader([this] { readInput(); });
        reader.detach(); // it ends with the process, blocked in its read or not
        writeLine(wine::kReady);
        while (!quit_) {
            platform_.processIncoming(-1);
        }
        // The watch of a tray icon must not outlive its relay.
        if (watching_) {
            platform_.trayMonitor(kNoWindow, kNoWindow);
        }
        return 0;
    }

private:
    void readInput() {
        HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
        std::string pending;
        char buffer[4096];
        for (;;) {
            DWORD n = 0;
            if (!::ReadFile(in, buffer, sizeof buffer, &n, nullptr) || n == 0) {
                break;
            }
            pending.append(buffer, n);
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                pending.erase(0, end + 1);
                if (line.size() <= wine::kMaxLineLength) {
                    queue_.push(std::move(line));
                }
            }
            if (pending.size() > wine::kMaxLineLength) {
                pending.clear(); // no request is that long: what is left is noise
            }
            ::PostMessageA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(own_)),
                           kRequestArrived, 0, 0);
        }
        queue_.push(std::string(wine::kQuit));
        ::PostMessageA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(own_)), kRequestArrived,
                       0, 0);
    }

    std::int64_t receive(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
        if (message == kRequestArrived) {
            std::string line;
            while (queue_.pop(line)) {
                handle(line);
            }
            return 0;
        }
        if (message == msg::kTrayIconCaptured && watching_) {
            writeLine(wine::eventLine(message, wParam, lParam));
            return 0;
        }
        return 0;
    }

    void handle(const std::string& line) {
        const wine::Request r = wine::parseRequest(line);
        using K = wine::Request::Kind;
        switch (r.kind) {
        case K::Quit:
            quit_ = true;
            return;
        case K::Invalid:
            writeLine(wine::replyNone());
            return;
        case K::Find:
            // Only the utility's windows are relayed.
            writeLine(wine::replyHandle(
                isUtilityClass(r.text) ? platform_.findWindow(r.text, r.title) : kNoWindow));
            return;
        case K::List: {
            std::vector<WindowInfo> windows;
            for (const WindowInfo& w : platform_.topLevelWindows()) {
                if (isUtilityClass(w.windowClass)) {
                    windows.push_back(w);
                }
            }
            writeLine(wine::replyWindows(windows));
            return;
        }
        case K::Send:
        case K::Post:
        case K::Rect:
        case K::Describe:
            if (!mayReach(r.window)) {
                writeLine(wine::replyNone());
                return;
            }
            break;
        default:
            break;
        }
        switch (r.kind) {
        case K::Send:
            if (const auto result =
                    platform_.sendMessage(r.window, r.message, r.wParam, r.lParam)) {
                writeLine(wine::replyNumber(*result));
            } else {
                writeLine(wine::replyNone());
            }
            return;
        case K::Post:
            writeLine(wine::replyNumber(
                platform_.postMessage(r.window, r.message, r.wParam, r.lParam) ? 1 : 0));
            return;
        case K::Rect:
            if (const auto rect = platform_.windowRect(r.window)) {
                writeLine(wine::replyRect(*rect));
            } else {
                writeLine(wine::replyNone());
            }
            return;
        case K::Describe:
            if (const auto w = platform_.describeWindow(r.window)) {
                writeLine(wine::replyDescription(*w));
            } else {
                writeLine(wine::replyNone());
            }
            return;
        case K::Module:
            writeLine(wine::replyText(platform_.moduleFileNameOfWindow(r.window)));
            return;
        case K::HotKeys:
            platform_.disableHotKeys(r.wParam != 0);
            writeLine(wine::replyNumber(1));
            return;
        case K::Tray:
            // The library tells this window, which tells the editor.
            watching_ = r.wParam != 0;
            platform_.trayMonitor(watching_ ? own_ : kNoWindow, watching_ ? own_ : kNoWindow);
            writeLine(wine::replyNumber(1));
            return;
        case K::TrayWindow:
            trayOwner_ = platform_.trayMonitorWindow();
            writeLine(wine::replyHandle(trayOwner_));
            return;
        default:
            writeLine(wine::replyNone());
            return;
        }
    }

    // Through the bridge the editor reaches the utility's windows and the owner of the tray
    // icon the library detected last (whose click the user tests), never any other window.
    bool mayReach(WindowHandle window) {
        if (window != kNoWindow && window == trayOwner_) {
            return true;
        }
        const std::optional<DesktopWindow> w = platform_.describeWindow(window);
        return w && isUtilityClass(w->windowClass);
    }

    Win32Platform platform_;
    WindowHandle own_ = kNoWindow;
    RequestQueue queue_;
    bool quit_ = false;
    bool watching_ = false;
    WindowHandle trayOwner_ = kNoWindow;
};

} // namespace
} // namespace tarn

int main() {
    tarn::Bridge bridge;
    return bridge.run();
}
