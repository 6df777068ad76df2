/*
 * Moves bytes between local processes over Unix-domain stream sockets. Descriptors are made
 * non-blocking by prepare(), so waiting happens in poll(), in most cases against a Deadline from
 * the caller. One side is built by listenAt() and acceptOne(), the other by connectTo() or its
 * retrying form connectBefore(); sendAll() and receiveAll() then loop over partial transfers on
 * either end. Failures come back as an empty socket, an empty optional, false or a result value,
 * never as an exception thrown here.
 */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE // SO_PEERCRED, accept4
#endif

#include "platform/UnixSocket.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarn {

namespace {

#ifdef MSG_NOSIGNAL
// With this flag, sending to a peer that has closed fails with EPIPE; without it the signal would
// by default end the process.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0; // SO_NOSIGPIPE is set on the socket instead
#endif

// Non-blocking, close-on-exec and without SIGPIPE: the form every descriptor here takes.
bool prepare(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and kept.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        return false;
    }
    int fdFlags = ::fcntl(fd, F_GETFD);
    if (fdFlags < 0 || ::fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC) < 0) {
        return false;
    }
#ifdef SO_NOSIGPIPE
    int on = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) < 0) {
        return false;
    }
#endif
    return true;
}

UnixSocket newSocket() {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return {};
    }
    // Wrapped before prepare() runs, so the early return leaves the descriptor to its owner.
    UnixSocket socket(fd);
    if (!prepare(fd)) {
        return {};
    }
    return socket;
}

// False when the path does not fit: it is refused, never cut.
bool makeAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The limit leaves one byte of the zeroed sun_path untouched, which ends the string. An
    // embedded NUL would make the system see a shorter path than the caller gave.
    if (path.empty() || path.size() > UnixSocket::maxPathLength() ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// True means poll() reported something, which may be an error or hang-up and not the event asked
// for; the caller's next socket call finds out which. After a signal the time left is worked out
// again, so interruptions don't stretch the wait.
bool waitFor(int fd, short events, Deadline deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

} // namespace

int millisecondsUntil(Deadline deadline) {
    auto now = std::chrono::steady_clock::now();
    if (deadline <= now) {
        return 0;
    }
    // Rounded up: with 0.4 ms left the result is 1, whereas rounding down would give poll() a
    // timeout of 0 and end the wait early.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

UnixSocket& UnixSocket::operator=(UnixSocket&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void UnixSocket::close() {
    if (m_fd >= 0) {
        // Not retried on EINTR: the descriptor is released either way.
        ::close(m_fd);
        // -1 marks the socket as empty, so a second close() does nothing and can't hit a
        // descriptor number that has been reused.
        m_fd = -1;
    }
}

std::size_t UnixSocket::maxPathLength() {
    return sizeof(sockaddr_un::sun_path) - 1;
}

// The path must not exist yet: bind() fails on an existing file, even one left by a dead process,
// and nothing is removed here to make room.
UnixSocket UnixSocket::listenAt(const std::string& path, int backlog) {
    sockaddr_un address;
    if (!makeAddress(path, address)) {
        return {};
    }
    UnixSocket socket = newSocket();
    if (!socket.valid() ||
        ::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        return {};
    }
    // bind() has already created the file, so a failure from here on has to remove it again.
    if (::listen(socket.fd(), backlog) < 0) {
        ::unlink(path.c_str());
        return {};
    }
    return socket;
}

// The target is emptied first and filled only on success, so any result but Connected leaves it
// empty.
UnixSocket::ConnectResult UnixSocket::connectTo(const std::string& path, UnixSocket& connected) {
    connected.close();
    sockaddr_un address;
    if (!makeAddress(path, address)) {
        return ConnectResult::Failed;
    }
    UnixSocket socket = newSocket();
    if (!socket.valid()) {
        return ConnectResult::Failed;
    }
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        connected = std::move(socket);
        return ConnectResult::Connected;
    }
    switch (errno) {
    // A non-blocking local connect reports a full listener queue this way on Linux. The second
    // label is compiled only where the two values differ, since duplicate case labels are an
    // error.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
        return ConnectResult::Busy;
    case EINPROGRESS: {
        // Some systems finish local connections asynchronously.
        if (!waitFor(socket.fd(), POLLOUT,
                     std::chrono::steady_clock::now() + std::chrono::seconds(1))) {
            return ConnectResult::Busy;
        }
        // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) < 0) {
            return ConnectResult::Failed;
        }
        if (error == 0) {
            connected = std::move(socket);
            return ConnectResult::Connected;
        }
        return error == ECONNREFUSED ? ConnectResult::Refused : ConnectResult::Failed;
    }
    case ECONNREFUSED:
        return ConnectResult::Refused;
    case ENOENT:
        return ConnectResult::Missing;
    default:
        return ConnectResult::Failed;
    }
}

// Only Busy is retried, each time with a new socket. The deadline is tested after the attempt, so
// one that has already passed still gets one try. The pause is at most 10 ms and shrinks near the
// end: with 3 ms left it is 3.
UnixSocket::ConnectResult UnixSocket::connectBefore(const std::string& path, Deadline deadline,
                                                    UnixSocket& connected) {
    for (;;) {
        ConnectResult result = connectTo(path, connected);
        if (result != ConnectResult::Busy || std::chrono::steady_clock::now() >= deadline) {
            return result;
        }
        // The listener's queue is full; it drains as soon as its owner looks at it again.
        ::poll(nullptr, 0, std::min(10, millisecondsUntil(deadline)));
    }
}

std::pair<UnixSocket, UnixSocket> UnixSocket::pair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) < 0) {
        return {};
    }
    // Both ends get an owner before either is prepared, so a failure on one doesn't lose the
    // other.
    UnixSocket first(fds[0]);
    UnixSocket second(fds[1]);
    if (!prepare(first.fd()) || !prepare(second.fd())) {
        return {};
    }
    return {std::move(first), std::move(second)};
}

