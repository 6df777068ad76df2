#pragma once

#include <string_view>
#include <vector>

#include "shared/UserInterface.h"

namespace tarn {

// Filters written as one text, caption and patterns separated by "|" and the list ended by
// "||" ("Clip files (*.txt)|*.txt|All Files (*.*)|*.*||"), as the file choosers' callers give
// them. A caption without patterns is dropped.
std::vector<FileFilter> parseFileFilterList(std::string_view list);

} // namespace tarn
