#pragma once

#include <cstdint>

#include "config/CommandRecord.h"
#include "config/RecordBytes.h"

namespace tarn {

// A scheduled command: interval, flags, next time (a FILETIME in local time) and command.
class ScheduleRecord {
public:
    static constexpr std::size_t kFixedSize = 16;

    static constexpr WordField interval{0};
    static constexpr WordField flags{4};
    static constexpr WordField nextTimeLow{8};
    static constexpr WordField nextTimeHigh{12};

    static constexpr std::uint32_t kDisabled = 0x1;
    // A typed interval: this bit OR (months << 24) OR minutes.
    static constexpr std::uint32_t kTypedInterval = 0x40000000;

    RecordBytes<kFixedSize> fixed;
    CommandRecord command;

    std::uint64_t nextTime() const {
        return (static_cast<std::uint64_t>(fixed.getUnsigned(nextTimeHigh)) << 32) |
               fixed.getUnsigned(nextTimeLow);
    }
    void setNextTime(std::uint64_t fileTime) {
        fixed.setUnsigned(nextTimeLow, static_cast<std::uint32_t>(fileTime));
        fixed.setUnsigned(nextTimeHigh, static_cast<std::uint32_t>(fileTime >> 32));
    }

    bool operator==(const ScheduleRecord&) const = default;
};

} // namespace tarn
