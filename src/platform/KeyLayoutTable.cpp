#include "platform/KeyLayoutTable.h"

#include "platform/VirtualKeys.h"

namespace tarn {

namespace {

constexpr std::uint16_t kShiftState = 0x100;

} // namespace

void KeyLayoutTable::set(std::uint8_t virtualKey, char plain, char shifted) {
    Characters& key = keys_[virtualKey];
    if (key.plain == '\0' && key.shifted == '\0') {
        key = {plain, shifted};
    }
}

void KeyLayoutTable::replace(std::uint8_t virtualKey, char plain, char shifted) {
    keys_[virtualKey] = {plain, shifted};
}

std::optional<char> KeyLayoutTable::character(std::uint8_t virtualKey, bool shift) const {
    const Characters& key = keys_[virtualKey];
    const char c = shift ? key.shifted : key.plain;
    if (c == '\0') {
        return std::nullopt;
    }
    return c;
}

std::optional<std::uint16_t> KeyLayoutTable::keyOf(char c) const {
    if (c == '\0') {
        return std::nullopt;
    }
    for (const bool shift : {false, true}) {
        for (std::size_t key = 0; key < keys_.size(); ++key) {
            if (key >= vk::kNumpad0 && key <= vk::kDivide) {
                continue;
            }
            if ((shift ? keys_[key].shifted : keys_[key].plain) == c) {
                return static_cast<std::uint16_t>(key | (shift ? kShiftState : 0u));
            }
        }
    }
    return std::nullopt;
}

KeyLayoutTable KeyLayoutTable::usEnglish() {
    KeyLayoutTable t;
    for (char c = 'a'; c <= 'z'; ++c) {
        t.set(static_cast<std::uint8_t>(c - 'a' + 'A'), c, static_cast<char>(c - 'a' + 'A'));
    }
    const char* const shiftedDigits = ")!@#$%^&*(";
    for (int d = 0; d < 10; ++d) {
        t.set(static_cast<std::uint8_t>('0' + d), static_cast<char>('0' + d), shiftedDigits[d]);
        t.set(static_cast<std::uint8_t>(vk::kNumpad0 + d), static_cast<char>('0' + d), '\0');
    }
    struct Punctuation {
        std::uint8_t key;
        char plain;
        char shifted;
    };
    constexpr Punctuation kPunctuation[] = {
        {vk::kSpace, ' ', ' '},
        {vk::kOemSemicolon, ';', ':'},
        {vk::kOemPlus, '=', '+'},
        {vk::kOemComma, ',', '<'},
        {vk::kOemMinus, '-', '_'},
        {vk::kOemPeriod, '.', '>'},
        {vk::kOemSlash, '/', '?'},
        {vk::kOemBacktick, '`', '~'},
        {vk::kOemOpenBracket, '[', '{'},
        {vk::kOemBackslash, '\\', '|'},
        {vk::kOemCloseBracket, ']', '}'},
        {vk::kOemQuote, '\'', '"'},
        {vk::kOem102, '\\', '|'},
        {vk::kMultiply, '*', '\0'},
        {vk::kAdd, '+', '\0'},
        {vk::kSubtract, '-', '\0'},
        {vk::kDecimal, '.', '\0'},
        {vk::kDivide, '/', '\0'},
    };
    for (const Punctuation& p : kPunctuation) {
        t.set(p.key, p.plain, p.shifted);
    }
    return t;
}

} // namespace tarn
