#include "lists/ColourChoice.h"

#include "config/Colour.h"
#include "shared/UserInterface.h"

namespace tarn {

std::optional<std::uint32_t> chooseColour(UserInterface& ui, std::uint32_t colour,
                                          CustomColors& customColours) {
    std::array<std::uint32_t, CustomColors::kCount> custom{};
    for (int i = 0; i < CustomColors::kCount; ++i) {
        custom[static_cast<std::size_t>(i)] = customColours.getUnsigned(CustomColors::colour(i));
    }
    const std::optional<std::uint32_t> chosen =
        ui.chooseColour(colour == kNoColour ? 0 : colour, custom);
    if (chosen) {
        for (int i = 0; i < CustomColors::kCount; ++i) {
            customColours.setUnsigned(CustomColors::colour(i), custom[static_cast<std::size_t>(i)]);
        }
    }
    return chosen;
}

} // namespace tarn
