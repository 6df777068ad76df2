/*
 * Runs an Xvfb as a child process and learns its display number through a pipe. The constructor
 * looks the program up in PATH, forks, and waits for the number that the server writes; it ends
 * with either m_display or m_problem set, and started() goes by the first. The destructor ends the
 * child and reaps it, also when the start failed after the fork.
 */
#include "support/XvfbServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

namespace tarn::test {

namespace {

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/usr/bin:/bin" start goes 0, 9, 14 and stops past the size of 13.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        // An empty entry, as in "a::b", is skipped and not taken for the current folder.
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

XvfbServer::XvfbServer() {
    const std::string program = findProgram("Xvfb");
    if (program.empty()) {
        m_problem = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        m_problem = "no pipe";
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
#ifdef __linux__
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that crashes takes its server along
#endif
        ::close(fds[0]);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        // The write end stays open across execl, as pipe() sets no close-on-exec flag.
        const std::string fd = std::to_string(fds[1]);
        ::execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                "1024x768x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        m_problem = "cannot start Xvfb";
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // A timeout or an interrupted poll only leads back to the deadline check.
        if (::poll(&p, 1, 200) <= 0) {
            continue;
        }
        char c = 0;
        const ssize_t n = ::read(fds[0], &c, 1);
        // End of file arrives once the child is gone, because the parent closed its own write end
        // above.
        if (n <= 0 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(fds[0]);
    // m_pid stays set here, so the destructor still reaps the child.
    if (number.empty()) {
        m_problem = "Xvfb did not start";
        return;
    }
    m_display = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace tarn::test
