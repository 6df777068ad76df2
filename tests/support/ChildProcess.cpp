/*
 * Starts a program with pipes on its standard input and output and talks to it line by line.
 * Output gathers in m_buffer, from which readLine cuts the lines that waitReady, waitFor and
 * finish work on. A positive m_pid means a child not yet reaped; whoever reaps it resets the
 * value, so that later calls do not wait for it again. A descriptor of -1 stands for a closed pipe
 * end.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarn::test {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int input[2];
    int output[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 below
    // do not carry the flag. A child that inherited the write end of its own input would never see
    // that input end.
    if (::pipe2(input, O_CLOEXEC) < 0) {
        return;
    }
    if (::pipe2(output, O_CLOEXEC) < 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must be complete before this loop and stay
    // unchanged until the spawn returns.
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t pid = -1;
    int spawned = ::posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
    // The child holds its own copies by now. If output[1] stayed open here, readLine would never
    // see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (spawned == 0) {
        m_pid = pid;
    } else {
        closeFd(m_input);
        closeFd(m_output);
    }
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        finish();
    }
    closeFd(m_input);
    closeFd(m_output);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // One read can bring several lines, so the buffer is served first, even after the pipe has
        // closed or with a limit of zero.
        std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        if (m_output < 0) {
            return std::nullopt;
        }
        // Worked out afresh each round, so interrupted calls and partial lines do not stretch the
        // limit.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd entry{m_output, POLLIN, 0};
        int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char chunk[512];
        ssize_t got = ::read(m_output, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // The next round finds no newline and no open pipe, and returns nullopt.
            closeFd(m_output);
            continue;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

WindowHandle ChildProcess::waitReady() {
    std::optional<std::string> line = readLine();
    const std::string prefix = "ready ";
    if (!line || line->rfind(prefix, 0) != 0) {
        return kNoWindow;
    }
    return std::strtoull(line->c_str() + prefix.size(), nullptr, 10);
}

// Closing the input tells the child to exit. Its output is drained before reaping, since a child
// with much left to print would block on a full pipe. Once the child has been reaped, this returns
// no lines.
std::vector<std::string> ChildProcess::finish() {
    std::vector<std::string> lines;
    closeFd(m_input);
    if (m_pid <= 0) {
        return lines;
    }
    // The ten seconds apply to each line, not to the whole output.
    while (std::optional<std::string> line = readLine(std::chrono::seconds(10))) {
        lines.push_back(*line);
    }
    if (!reap(std::chrono::seconds(10))) {
        kill();
    }
    return lines;
}

void ChildProcess::kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap(std::chrono::seconds(10));
        m_pid = -1;
    }
}

bool ChildProcess::reap(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        // An error other than an interruption also counts as reaped, as there is no child left to
        // wait for.
        if (done == m_pid || (done < 0 && errno != EINTR)) {
            m_pid = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// write may take only part of the data, so the loop resumes at done until the newline is out too.
// A closed input gives false.
bool ChildProcess::writeLine(const std::string& line) {
    const std::string data = line + "\n";
    std::size_t done = 0;
    while (m_input >= 0 && done < data.size()) {
        const ssize_t n = ::write(m_input, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return done == data.size();
}

// Lines that do not match are dropped for good, and the time limit of readLine starts again with
// each line.
std::optional<std::string> ChildProcess::waitFor(const std::string& prefix) {
    while (std::optional<std::string> line = readLine()) {
        if (line->rfind(prefix, 0) == 0) {
            return line;
        }
    }
    return std::nullopt;
}

std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            // A child ended by a signal reports 128 plus its number, as shells do: SIGKILL, 9,
            // gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (done < 0 && errno != EINTR) {
            m_pid = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

} // namespace tarn::test
