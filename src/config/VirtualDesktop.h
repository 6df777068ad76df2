#pragma once

#include <cstdint>
#include <string>

#include "shared/Text.h"

namespace tarn {

// One of the nine virtual desktops.
struct VirtualDesktop {
    static constexpr int kCount = 9;
    static constexpr std::size_t kMaxNameLength = 63;

    std::uint32_t word = 0; // kept for the utility
    Text name;
    Text initialList;
    Text wallpaper;

    bool operator==(const VirtualDesktop&) const = default;
};

} // namespace tarn
