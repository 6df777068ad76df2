/*
 * Registers a window in the link's folder and listens on its socket but never writes a reply, so a
 * sender is left waiting until it gives up by itself. open() has to succeed first; the caller then
 * polls what addDescriptors() lists and calls service() after each wake-up. handle_ tells the
 * destructor whether there is a registration to undo.
 */
#include "HungWindow.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include <unistd.h>

#include "platform/LinkProtocol.h"
#include "platform/WindowEntry.h"

namespace tarn {

HungWindow::HungWindow(const std::string& windowClass, const std::string& title)
    : windowClass_(windowClass), title_(title), registry_(WindowRegistry::folderFromEnvironment()) {
}

HungWindow::~HungWindow() {
    // handle_ is set only at the end of a successful open(), so a window that was never registered
    // removes nothing. The entry goes before the socket closes, so it does not point at a dead
    // socket.
    if (handle_ != kNoWindow) {
        registry_.removeEntry(handle_);
        listener_.close();
        registry_.removeWindowFiles(handle_);
    }
}

bool HungWindow::open() {
    if (!registry_.usable()) {
        return false; // reported by the caller, like every other use of the folder
    }
    std::random_device random;
    // The mask keeps the draw clear of the process id above it, and the OR makes it odd and so
    // never zero: a masked draw of 6 becomes 7.
    const WindowHandle serial = (random() & ((1u << kWindowSerialBits) - 1)) | 1;
    const WindowHandle handle =
        (static_cast<WindowHandle>(::getpid()) << kWindowSerialBits) | serial;
    // Binding a Unix socket fails on a path that already exists, so leftovers under this handle go
    // first.
    registry_.removeWindowFiles(handle);
    listener_ = UnixSocket::listenAt(registry_.socketPath(handle));
    if (!listener_.valid()) {
        std::printf("cannot register the hung window\n");
        return false;
    }
    WindowEntry entry;
    entry.handle = handle;
    entry.pid = ::getpid();
    entry.windowClass = windowClass_;
    entry.title = title_;
    entry.created = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // The entry is written once the socket listens, so whoever finds it can connect. On failure
    // the undoing happens here, because handle_ is still unset and the destructor would skip it.
    if (!registry_.writeEntry(entry)) {
        listener_.close();
        registry_.removeWindowFiles(handle);
        std::printf("cannot register the hung window\n");
        return false;
    }
    handle_ = handle;
    return true;
}

void HungWindow::addDescriptors(std::vector<pollfd>& fds) const {
    if (listener_.valid()) {
        fds.push_back({listener_.fd(), POLLIN, 0});
    }
    for (const Connection& c : connections_) {
        fds.push_back({c.socket.fd(), POLLIN, 0});
    }
}

void HungWindow::service() {
    for (UnixSocket s = listener_.acceptOne(); s.valid(); s = listener_.acceptOne()) {
        connections_.push_back({std::move(s), {}, Clock::now(), false});
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
        char buffer[64];
        std::size_t got = 0;
        UnixSocket::ReadResult r = UnixSocket::ReadResult::WouldBlock;
        while ((r = it->socket.receiveSome(buffer, sizeof buffer, got)) ==
               UnixSocket::ReadResult::Data) {
            // Measured before the append, so the request is decoded only once, by the read that
            // brings it to full length.
            const bool complete = it->request.size() >= kLinkRequestSize;
            it->request.append(buffer, got);
            if (!complete && it->request.size() >= kLinkRequestSize) {
                LinkRequestBytes bytes;
                std::copy_n(it->request.begin(), kLinkRequestSize, bytes.begin());
                if (const auto request = decodeLinkRequest(bytes)) {
                    it->waits = request->kind == LinkRequest::Kind::Send;
                    std::printf("unanswered message %u %lld %lld to %s \"%s\"\n", request->message,
                                static_cast<long long>(request->wParam),
                                static_cast<long long>(request->lParam), windowClass_.c_str(),
                                title_.c_str());
                }
            }
        }
        // WouldBlock only means nothing more to read for now; any other result ends the
        // connection.
        if (r == UnixSocket::ReadResult::WouldBlock) {
            ++it;
            continue;
        }
        // Probes and posts close at once; only a sender that waited is worth a line.
        if (it->waits) {
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - it->since);
            std::printf("sender gave up after %lld ms\n", static_cast<long long>(waited.count()));
        }
        it = connections_.erase(it);
    }
    std::fflush(stdout);
}

} // namespace tarn
