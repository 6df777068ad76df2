/*
 * Works out label lengths and column sizes for folder menus with plain functions that keep no
 * state. The font rule yields an item height of the kind the column rule takes. Label lengths
 * count the bytes of the string.
 */
#include "foldermenus/FolderMenuRules.h"

#include "shared/AnsiCollation.h"

#include <algorithm>

namespace tarn::folder_menu_rules {

std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

int compareFolded(std::string_view a, std::string_view b) {
    return compareIgnoringCase(a, b);
}

bool sameFolded(std::string_view a, std::string_view b) {
    return compareFolded(a, b) == 0;
}

std::string shortenedLabel(std::string_view label) {
    if (label.size() <= kLongLabel) {
        return std::string(label);
    }
    // A label of 31 becomes 15 + 3 + 11 = 29, so the two pieces never overlap.
    return std::string(label.substr(0, kLabelHead)) + "..." +
           std::string(label.substr(label.size() - kLabelTail));
}

std::string cutLabel(std::string label, std::optional<int> maxText) {
    // A negative limit leaves the label whole, while 0 empties it.
    if (maxText && *maxText >= 0 && label.size() > static_cast<std::size_t>(*maxText)) {
        label.resize(static_cast<std::size_t>(*maxText));
    }
    return label;
}

int rowsPerColumn(int screenHeight, int itemHeight) {
    const int base = screenHeight <= 480   ? 23
                     : screenHeight <= 600 ? 29
                     : screenHeight <= 768 ? 38
                                           : 55;
    // The floor of 8 keeps an item height of 0 from dividing by zero; on a 768 screen, items of 30
    // give min(38, 25) = 25 rows.
    const int rows = std::min(base, screenHeight / std::max(itemHeight, 8));
    return std::max(rows, 2);
}

int menuItemHeightFromFont(int fontHeight, int verticalDpi) {
    if (fontHeight >= 0) {
        return fontHeight;
    }
    if (verticalDpi <= 0) {
        return 0; // no usable resolution: the smallest item height applies
    }
    // 2.2 times the size in points, as the menus of the system measure out.
    const auto scaled = static_cast<long long>(-static_cast<double>(fontHeight) * 72.0 * 2.2);
    // Both steps truncate: -12 at 96 dpi gives 1900.8, then 1900, then 19.
    return static_cast<int>(scaled / verticalDpi);
}

} // namespace tarn::folder_menu_rules
