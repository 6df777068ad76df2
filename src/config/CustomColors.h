#pragma once

#include "config/RecordBytes.h"

namespace tarn {

// The 16 custom colours of the colour chooser (64 bytes, in the fixed header).
class CustomColors : public RecordBytes<64> {
public:
    static constexpr int kCount = 16;
    static constexpr WordField colour(int i) {
        return WordField{static_cast<std::uint16_t>(4 * i)};
    }
};

} // namespace tarn
