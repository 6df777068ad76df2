#pragma once

#include "platform/Platform.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tarn::test {

// A running program with pipes on its standard input and output. It is expected to exit when
// its input closes, which the destructor does; one that does not is killed.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // The next line it printed, without the newline; nullopt at its end or after `limit` (a
    // safety net only: tests wait for lines, never for time).
    std::optional<std::string> readLine(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Reads "ready <handle>"; kNoWindow when the program said anything else.
    WindowHandle waitReady();
    // Writes one line to its standard input.
    bool writeLine(const std::string& line);
    // Reads lines until one starts with `prefix`; that line, or nullopt at the end.
    std::optional<std::string> waitFor(const std::string& prefix);
    // Waits for it to exit by itself; its exit status, or nullopt when it did not.
    std::optional<int> waitExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Closes its input, reads what it still prints until it exits, and reaps it.
    std::vector<std::string> finish();
    // Kills it and reaps it at once (leaving its files behind).
    void kill();

private:
    bool reap(std::chrono::milliseconds limit);

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
};

} // namespace tarn::test
