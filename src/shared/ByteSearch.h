#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarn {

// The offset of the first byte c in the n bytes at p, or n. Eight bytes at a time and inline:
// the reader and the import look through about a million short texts and lines, and a library
// call for each cost more than the search.
// The offset of the first byte that is a or b, or n.
inline std::size_t findEitherByte(const char* p, std::size_t n, char a, char b) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i vectorA = _mm_set1_epi8(a);
    const __m128i vectorB = _mm_set1_epi8(b);
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, vectorA), _mm_cmpeq_epi8(chunk, vectorB)));
        if (mask != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kLow = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const std::uint64_t patternA = kLow * static_cast<std::uint8_t>(a);
        const std::uint64_t patternB = kLow * static_cast<std::uint8_t>(b);
        // In a word w ^ pattern, the lowest byte marked is the first zero byte (a borrow marks
        // only bytes above a zero byte), so the lowest mark of either is the first match.
        auto zeroBytes = [](std::uint64_t w) { return (w - kLow) & ~w & kHigh; };
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t marks = zeroBytes(w ^ patternA) | zeroBytes(w ^ patternB);
            if (marks != 0) {
                return i + static_cast<std::size_t>(std::countr_zero(marks) >> 3);
            }
        }
    }
    for (; i < n; ++i) {
        if (p[i] == a || p[i] == b) {
            return i;
        }
    }
    return n;
}

inline std::size_t findByte(const char* p, std::size_t n, char c) {
    return findEitherByte(p, n, c, c);
}

// The offset of the last byte c in the n bytes at p, or n. The C library's memrchr is not
// everywhere (Windows), and a byte-by-byte search from the back is slow over a long line.
inline std::size_t findLastByte(const char* p, std::size_t n, char c) {
    std::size_t i = n;
#if defined(__SSE2__)
    const __m128i vector = _mm_set1_epi8(c);
    for (; i >= 16; i -= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 16));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, vector));
        if (mask != 0) {
            return i - 16 + 31 -
                   static_cast<std::size_t>(std::countl_zero(static_cast<unsigned>(mask)));
        }
    }
#endif
    while (i > 0) {
        --i;
        if (p[i] == c) {
            return i;
        }
    }
    return n;
}

} // namespace tarn
