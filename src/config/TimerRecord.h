#pragma once

#include <array>

#include "config/CommandRecord.h"
#include "config/RecordBytes.h"

namespace tarn {

// One of the 26 timers a-z: 52 stored bytes and three commands.
class TimerRecord {
public:
    static constexpr std::size_t kFixedSize = 52;
    static constexpr int kCount = 26;

    static constexpr WordField flags{0};
    static constexpr WordField currentValue{4}; // seconds
    static constexpr WordField resetValue{16};  // seconds
    static constexpr NameField name{20, 32};

    // Bits of flags.
    static constexpr std::uint32_t kRunning = 0x1;
    static constexpr std::uint32_t kAutoStart = 0x2;
    static constexpr std::uint32_t kAutoSave = 0x4;
    static constexpr std::uint32_t kCountsDown = 0x8;
    static constexpr std::uint32_t kDialUp = 0x100;
    static constexpr std::uint32_t kForegroundProgram = 0x200;
    static constexpr std::uint32_t kLog = 0x400;

    enum CommandSlot { Reset = 0, Start = 1, Stop = 2 };

    RecordBytes<kFixedSize> fixed;
    std::array<CommandRecord, 3> commands; // at reset, at start, at stop

    bool operator==(const TimerRecord&) const = default;
};

} // namespace tarn
