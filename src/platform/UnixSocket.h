#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tarn {

using Deadline = std::chrono::steady_clock::time_point;

// An owned Unix-domain stream socket. The descriptor is non-blocking and close-on-exec; every
// wait is bounded by a deadline, so a peer that stops answering never hangs the caller, and a
// peer that goes away never raises SIGPIPE.
class UnixSocket {
public:
    enum class ConnectResult {
        Connected,
        Busy,    // the listener exists but its queue is full
        Refused, // a socket file with nobody listening: its owner is gone
        Missing, // no socket file
        Failed,  // anything else (path too long, no permission, out of descriptors)
    };

    enum class ReadResult { Data, WouldBlock, Closed, Failed };

    UnixSocket() = default;
    explicit UnixSocket(int fd) : m_fd(fd) {}
    ~UnixSocket() { close(); }
    UnixSocket(UnixSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UnixSocket& operator=(UnixSocket&& other) noexcept;
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

    bool valid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();

    // Longest socket path that fits the address, without its terminating NUL.
    static std::size_t maxPathLength();

    // Binds to a path that must not exist yet and listens; invalid on failure.
    static UnixSocket listenAt(const std::string& path, int backlog = 64);
    // One attempt, without waiting.
    static ConnectResult connectTo(const std::string& path, UnixSocket& connected);
    // Retries while the listener is busy, until the deadline.
    static ConnectResult connectBefore(const std::string& path, Deadline deadline,
                                       UnixSocket& connected);
    // Two connected sockets (for tests of the credential check).
    static std::pair<UnixSocket, UnixSocket> pair();

    // A connection waiting on this listener, or an invalid socket when none does.
    UnixSocket acceptOne() const;

    // User id of the process at the other end, as the kernel reports it.
    std::optional<std::uint32_t> peerUid() const;
    // Process id at the other end, where the kernel tells it (0 where it does not).
    std::int64_t peerPid() const;
    // The check made on every connection, in both directions: the peer runs as `uid`.
    bool peerHasUid(std::uint32_t uid) const;

    bool sendAll(const void* data, std::size_t size, Deadline deadline) const;
    bool receiveAll(void* data, std::size_t size, Deadline deadline) const;
    // Reads what has arrived, at most `size` bytes; `got` is the count read.
    ReadResult receiveSome(void* data, std::size_t size, std::size_t& got) const;

    // Waits until the socket is readable (or closed); false at the deadline.
    bool waitReadable(Deadline deadline) const;

private:
    int m_fd = -1;
};

// Milliseconds from now to the deadline, for poll(): 0 when past, capped to fit an int.
int millisecondsUntil(Deadline deadline);

} // namespace tarn
