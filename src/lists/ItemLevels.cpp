#include "lists/ItemLevels.h"

#include "shared/TextCase.h"

namespace tarn {

namespace {

// The word at `pos` after skipping blanks; `pos` ends just after it.
std::string_view nextWord(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') {
        ++pos;
    }
    return text.substr(start, pos - start);
}

} // namespace

FormatMarker classifyFormatCommand(std::string_view commandText) {
    // The first word starts at the first character: a command text never starts with a blank
    // that the utility would skip.
    const std::size_t blank = commandText.find(' ');
    const std::string_view first = commandText.substr(0, blank);
    if (blank == std::string_view::npos || !equalsIgnoringCase(first, "*Format")) {
        return FormatMarker::None;
    }
    std::size_t pos = blank;
    const std::string_view action = nextWord(commandText, pos);
    if (equalsIgnoringCase(action, "StartSubmenu") || equalsIgnoringCase(action, "Context")) {
        return FormatMarker::Opens;
    }
    if (equalsIgnoringCase(action, "EndSubmenu") || equalsIgnoringCase(action, "EndContext")) {
        return FormatMarker::Closes;
    }
    return FormatMarker::None;
}

std::vector<int> computeItemLevels(const CommandList& list) {
    std::vector<int> levels;
    levels.reserve(list.items.size());
    int level = 0;
    for (const ListItem& item : list.items) {
        const FormatMarker marker =
            classifyFormatCommand(item.commands[ListItem::Left].commandText);
        if (marker == FormatMarker::Closes) {
            --level;
        }
        levels.push_back(level);
        if (marker == FormatMarker::Opens) {
            ++level;
        }
    }
    return levels;
}

} // namespace tarn
