#pragma once

#include <string>
#include <string_view>

namespace tarn {

// Whether two texts are equal without regard to letter case: the letters of the ANSI code page
// (Windows-1252), accented ones included, as the system compares list names. Keywords of the
// command language are ASCII, so for them this is the plain ASCII comparison.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Orders two texts without regard to letter case, in the same folding: negative when `a` comes
// first, 0 when they are equal in that sense, positive otherwise.
int compareIgnoringCase(std::string_view a, std::string_view b);

// Whether `part` occurs in `text` without regard to letter case, in the same folding. An empty
// `part` occurs in every text.
bool containsIgnoringCase(std::string_view text, std::string_view part);

// The text in that folding: two texts are equal without regard to case exactly when their
// folded forms are equal, so a set of folded names answers a lookup at once.
std::string foldedCase(std::string_view text);

} // namespace tarn
