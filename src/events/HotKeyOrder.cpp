/*
 * Finds the first record not below the new key word, inserts there and reports the position.
 */
#include "events/HotKeyOrder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tarn {

std::size_t insertHotKeyInOrder(std::vector<HotKeyRecord>& records, HotKeyRecord record) {
    const std::uint32_t word = record.fixed.getUnsigned(HotKeyRecord::keyWord);
    const auto at = std::find_if(records.begin(), records.end(), [word](const HotKeyRecord& r) {
        return r.fixed.getUnsigned(HotKeyRecord::keyWord) >= word;
    });
    // Computed before the insert, which can invalidate the iterator.
    const auto index = static_cast<std::size_t>(at - records.begin());
    records.insert(at, std::move(record));
    return index;
}

} // namespace tarn
