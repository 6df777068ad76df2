#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn {

// The blank that separates tokens: the character 32 only (tabs are not blanks).
inline constexpr char kBlank = ' ';

// Reads one token of `text` starting at `cursor` (Overview, `nextToken`): skips blanks; a
// token that starts with a double quote runs to the next double quote (the quotes are
// dropped) or to the end of the text; any other token runs to the next blank or to the end.
// The cursor then stands just past the quote or blank that ended the token, or at the end.
// At the end of the text the token is empty. A cursor beyond the end is treated as the end.
std::string nextToken(std::string_view text, std::size_t& cursor);

} // namespace tarn
