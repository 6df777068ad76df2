#pragma once

#include <cstddef>

namespace tarn {

// Text fields and paths hold at most this many characters (plus the NUL in the stored form).
inline constexpr std::size_t kMaxTextLength = 263;

} // namespace tarn
