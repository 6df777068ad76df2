#pragma once

#include "platform/Platform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarn {

// What travels over a window's socket: one request per connection, and for a sent message one
// reply. Both ends run on the same machine, so fields are in the machine's byte order.
struct LinkRequest {
    enum class Kind : std::uint32_t { Send = 1, Post = 2 };
    Kind kind = Kind::Send;
    WindowHandle target = kNoWindow;
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    bool operator==(const LinkRequest&) const = default;
};

inline constexpr std::size_t kLinkRequestSize = 40;
inline constexpr std::size_t kLinkReplySize = 16;

using LinkRequestBytes = std::array<unsigned char, kLinkRequestSize>;
using LinkReplyBytes = std::array<unsigned char, kLinkReplySize>;

LinkRequestBytes encodeLinkRequest(const LinkRequest& request);
// nullopt for anything that is not a well-formed request.
std::optional<LinkRequest> decodeLinkRequest(const LinkRequestBytes& bytes);

LinkReplyBytes encodeLinkReply(std::int64_t result);
std::optional<std::int64_t> decodeLinkReply(const LinkReplyBytes& bytes);

} // namespace tarn
