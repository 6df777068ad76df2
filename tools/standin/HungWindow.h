#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <poll.h>

#include "platform/UnixSocket.h"
#include "platform/WindowRegistry.h"

namespace tarn {

// A window that takes part in the link but never answers, as the window of a hung process
// does: its connections are taken and read, and never answered. It says what reaches it and
// when a sender gives up, so that one can see how long a sender waits.
class HungWindow {
public:
    HungWindow(const std::string& windowClass, const std::string& title);
    ~HungWindow();
    HungWindow(const HungWindow&) = delete;
    HungWindow& operator=(const HungWindow&) = delete;

    // False when the window cannot be registered (the reason is printed).
    bool open();
    // The descriptors to wait on.
    void addDescriptors(std::vector<pollfd>& fds) const;
    // Takes new connections, reads what arrived and notes senders that gave up.
    void service();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        UnixSocket socket;
        std::string request;
        Clock::time_point since;
        bool waits = false; // a sent message, whose sender waits for the reply
    };

    std::string windowClass_;
    std::string title_;
    WindowRegistry registry_;
    WindowHandle handle_ = kNoWindow;
    UnixSocket listener_;
    std::vector<Connection> connections_;
};

} // namespace tarn
