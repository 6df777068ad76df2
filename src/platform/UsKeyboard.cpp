#include "platform/UsKeyboard.h"

#include <cstring>

namespace tarn {

namespace {

constexpr std::uint16_t kShift = 0x100;
constexpr std::uint16_t kCtrl = 0x200;

struct Punctuation {
    char plain;
    char shifted;
    std::uint16_t key;
};

// The keys of the US keyboard that type punctuation, with and without Shift.
constexpr Punctuation kPunctuation[] = {
    {'`', '~', 192}, {'=', '+', 187}, {'-', '_', 189}, {'\\', '|', 220},
    {'[', '{', 219}, {']', '}', 221}, {';', ':', 186}, {'\'', '"', 222},
    {',', '<', 188}, {'.', '>', 190}, {'/', '?', 191},
};

constexpr char kShiftedDigits[] = ")!@#$%^&*(";

} // namespace

std::optional<std::uint16_t> usKeyboardKey(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') {
        return static_cast<std::uint16_t>(u - 'a' + 'A');
    }
    if (u >= 'A' && u <= 'Z') {
        return static_cast<std::uint16_t>(kShift | u);
    }
    if (u >= '0' && u <= '9') {
        return static_cast<std::uint16_t>(u);
    }
    if (const char* digit = std::strchr(kShiftedDigits, c); digit != nullptr && c != '\0') {
        return static_cast<std::uint16_t>(kShift | ('0' + (digit - kShiftedDigits)));
    }
    for (const Punctuation& p : kPunctuation) {
        if (c == p.plain) {
            return p.key;
        }
        if (c == p.shifted) {
            return static_cast<std::uint16_t>(kShift | p.key);
        }
    }
    switch (u) {
    case ' ':
        return std::uint16_t{0x20};
    case '\b':
        return std::uint16_t{0x08};
    case '\t':
        return std::uint16_t{0x09};
    case '\r':
        return std::uint16_t{0x0D};
    case 0x1B:
        return std::uint16_t{0x1B};
    default:
        break;
    }
    // The other control characters are Ctrl with a letter.
    if (u >= 1 && u <= 26) {
        return static_cast<std::uint16_t>(kCtrl | (u - 1 + 'A'));
    }
    return std::nullopt;
}

} // namespace tarn
