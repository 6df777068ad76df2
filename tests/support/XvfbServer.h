#pragma once

#include <string>

#include <sys/types.h>

namespace tarn::test {

// A virtual X server of the test's own on a free display, which the server picks itself
// (-displayfd); gone with the object. Without Xvfb on the machine, started() is false.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool started() const { return !m_display.empty(); }
    // ":N", to connect to.
    const std::string& display() const { return m_display; }
    // Why it did not start.
    const std::string& problem() const { return m_problem; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_problem;
};

} // namespace tarn::test
