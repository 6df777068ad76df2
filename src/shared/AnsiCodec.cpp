#include "shared/AnsiCodec.h"

#include <cstdint>

namespace tarn {

namespace {

// Windows-1252 from 0x80: the 0x80-0x9F row is its own, 0xA0-0xFF equal Latin-1. The five bytes
// the code page leaves undefined keep their C1 code points.
constexpr std::array<char32_t, 128> makeWindows1252() {
    constexpr char32_t row80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
    };
    std::array<char32_t, 128> table{};
    for (int i = 0; i < 32; ++i) {
        table[static_cast<std::size_t>(i)] = row80[i];
    }
    for (int i = 32; i < 128; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<char32_t>(0x80 + i);
    }
    return table;
}

constexpr AnsiCodec kWindows1252{makeWindows1252()};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes one code point at `pos` and moves past it. A malformed sequence gives kMalformed and
// moves past its longest valid beginning (at least one byte), so each malformed part becomes one
// replacement, as Unicode recommends. The ranges of the second byte are those of the Unicode
// standard's table of well-formed sequences: they exclude overlong forms, surrogates and values
// above U+10FFFF.
char32_t decodeOne(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(pos++);
    if (lead < 0x80) {
        return lead;
    }
    int more;
    char32_t cp;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return kMalformed; // continuation byte, C0, C1 or F5-FF as a lead
    }
    for (int i = 0; i < more; ++i) {
        if (pos >= s.size()) {
            return kMalformed;
        }
        const std::uint8_t b = byte(pos);
        if (b < low || b > high) {
            return kMalformed;
        }
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

} // namespace

const AnsiCodec& AnsiCodec::windows1252() {
    return kWindows1252;
}

std::string AnsiCodec::toUtf8(std::string_view ansi) const {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        const auto b = static_cast<std::uint8_t>(c);
        appendUtf8(out, b < 0x80 ? char32_t{b} : upperHalf_[b - 0x80u]);
    }
    return out;
}

std::string AnsiCodec::fromUtf8(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeOne(utf8, pos);
        out.push_back(cp == kMalformed ? '?' : byteFor(cp).value_or('?'));
    }
    return out;
}

std::optional<std::string> AnsiCodec::fromUtf8Exactly(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeOne(utf8, pos);
        const std::optional<char> byte = cp == kMalformed ? std::nullopt : byteFor(cp);
        if (!byte) {
            return std::nullopt;
        }
        out.push_back(*byte);
    }
    return out;
}

char32_t AnsiCodec::codePointOf(char byte) const {
    const auto b = static_cast<std::uint8_t>(byte);
    return b < 0x80 ? char32_t{b} : upperHalf_[b - 0x80u];
}

std::optional<char> AnsiCodec::byteFor(char32_t cp) const {
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < upperHalf_.size(); ++i) {
        if (upperHalf_[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string ansiToUtf8(std::string_view ansi) {
    return AnsiCodec::windows1252().toUtf8(ansi);
}

std::string utf8ToAnsi(std::string_view utf8) {
    return AnsiCodec::windows1252().fromUtf8(utf8);
}

std::optional<std::string> utf8ToAnsiExactly(std::string_view utf8) {
    return AnsiCodec::windows1252().fromUtf8Exactly(utf8);
}

} // namespace tarn
