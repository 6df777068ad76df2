#pragma once

#include <cstdint>

namespace tarn {

// Colours are COLORREF values 0x00BBGGRR; this one means that no colour was chosen.
inline constexpr std::uint32_t kNoColour = 0x7F000000;

} // namespace tarn
