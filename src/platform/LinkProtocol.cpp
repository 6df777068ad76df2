/*
 * Packs link requests and replies into fixed-size byte arrays and unpacks them again. Each decoder
 * checks the magic and the reserved field before it reads the rest, so a request is not taken for
 * a reply. Encoder and decoder share the same offsets and must change together.
 */
#include "platform/LinkProtocol.h"

#include <cstring>

namespace tarn {

namespace {

constexpr std::uint32_t kRequestMagic = 0x51574B54; // "TKWQ" read as bytes on little-endian
constexpr std::uint32_t kReplyMagic = 0x52574B54;   // "TKWR"

// Writes as many bytes as T has, so the argument's type must match the field's width. Copying also
// avoids unaligned access, since a byte array promises no alignment.
template <typename T> void put(unsigned char* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

template <typename T> T get(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

// Layout: magic u32, kind u32, message u32, reserved u32 (0), target u64, wParam i64, lParam i64.
LinkRequestBytes encodeLinkRequest(const LinkRequest& request) {
    LinkRequestBytes bytes{};
    put(bytes.data(), kRequestMagic);
    put(bytes.data() + 4, static_cast<std::uint32_t>(request.kind));
    put(bytes.data() + 8, request.message);
    put(bytes.data() + 12, std::uint32_t{0});
    put(bytes.data() + 16, request.target);
    put(bytes.data() + 24, request.wParam);
    // The last field fills bytes 32 to 39, which ends exactly at kLinkRequestSize, 40.
    put(bytes.data() + 32, request.lParam);
    return bytes;
}

std::optional<LinkRequest> decodeLinkRequest(const LinkRequestBytes& bytes) {
    if (get<std::uint32_t>(bytes.data()) != kRequestMagic ||
        get<std::uint32_t>(bytes.data() + 12) != 0) {
        return std::nullopt;
    }
    auto kind = get<std::uint32_t>(bytes.data() + 4);
    // Only the two named kinds pass, so the cast below always yields a declared enumerator. Target
    // and message are taken as they come.
    if (kind != static_cast<std::uint32_t>(LinkRequest::Kind::Send) &&
        kind != static_cast<std::uint32_t>(LinkRequest::Kind::Post)) {
        return std::nullopt;
    }
    LinkRequest request;
    request.kind = static_cast<LinkRequest::Kind>(kind);
    request.message = get<std::uint32_t>(bytes.data() + 8);
    request.target = get<WindowHandle>(bytes.data() + 16);
    request.wParam = get<std::int64_t>(bytes.data() + 24);
    request.lParam = get<std::int64_t>(bytes.data() + 32);
    return request;
}

// Layout: magic u32, reserved u32 (0), result i64.
LinkReplyBytes encodeLinkReply(std::int64_t result) {
    LinkReplyBytes bytes{};
    put(bytes.data(), kReplyMagic);
    put(bytes.data() + 4, std::uint32_t{0});
    // Starts after two 4-byte fields and fills bytes 8 to 15 of the 16.
    put(bytes.data() + 8, result);
    return bytes;
}

std::optional<std::int64_t> decodeLinkReply(const LinkReplyBytes& bytes) {
    if (get<std::uint32_t>(bytes.data()) != kReplyMagic ||
        get<std::uint32_t>(bytes.data() + 4) != 0) {
        return std::nullopt;
    }
    // Every result value is legal, 0 and negative ones included; only nullopt means a malformed
    // reply.
    return get<std::int64_t>(bytes.data() + 8);
}

} // namespace tarn
