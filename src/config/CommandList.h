#pragma once

#include <string>

#include "config/ListItem.h"
#include "config/RecordBytes.h"

namespace tarn {

// A named command list: its 160 stored bytes, its background bitmap text and its items.
// The item count at offset 56 is used in the file only: in memory it stays 0 and the count is
// items.size(), so the two cannot disagree.
class CommandList {
public:
    static constexpr std::size_t kFixedSize = 160;
    static constexpr std::size_t kMaxNameLength = 31;
    // A list holds at most this many items.
    static constexpr std::size_t kMaxItems = 1000;

    static constexpr WordField flagsA{0};
    static constexpr WordField flagsB{4};
    static constexpr FloatField barLeft{8};    // left edge / screen width
    static constexpr FloatField barWidth{12};  // width / system icon width
    static constexpr FloatField barTop{16};    // top edge / screen height
    static constexpr FloatField barHeight{20}; // height / system icon width
    static constexpr WordField offsetX{24};
    static constexpr WordField offsetY{28};
    static constexpr WordField positionIndex{32};
    static constexpr WordField activeButtons{36};
    static constexpr HalfField hideDelay{40};
    static constexpr HalfField showIfBump{42};
    static constexpr WordField maxLabelLength{44};
    static constexpr WordField storedItemCount{56};
    static constexpr NameField name{120, 32};
    static constexpr WordField backgroundBitmapSlot{152}; // stored as 0, the text follows
    static constexpr WordField height{156};

    // Bits of flagsA.
    static constexpr std::uint32_t kShowAsBar = 0x80;
    // Set in every list slot before a file is read.
    static constexpr std::uint32_t kSlotDefaultFlagsA = 0x10008;
    static constexpr std::int32_t kDefaultMaxLabelLength = 63;

    RecordBytes<kFixedSize> fixed;
    Text backgroundBitmap;
    ListItemArray items;

    std::string listName() const { return fixed.get(name); }

    // The 160 bytes as the file stores them: the item count filled in, the text's slot 0.
    RecordBytes<kFixedSize> storedFixed() const;

    // The state of a free slot: zero, flag bits 0x10008, label length 63.
    void applySlotDefaults();

    bool operator==(const CommandList&) const = default;
};

} // namespace tarn
