#include "shared/AnsiCollation.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tarn {

namespace {

// The letters of the Latin pages that a single-byte code page may hold, by their base letters.
struct BaseLetters {
    char32_t first;
    char32_t last;
    const char* base;
};

constexpr BaseLetters kBaseLetters[] = {
    {0x00C0, 0x00C5, "a"},  {0x00C6, 0x00C6, "ae"}, {0x00C7, 0x00C7, "c"},  {0x00C8, 0x00CB, "e"},
    {0x00CC, 0x00CF, "i"},  {0x00D0, 0x00D0, "d"},  {0x00D1, 0x00D1, "n"},  {0x00D2, 0x00D6, "o"},
    {0x00D8, 0x00D8, "o"},  {0x00D9, 0x00DC, "u"},  {0x00DD, 0x00DD, "y"},  {0x00DE, 0x00DE, "th"},
    {0x00DF, 0x00DF, "ss"}, {0x00E0, 0x00E5, "a"},  {0x00E6, 0x00E6, "ae"}, {0x00E7, 0x00E7, "c"},
    {0x00E8, 0x00EB, "e"},  {0x00EC, 0x00EF, "i"},  {0x00F0, 0x00F0, "d"},  {0x00F1, 0x00F1, "n"},
    {0x00F2, 0x00F6, "o"},  {0x00F8, 0x00F8, "o"},  {0x00F9, 0x00FC, "u"},  {0x00FD, 0x00FD, "y"},
    {0x00FE, 0x00FE, "th"}, {0x00FF, 0x00FF, "y"},  {0x0152, 0x0153, "oe"}, {0x0160, 0x0161, "s"},
    {0x0178, 0x0178, "y"},  {0x017D, 0x017E, "z"},  {0x0192, 0x0192, "f"},
};

char32_t lowerCase(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7)) {
        return cp + 0x20;
    }
    switch (cp) {
    case 0x0152:
    case 0x0160:
    case 0x017D:
        return cp + 1;
    case 0x0178:
        return 0x00FF;
    default:
        return cp;
    }
}

// The characters that decide the order first, one at a time and without copying the text:
// base letters in lower case, other characters as they are, those of the upper half after
// every ASCII character.
class PrimaryKeys {
public:
    PrimaryKeys(std::string_view text, const AnsiCodec& codec) : text_(text), codec_(codec) {}

    // The next key, or nothing at the end.
    std::optional<char32_t> next() {
        if (pending_ != nullptr && *pending_ != '\0') {
            return static_cast<char32_t>(*pending_++);
        }
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        const char32_t cp = codec_.codePointOf(text_[pos_++]);
        if (cp < 0x80) {
            return lowerCase(cp);
        }
        for (const BaseLetters& letters : kBaseLetters) {
            if (cp >= letters.first && cp <= letters.last) {
                pending_ = letters.base + 1;
                return static_cast<char32_t>(letters.base[0]);
            }
        }
        return 0x110000 + cp;
    }

private:
    std::string_view text_;
    const AnsiCodec& codec_;
    std::size_t pos_ = 0;
    const char* pending_ = nullptr;
};

} // namespace

int compareIgnoringCase(std::string_view a, std::string_view b, const AnsiCodec& codec) {
    PrimaryKeys keysA(a, codec);
    PrimaryKeys keysB(b, codec);
    while (true) {
        const std::optional<char32_t> ka = keysA.next();
        const std::optional<char32_t> kb = keysB.next();
        if (!ka || !kb) {
            if (ka || kb) {
                return ka ? 1 : -1;
            }
            break;
        }
        if (*ka != *kb) {
            return *ka < *kb ? -1 : 1;
        }
    }
    // Equal but for accents: the characters themselves, still without regard to case.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t ca = lowerCase(codec.codePointOf(a[i]));
        const char32_t cb = lowerCase(codec.codePointOf(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace tarn
