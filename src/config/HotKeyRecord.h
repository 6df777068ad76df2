#pragma once

#include <string>

#include "shared/Text.h"

#include "config/CommandRecord.h"
#include "config/RecordBytes.h"

namespace tarn {

// A hot key or mouse action: the key word, the windows it applies to, and its command.
class HotKeyRecord {
public:
    static constexpr std::size_t kFixedSize = 8; // bytes 4-7 stand for the text, stored as 0

    static constexpr WordField keyWord{0};

    // Bits of keyWord above the key or mouse code (bits 0-7).
    static constexpr std::uint32_t kCodeMask = 0xFF;
    static constexpr std::uint32_t kShift = 0x100;
    static constexpr std::uint32_t kCtrl = 0x200;
    static constexpr std::uint32_t kAlt = 0x400;
    static constexpr std::uint32_t kWin = 0x800;
    static constexpr std::uint32_t kCharThenKey = 0x1000;
    static constexpr std::uint32_t kDisabled = 0x2000;

    RecordBytes<kFixedSize> fixed;

    // The 8 bytes as the file stores them: the text's slot 0.
    RecordBytes<kFixedSize> storedFixed() const {
        RecordBytes<kFixedSize> stored;
        stored.setUnsigned(keyWord, fixed.getUnsigned(keyWord));
        return stored;
    }
    Text windowCaptions; // empty = all windows
    CommandRecord command;

    bool operator==(const HotKeyRecord&) const = default;
};

} // namespace tarn
