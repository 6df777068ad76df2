#include "shared/AnsiCollation.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn {
namespace {

int sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(AnsiCollationTest, LettersSortWithTheirBaseLetterIgnoringCase) {
    struct Case {
        std::string a;
        std::string b;
        int order;
    };
    const Case cases[] = {
        {"\xC4rger", "Zebra", -1},   // Ä with A, not after Z
        {"\xC4rger", "apfel", 1},    // Är after ap
        {"Apfel", "\xC4pfel", -1},   // equal but for the accent: the plain letter first
        {"\xE4pfel", "\xC4PFEL", 0}, // ä and Ä are one letter
        {"\xE9"
         "cole",
         "Eagle", 1}, // é with E
        {"\xE9"
         "cole",
         "ecole", 1},
        {"stra\xDF"
         "e",
         "strasse", 1}, // ß as ss, then told apart
        {"stra\xDF"
         "e",
         "strast", -1},
        {"\x8C"
         "uvre",
         "oeuvre", 1}, // Œ as OE
        {"\x8A"
         "koda",
         "Tabak", -1}, // Š with S
        {"\x9F"
         "ves",
         "yves", 1},      // Ÿ with Y
        {"\xD7", "x", 1}, // the sign × is no letter
        {"abc", "ABC", 0},
        {"ab", "abc", -1},
        {"", "", 0},
        {"_a", "a", -1},  // ASCII keeps its order
        {"\x80", "z", 1}, // other upper-half characters after ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareIgnoringCase(c.a, c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareIgnoringCase(c.b, c.a)), -c.order) << c.b << " / " << c.a;
    }
}

} // namespace
} // namespace tarn
