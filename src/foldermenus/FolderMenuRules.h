#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn {

// The small rules of folder-menu labels and columns.
namespace folder_menu_rules {

// Labels longer than this are shortened to their start, "..." and their end.
inline constexpr std::size_t kLongLabel = 30;
inline constexpr std::size_t kLabelHead = 15;
inline constexpr std::size_t kLabelTail = 11;

// The extension of a file name: from its last "." on; empty when there is none.
std::string_view extensionOf(std::string_view name);
// `a` before `b` in the code page's order of letters, ignoring case: below 0, 0 or above 0.
int compareFolded(std::string_view a, std::string_view b);
bool sameFolded(std::string_view a, std::string_view b);

// A label longer than kLongLabel: its first kLabelHead characters, "..." and its last
// kLabelTail characters.
std::string shortenedLabel(std::string_view label);
// The label cut to `maxText` characters, when a limit is given.
std::string cutLabel(std::string label, std::optional<int> maxText);

// How many entries fit one column: a base by the screen height, or fewer when the items are
// tall, but at least 2.
int rowsPerColumn(int screenHeight, int itemHeight);
// The height of a menu item from the menu font's height (as a LOGFONT gives it: negative
// for the character height in pixels) and the screen's vertical dots per inch.
int menuItemHeightFromFont(int fontHeight, int verticalDpi);

} // namespace folder_menu_rules

} // namespace tarn
