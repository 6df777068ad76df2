#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/CommandRecord.h"
#include "config/RecordBytes.h"

namespace tarn {

// One button or menu entry of a command list: 16 stored bytes, three texts, three commands.
class ListItem {
public:
    static constexpr std::size_t kFixedSize = 16;

    static constexpr WordField flags{0};
    static constexpr WordField width{4}; // signed, -500 to 500
    static constexpr WordField backgroundColour{8};
    static constexpr WordField textColour{12};

    // Bits of flags.
    static constexpr std::uint32_t kOwnBackground = 0x10;
    static constexpr std::uint32_t kOwnTextColour = 0x20;
    static constexpr std::uint32_t kHidden = 0x40;

    enum Button { Left = 0, Middle = 1, Right = 2 };

    // Written out so that a new item is not zero-filled whole before its members are set: the
    // reader and the import make 150,000 of them.
    ListItem() noexcept {}

    RecordBytes<kFixedSize> fixed;
    Text label;
    Text toolTip;
    Text iconSpec;
    std::array<CommandRecord, 3> commands; // left, middle, right

    bool operator==(const ListItem&) const = default;
};

using ListItemArray = std::vector<ListItem>;

} // namespace tarn
