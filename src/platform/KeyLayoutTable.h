#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tarn {

// What the keys of a keyboard layout type, by virtual-key code: the character alone and with
// Shift, as single ANSI bytes ('\0' where the key types none, or none the code page holds).
class KeyLayoutTable {
public:
    // Keeps what a key already has: where several keys share a code, the first one counts.
    void set(std::uint8_t virtualKey, char plain, char shifted);
    void replace(std::uint8_t virtualKey, char plain, char shifted);
    // The character the key types, with Shift held or not.
    std::optional<char> character(std::uint8_t virtualKey, bool shift) const;
    // The other way round, as hot keys store a key: the virtual-key code of the main keyboard's
    // key that types `c` in bits 0-7, with 0x100 when it needs Shift; nothing when no key types
    // it. A key that types it alone wins over one that needs Shift; the numeric pad is left out.
    std::optional<std::uint16_t> keyOf(char c) const;

    // The US English layout, for a display whose keyboard cannot be asked.
    static KeyLayoutTable usEnglish();

private:
    struct Characters {
        char plain = '\0';
        char shifted = '\0';
    };
    std::array<Characters, 256> keys_{};
};

} // namespace tarn
