#include "config/CommandList.h"

namespace tarn {

void CommandList::applySlotDefaults() {
    fixed.bytes.fill(0);
    fixed.setUnsigned(flagsA, kSlotDefaultFlagsA);
    fixed.set(maxLabelLength, kDefaultMaxLabelLength);
    backgroundBitmap.clear();
    items.clear();
}

} // namespace tarn
