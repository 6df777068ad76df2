#include "lists/IconSpec.h"

#include <limits>

#include "shared/TextCase.h"

namespace tarn {

IconSpec parseIconSpec(std::string_view text) {
    IconSpec spec;
    std::size_t pos = 0;
    constexpr int kMax = std::numeric_limits<int>::max();
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        const int digit = text[pos] - '0';
        // The test comes before the multiplication so that the int cannot overflow: 214748364
        // followed by 7 gives exactly 2147483647, followed by 8 it stays at the maximum, as it
        // does for any further digits.
        spec.index = spec.index > (kMax - digit) / 10 ? kMax : spec.index * 10 + digit;
        ++pos;
    }
    // Only a comma right after digits is skipped; ",x" keeps its comma as part of the source.
    if (pos > 0 && pos < text.size() && text[pos] == ',') {
        ++pos;
    }
    spec.source = std::string(text.substr(pos));
    return spec;
}

std::string resolveIconSource(const ListItem& item, std::string_view source) {
    const std::size_t end = source.find_last_not_of(' ');
    source = end == std::string_view::npos ? std::string_view{} : source.substr(0, end + 1);
    if (equalsIgnoringCase(source, "left")) {
        return item.commands[ListItem::Left].commandText.str();
    }
    if (equalsIgnoringCase(source, "middle")) {
        return item.commands[ListItem::Middle].commandText.str();
    }
    if (equalsIgnoringCase(source, "right")) {
        return item.commands[ListItem::Right].commandText.str();
    }
    return std::string(source);
}

} // namespace tarn
