#pragma once

#include <string>
#include <string_view>

namespace tarn::tcftool {

// A text of a configuration or import file for the terminal: its bytes as UTF-8, control bytes
// (which could steer the terminal) as \xNN.
std::string shownText(std::string_view ansi);

} // namespace tarn::tcftool
