#pragma once

#include <cstdint>
#include <optional>

#include "config/CustomColors.h"

namespace tarn {

class UserInterface;

// Every Set-colour button: the colour chooser starts from `colour` (from black when no colour
// was chosen yet) with the configuration's 16 custom colours, which it stores back when the
// user confirms. Cancel changes nothing and gives no colour.
std::optional<std::uint32_t> chooseColour(UserInterface& ui, std::uint32_t colour,
                                          CustomColors& customColours);

} // namespace tarn
