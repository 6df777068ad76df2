/*
 * Runs a socket wrapper against real kernel sockets, as connected pairs and through paths in a
 * temporary folder. The pair tests cover peer identity, reads ended by time or a closed peer, and
 * writes after the peer has gone. The path test depends on its order: no file, a dead file, then a
 * live listener, each giving a different connect result.
 */
#include "platform/UnixSocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarn {
namespace {

using namespace std::chrono_literals;

Deadline in(std::chrono::milliseconds delay) {
    return std::chrono::steady_clock::now() + delay;
}

TEST(UnixSocketTest, PeerCredentialsAreCheckedAgainstTheExpectedUid) {
    auto [one, other] = UnixSocket::pair();
    ASSERT_TRUE(one.valid() && other.valid());
    const auto us = static_cast<std::uint32_t>(::geteuid());
    EXPECT_EQ(one.peerUid(), us);
    EXPECT_TRUE(one.peerHasUid(us));
    EXPECT_FALSE(one.peerHasUid(us + 1));
    EXPECT_FALSE(UnixSocket().peerHasUid(us)) << "no socket, no peer";
}

TEST(UnixSocketTest, ReadsGiveUpAtTheDeadlineOrWhenThePeerLeaves) {
    auto [one, other] = UnixSocket::pair();
    char buffer[8];
    EXPECT_FALSE(one.receiveAll(buffer, sizeof buffer, in(50ms)));

    ASSERT_TRUE(other.sendAll("abc", 3, in(1s)));
    other.close();
    // The three queued bytes outlive the close, but the other five can never come; the long
    // deadline leaves the closed peer as what ends the read.
    EXPECT_FALSE(one.receiveAll(buffer, sizeof buffer, in(10s))) << "only 3 of 8 bytes came";
}

TEST(UnixSocketTest, WritingToAPeerThatLeftFailsWithoutSignal) {
    auto [one, other] = UnixSocket::pair();
    other.close();
    // With SIGPIPE raised, this test process would die here.
    EXPECT_FALSE(one.sendAll("x", 1, in(1s)));
}

TEST(UnixSocketTest, ConnectTellsMissingRefusedAndConnectedApart) {
    char pattern[] = "/tmp/tarnsock.XXXXXX";
    // mkdtemp fills in the X characters in place, so the name may only be copied afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    UnixSocket socket;

    EXPECT_EQ(UnixSocket::connectTo(folder + "/none", socket), UnixSocket::ConnectResult::Missing);

    // A socket file that nobody listens on: what a killed process leaves.
    {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = folder + "/dead";
        // copy adds no terminating null; the zeroed address supplies it, since this path of 25
        // bytes is shorter than sun_path.
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    EXPECT_EQ(UnixSocket::connectTo(folder + "/dead", socket), UnixSocket::ConnectResult::Refused);

    UnixSocket listener = UnixSocket::listenAt(folder + "/live");
    ASSERT_TRUE(listener.valid());
    EXPECT_FALSE(UnixSocket::listenAt(folder + "/live").valid()) << "an existing path is kept";
    EXPECT_EQ(UnixSocket::connectBefore(folder + "/live", in(1s), socket),
              UnixSocket::ConnectResult::Connected);
    UnixSocket accepted = listener.acceptOne();
    EXPECT_TRUE(accepted.valid());
    EXPECT_FALSE(listener.acceptOne().valid()) << "nothing else waits, and nothing blocks";

    // The added part alone is as long as the limit, so folder and slash push the path past it.
    std::string tooLong = folder + "/" + std::string(UnixSocket::maxPathLength(), 'x');
    EXPECT_FALSE(UnixSocket::listenAt(tooLong).valid());
    EXPECT_EQ(UnixSocket::connectTo(tooLong, socket), UnixSocket::ConnectResult::Failed);

    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tarn
