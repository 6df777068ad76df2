/*
 * Checks chooseColour against scripted chooser answers: a cancelled chooser returns no colour and
 * leaves the stored custom colours alone, while a confirmed one returns its colour and writes the
 * edited slots back.
 */
#include <gtest/gtest.h>

#include "config/Colour.h"
#include "lists/ColourChoice.h"
#include "support/ScriptedUserInterface.h"

namespace tarn {
namespace {

TEST(ColourChoice, ConfirmedChoiceStoresTheCustomColoursCancelKeepsThem) {
    CustomColors custom;
    custom.setUnsigned(CustomColors::colour(0), 0x112233);
    std::array<std::uint32_t, 16> edited{};
    edited[0] = 0x445566;
    edited[15] = 0x00FFFFFF;

    test::ScriptedUserInterface ui;
    // Both answers carry the edited slots, so the cancelled one shows that they are dropped.
    ui.colourAnswers = {{std::nullopt, edited}, {0x0000FF, edited}};
    EXPECT_EQ(chooseColour(ui, 0x00ABCDEF, custom), std::nullopt);
    EXPECT_EQ(custom.getUnsigned(CustomColors::colour(0)), 0x112233u);

    EXPECT_EQ(chooseColour(ui, kNoColour, custom), 0x0000FFu);
    EXPECT_EQ(custom.getUnsigned(CustomColors::colour(0)), 0x445566u);
    EXPECT_EQ(custom.getUnsigned(CustomColors::colour(15)), 0x00FFFFFFu);
    // The chooser started from the colour, and from black when none was chosen.
    EXPECT_EQ(ui.colourRequests, (std::vector<std::uint32_t>{0x00ABCDEF, 0}));
}

} // namespace
} // namespace tarn
