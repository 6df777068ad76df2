#include "platform/WakePipe.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tarn {

WakePipe::WakePipe() {
    int ends[2];
#ifdef __linux__
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) < 0) {
        return;
    }
#else
    if (::pipe(ends) < 0) {
        return;
    }
    for (int fd : ends) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
#endif
    m_read = ends[0];
    m_write = ends[1];
}

WakePipe::~WakePipe() {
    if (m_read >= 0) {
        ::close(m_read);
        ::close(m_write);
    }
}

void WakePipe::raise() {
    if (m_read < 0 || m_raised) {
        return; // one byte is enough to be readable
    }
    const char byte = 1;
    ssize_t written;
    do {
        written = ::write(m_write, &byte, 1);
    } while (written < 0 && errno == EINTR);
    m_raised = written == 1;
}

void WakePipe::clear() {
    if (m_read < 0 || !m_raised) {
        return;
    }
    char buffer[16];
    for (;;) {
        const ssize_t got = ::read(m_read, buffer, sizeof buffer);
        if (got > 0 || (got < 0 && errno == EINTR)) {
            continue;
        }
        break;
    }
    m_raised = false;
}

} // namespace tarn
