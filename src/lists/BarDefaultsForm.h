#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn {

struct Configuration;

// The rules of "Defaults for all bars and menus" that do not depend on widgets.

// The entry of a list-name field that gives the role to no list.
inline constexpr const char* kNoListName = "(none)";
// What "Show tool tips when displaying *Menu folder or *Clip Menu" stores when it is checked
// over a delay of 0: the delay a new configuration has.
inline constexpr int kFolderMenuToolTipDelay = 750;

// The entries of a list-name field: "(none)", then every list's name in alphabetical order
// without regard to case.
std::vector<std::string> listNameChoices(const Configuration& config);

// What a list-name field shows for a stored name: the name when it is not empty and matches an
// entry without regard to case, otherwise "(none)".
std::string shownListName(const std::vector<std::string>& choices, std::string_view stored);

// What a list-name field stores: an empty name for "(none)" (without regard to case), otherwise
// the text as typed, cut to the 31 characters of a list name.
std::string storedListName(std::string_view text);

} // namespace tarn
