/*
 * Makes the file form of a command list's fixed bytes on a copy, leaving the list itself
 * untouched, and resets a slot to its defaults.
 */
#include "config/CommandList.h"

namespace tarn {

RecordBytes<CommandList::kFixedSize> CommandList::storedFixed() const {
    RecordBytes<kFixedSize> stored = fixed;
    stored.setUnsigned(storedItemCount, static_cast<std::uint32_t>(items.size()));
    stored.set(backgroundBitmapSlot, 0);
    return stored;
}

void CommandList::applySlotDefaults() {
    // This clears the name too, which lies inside these bytes.
    fixed.bytes.fill(0);
    fixed.setUnsigned(flagsA, kSlotDefaultFlagsA);
    fixed.set(maxLabelLength, kDefaultMaxLabelLength);
    backgroundBitmap.clear();
    items.clear();
}

} // namespace tarn
