#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tarn::tcftool {

// The manual page tcftool(1), written from the same table of subcommands, options and exit
// statuses that --help prints, so the two cannot drift apart.
void writeManPage(std::ostream& out);

// A text for roff: backslashes and dashes escaped, a leading "." or "'" made harmless.
std::string roffText(std::string_view text);

} // namespace tarn::tcftool
