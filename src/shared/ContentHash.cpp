/*
 * Hashes a byte stream in blocks of 32 bytes, each of the four words going into a lane of its own.
 * add keeps an incomplete block in pending_ until later bytes fill it, so block borders depend
 * only on the position in the stream. value then folds the tail, the length and the lanes into one
 * number.
 */
#include "shared/ContentHash.h"

#include <bit>
#include <cstring>

namespace tarn {

namespace {

constexpr std::uint64_t kPrime = 0x9FB21C651E98DF25ull;

std::uint64_t rotl(std::uint64_t v, int r) {
    return (v << r) | (v >> (64 - r));
}

// The multiplication carries only towards the high bits; the rotation brings those down for the
// next round.
std::uint64_t mix(std::uint64_t lane, std::uint64_t word) {
    return rotl((lane ^ word) * kPrime, 29);
}

// Little-endian on every machine, so a fingerprint means the same everywhere.
std::uint64_t loadWord(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap64(w);
    }
    return w;
}

} // namespace

void ContentHash::addBlock(const unsigned char* block) {
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        lanes_[lane] = mix(lanes_[lane], loadWord(block + lane * 8));
    }
}

void ContentHash::add(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    total_ += left;
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(left, kBlock - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        left -= take;
        // Going on would let the final copy reset pendingSize_ and lose the bytes gathered so far.
        if (pendingSize_ < kBlock) {
            return;
        }
        addBlock(pending_.data());
        pendingSize_ = 0;
    }
    // With 20 bytes pending, 50 more fill that block with 12, pass 32 straight through and leave 6
    // pending.
    for (; left >= kBlock; p += kBlock, left -= kBlock) {
        addBlock(p);
    }
    std::memcpy(pending_.data(), p, left);
    pendingSize_ = left;
}

// Works on a copy of the lanes, so more bytes can be added afterwards.
std::uint64_t ContentHash::value() const {
    // The tail is padded with zeros; the length taken in tells "ab" from "ab\0".
    std::array<std::uint64_t, 4> lanes = lanes_;
    std::array<unsigned char, kBlock> tail{};
    std::memcpy(tail.data(), pending_.data(), pendingSize_);
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        lanes[lane] = mix(lanes[lane], loadWord(tail.data() + lane * 8));
    }
    std::uint64_t h = total_ * kPrime;
    for (std::uint64_t lane : lanes) {
        h = mix(h, lane);
    }
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 27);
}

} // namespace tarn
