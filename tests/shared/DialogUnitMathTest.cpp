/*
 * Checks dialog unit conversion and the base width against fixed numbers.
 */
#include <gtest/gtest.h>

#include "shared/DialogUnitMath.h"

namespace tarn {
namespace {

TEST(DialogUnitMath, ConvertsAndRoundsAsTheWindowSystemDoes) {
    struct Case {
        int units, base, x, y;
    };
    // Halves round away from zero: -3 * 6 / 4 is -4.5 and gives -5, while -3 * 6 / 8 is -2.25 and
    // gives -2.
    const Case cases[] = {
        {336, 6, 504, 252}, {464, 7, 812, 406}, {207, 13, 673, 336},
        {1, 6, 2, 1},       {-3, 6, -5, -2},    {0, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(dialogUnitsToPixelsX(c.units, c.base), c.x);
        EXPECT_EQ(dialogUnitsToPixelsY(c.units, c.base), c.y);
    }
    EXPECT_EQ(dialogBaseWidth(312), 6); // (312 / 26 + 1) / 2
    EXPECT_EQ(dialogBaseWidth(364), 7);
}

} // namespace
} // namespace tarn
