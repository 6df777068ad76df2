#pragma once

#include <ostream>
#include <span>

#include <nlohmann/json.hpp>

#include "pages/CheckFinding.h"

namespace tarn::tcftool {

// One line a finding: where it is, a colon, what is wrong. Texts of the file as UTF-8, control
// bytes as \xNN.
void printLintText(std::ostream& out, std::span<const CheckFinding> findings);

// {"findings": [{"kind", "area", "place", "message", and where they apply "list", "item",
// "label", "index", "command", "field", "name"}]}; items and records counted from 1.
nlohmann::ordered_json lintJson(std::span<const CheckFinding> findings);

} // namespace tarn::tcftool
