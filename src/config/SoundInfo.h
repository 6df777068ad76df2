#pragma once

#include "config/RecordBytes.h"

namespace tarn {

// Sound rotation (508 bytes, all zero by default): how and when the sound of each Media row
// changes, for rows 2 to 23.
class SoundInfo : public RecordBytes<508> {
public:
    static constexpr int kFirstRow = 2;
    static constexpr int kLastRow = 23;
    static constexpr WordField changeMode(int row) {
        return WordField{static_cast<std::uint16_t>(260 + 4 * row)};
    }
    static constexpr WordField changeWhen(int row) {
        return WordField{static_cast<std::uint16_t>(380 + 4 * row)};
    }
};

} // namespace tarn
