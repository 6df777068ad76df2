#pragma once

// The configuration the benchmarks work on: every count at the limit the tabs allow (149
// lists of 999 items, 149 hot keys, 149 schedule entries), with texts of the length a user's
// lists have.

#include "config/Configuration.h"

namespace tarn::bench {

inline constexpr int kLists = 149;
inline constexpr int kItemsPerList = 999;
inline constexpr int kHotKeys = 149;
inline constexpr int kSchedules = 149;

// `lists` of the lists (the full count by default); a fourth of them is shown as a bar, or every
// one with `allBars` (the utility then shows a bar window for each).
Configuration makeLargeConfiguration(int lists = kLists, bool allBars = false);

} // namespace tarn::bench
