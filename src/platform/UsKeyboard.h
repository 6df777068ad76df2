#pragma once

#include <cstdint>
#include <optional>

namespace tarn {

// The key of a character on the standard US keyboard, in the form of
// Platform::keyForCharacter (virtual-key code in bits 0-7, Shift 0x100, Ctrl 0x200): the
// answer of a backend that has no keyboard layout to ask. Nothing for a character the
// keyboard has no key for (every byte beyond ASCII).
std::optional<std::uint16_t> usKeyboardKey(char c);

} // namespace tarn
