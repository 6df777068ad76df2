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

Configuration makeLargeConfiguration();

} // namespace tarn::bench
