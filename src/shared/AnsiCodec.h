#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

// The one conversion between the single-byte ANSI texts stored in the configuration and UTF-8.
// The user interface goes on from UTF-8 (to QString); the core itself knows no other encoding.
//
// A single-byte code page: bytes 0x00-0x7F are ASCII, the upper half maps through a table.
// The default is Windows-1252, where the five bytes that code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls U+0081 etc., so that every byte string comes
// back unchanged from toUtf8 followed by fromUtf8 (0xFE, the parameter mark, is U+00FE).
class AnsiCodec {
public:
    // Code points of the bytes 0x80-0xFF, each distinct.
    explicit constexpr AnsiCodec(const std::array<char32_t, 128>& upperHalf)
        : upperHalf_(upperHalf) {}

    static const AnsiCodec& windows1252();

    std::string toUtf8(std::string_view ansi) const;
    // A code point with no byte in the code page becomes "?"; so does each malformed part of
    // the input (a stray continuation byte, a cut sequence, an overlong form, a surrogate, or a
    // value above U+10FFFF).
    std::string fromUtf8(std::string_view utf8) const;
    // Nothing when any part of the input is malformed or has no byte in the code page, so that
    // a text that cannot be written in it is never stored changed.
    std::optional<std::string> fromUtf8Exactly(std::string_view utf8) const;
    // The code point a byte stands for.
    char32_t codePointOf(char byte) const;

private:
    std::optional<char> byteFor(char32_t codePoint) const;

    std::array<char32_t, 128> upperHalf_;
};

// Through the default code page (Windows-1252).
std::string ansiToUtf8(std::string_view ansi);
std::string utf8ToAnsi(std::string_view utf8);
std::optional<std::string> utf8ToAnsiExactly(std::string_view utf8);

} // namespace tarn
