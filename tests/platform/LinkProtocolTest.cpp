/*
 * Checks that link frames survive encoding and decoding, and that the decoders return std::nullopt
 * for frames with damaged bytes.
 */
#include "platform/LinkProtocol.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarn {
namespace {

TEST(LinkProtocolTest, RequestsAndRepliesRoundTrip) {
    const LinkRequest requests[] = {
        {LinkRequest::Kind::Send, 0x0000123400000001, msg::kReload, -1, 0},
        {LinkRequest::Kind::Post, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF,
         std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const LinkRequest& request : requests) {
        EXPECT_EQ(decodeLinkRequest(encodeLinkRequest(request)), request);
    }
    // The value 1 << 62 needs more than 32 bits, and -1 must stay distinct from a refused reply,
    // which is std::nullopt.
    for (std::int64_t result : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1} << 62}) {
        EXPECT_EQ(decodeLinkReply(encodeLinkReply(result)), result);
    }
}

TEST(LinkProtocolTest, DamagedFramesAreRefused) {
    const LinkRequestBytes good =
        encodeLinkRequest({LinkRequest::Kind::Send, 1, msg::kReload, 0, 0});
    for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{12}}) {
        LinkRequestBytes bad = good;
        // Flipping one bit is enough to make each of these fields invalid.
        bad[at] ^= 0x40; // magic, kind, reserved
        EXPECT_EQ(decodeLinkRequest(bad), std::nullopt) << "byte " << at;
    }
    LinkReplyBytes reply = encodeLinkReply(5);
    reply[1] ^= 1;
    EXPECT_EQ(decodeLinkReply(reply), std::nullopt);
}

} // namespace
} // namespace tarn