// An empty result means either that no connection is waiting or that accepting failed. A
// connection dropped by its peer while queued is skipped and the next one is tried.
UnixSocket UnixSocket::acceptOne() const {
    for (;;) {
#ifdef __linux__
        int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
#else
        int fd = ::accept(m_fd, nullptr, nullptr);
#endif
        if (fd >= 0) {
            UnixSocket socket(fd);
            if (!prepare(fd)) {
                return {};
            }
            return socket;
        }
        if (errno != EINTR && errno != ECONNABORTED) {
            return {};
        }
    }
}

// The answer comes from the kernel, not from anything the peer sends.
std::optional<std::uint32_t> UnixSocket::peerUid() const {
#if defined(SO_PEERCRED) && defined(__linux__)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) < 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(credentials.uid);
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(m_fd, &uid, &gid) < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(uid);
#endif
}

std::int64_t UnixSocket::peerPid() const {
#if defined(SO_PEERCRED) && defined(__linux__)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) < 0 ||
        length != sizeof credentials) {
        return 0;
    }
    return static_cast<std::int64_t>(credentials.pid);
#else
    // 0 stands for an unknown process, as on the failure path above.
    return 0;
#endif
}

// A peer whose user can't be found out counts as a mismatch.
bool UnixSocket::peerHasUid(std::uint32_t uid) const {
    std::optional<std::uint32_t> peer = peerUid();
    return peer.has_value() && *peer == uid;
}

// The deadline matters only once the send buffer is full. After false, part of the data may
// already have gone out, so the stream can't be resumed at a message boundary.
bool UnixSocket::sendAll(const void* data, std::size_t size, Deadline deadline) const {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::send(m_fd, bytes, size, kSendFlags);
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(m_fd, POLLOUT, deadline)) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

// The size must not be 0: recv() would then return 0, which is reported as Closed.
UnixSocket::ReadResult UnixSocket::receiveSome(void* data, std::size_t size,
                                               std::size_t& got) const {
    got = 0;
    for (;;) {
        ssize_t read = ::recv(m_fd, data, size, 0);
        if (read > 0) {
            got = static_cast<std::size_t>(read);
            return ReadResult::Data;
        }
        if (read == 0) {
            return ReadResult::Closed;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return ReadResult::WouldBlock;
        }
        return ReadResult::Failed;
    }
}

// For 8 bytes arriving as 5 and then 3, the second read asks for 3 at offset 5. On false the
// buffer may be partly filled, and those bytes are gone from the socket.
bool UnixSocket::receiveAll(void* data, std::size_t size, Deadline deadline) const {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        std::size_t got = 0;
        switch (receiveSome(bytes, size, got)) {
        case ReadResult::Data:
            bytes += got;
            size -= got;
            break;
        case ReadResult::WouldBlock:
            if (!waitReadable(deadline)) {
                return false;
            }
            break;
        case ReadResult::Closed:
        case ReadResult::Failed:
            return false;
        }
    }
    return true;
}

// Also true when the peer has hung up; the read that follows then reports Closed.
bool UnixSocket::waitReadable(Deadline deadline) const {
    return waitFor(m_fd, POLLIN, deadline);
}

} // namespace tarn
