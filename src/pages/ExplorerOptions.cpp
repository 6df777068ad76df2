/*
 * Converts between a packed options word and three list indexes, where the view and sort digits
 * are stored one higher than their index.
 */
#include "pages/ExplorerOptions.h"

#include <algorithm>

namespace tarn {

namespace {

int shown(std::int64_t index) {
    return index >= 0 && index <= 3 ? static_cast<int>(index) : -1;
}

} // namespace

ExplorerOptions ExplorerOptions::fromWord(std::uint32_t word) {
    const std::int64_t w = word;
    // 0x231 gives force 2, view 0, sort 2. A zero sort digit gives -1 >> 4, still -1, which needs
    // the signed type.
    return {shown(w >> 8), shown((w & 0xF) - 1), shown(((w & 0xF0) - 1) >> 4)};
}

std::uint32_t ExplorerOptions::toWord() const {
    const auto f = static_cast<std::uint32_t>(std::clamp(force, 0, 3));
    const auto v = static_cast<std::uint32_t>(std::clamp(view + 1, 1, 4));
    const auto s = static_cast<std::uint32_t>(std::clamp(sort + 1, 1, 4));
    return (f << 8) | (s << 4) | v;
}

} // namespace tarn
