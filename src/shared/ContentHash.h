#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarn {

// A 64-bit fingerprint of a stream of bytes, fed piece by piece, to tell whether a file still
// holds what was read or written: not for security, only to spot a change that left the size
// and the modification time alone. Four lanes of words, so that a configuration of 50 MB costs a
// few milliseconds, and the result does not depend on how the bytes were cut into pieces.
class ContentHash {
public:
    void add(std::string_view bytes);
    std::uint64_t value() const;

    static std::uint64_t of(std::string_view bytes) {
        ContentHash h;
        h.add(bytes);
        return h.value();
    }

private:
    static constexpr std::size_t kBlock = 32;
    void addBlock(const unsigned char* block);

    std::array<std::uint64_t, 4> lanes_{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                                        0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    std::array<unsigned char, kBlock> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace tarn
