/*
 * Cuts a text into tokens, one per call, with the caller's cursor carrying the position from call
 * to call.
 */
#include "shared/Tokens.h"

namespace tarn {

std::string nextToken(std::string_view text, std::size_t& cursor) {
    std::size_t pos = cursor < text.size() ? cursor : text.size();
    while (pos < text.size() && text[pos] == kBlank) {
        ++pos;
    }
    if (pos == text.size()) {
        cursor = pos;
        return {};
    }

    char terminator = kBlank;
    if (text[pos] == '"') {
        terminator = '"';
        ++pos;
    }
    const std::size_t end = text.find(terminator, pos);
    if (end == std::string_view::npos) {
        cursor = text.size();
        return std::string(text.substr(pos));
    }
    // An empty quoted token at position 0 moves the cursor to 2, so an empty result alone does not
    // mean the end.
    cursor = end + 1;
    return std::string(text.substr(pos, end - pos));
}

} // namespace tarn
