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

// `lists` of the lists (the full count by default), that share of the whole; a fourth of them is
// shown as a bar, or every one with `allBars` (the utility then shows a bar window for each).
// With `listCommands` the middle buttons that have no command show bars and menus of the other
// lists (as the Check configuration looks up), one in fifty of a list that does not exist.
Configuration makeLargeConfiguration(int lists = kLists, bool allBars = false,
                                     bool listCommands = false);

} // namespace tarn::bench
