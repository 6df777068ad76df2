#pragma once

namespace tarn {

// A descriptor that poll() sees readable while the pipe is raised. It wakes a loop that sleeps
// on descriptors when work arrives that no socket shows: a message queued inside this process.
class WakePipe {
public:
    WakePipe(); // invalid (fd() is -1) when the system has no pipe to give
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // The end to watch for reading.
    int fd() const { return m_read; }
    void raise();
    // Readable no more, until the next raise().
    void clear();

private:
    int m_read = -1;
    int m_write = -1;
    bool m_raised = false;
};

} // namespace tarn
