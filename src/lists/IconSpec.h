#pragma once

#include <string>
#include <string_view>

#include "config/ListItem.h"

namespace tarn {

// An item's icon: an index into the icons of a source, and the source.
struct IconSpec {
    int index = 0;
    std::string source;

    bool operator==(const IconSpec&) const = default;
};

// Splits "index,source": a decimal number at the start is the index (0-based; a number too
// large for an int is taken as the largest int) and one "," after it is skipped; without a
// leading digit the index is 0 and the whole text is the source.
IconSpec parseIconSpec(std::string_view text);

// The command text or path the icon comes from: "left", "middle" and "right" (in any letter
// case, trailing blanks ignored) stand for the command text of that button's command; any
// other source stands for itself without its trailing blanks. Empty means no icon.
std::string resolveIconSource(const ListItem& item, std::string_view source);

} // namespace tarn
