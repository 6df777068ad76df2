/*
 * Splits the list at each bar and then reads the parts in pairs of caption and patterns, stopping
 * at the first empty caption. "A|*.a||" gives the parts "A", "*.a", "" and "", hence one filter.
 */
#include "commands/FileFilterList.h"

#include <string>

namespace tarn {

std::vector<FileFilter> parseFileFilterList(std::string_view list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <=, a bar at the very end still yields a last empty part.
    while (start <= list.size()) {
        const std::size_t bar = list.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? list.size() : bar;
        parts.emplace_back(list.substr(start, end - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }

    std::vector<FileFilter> filters;
    // A last caption with no partner is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) {
            break; // the "||" that ends the list
        }
        if (!parts[i + 1].empty()) {
            filters.push_back({parts[i], parts[i + 1]});
        }
    }
    return filters;
}

} // namespace tarn
