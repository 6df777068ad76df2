/*
 * Compares, searches and folds texts byte by byte through one mapping, foldAnsi(), so equality,
 * order, search and folded copies agree on which letters match. No locale is consulted, and
 * folding keeps the length of a text.
 */
#include "shared/TextCase.h"

#include <algorithm>

namespace tarn {

namespace {

// Lower case of a Windows-1252 byte: ASCII letters, the accented capitals 0xC0-0xDE (except
// the multiplication sign) and the capitals S, OE and Z with caron/ligature and Y diaeresis.
unsigned char foldAnsi(unsigned char c) {
    // For example 'A' (65) becomes 'a' (97) and 0xC0 becomes 0xE0; 0xDF lies just past the range
    // and stays as it is.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<unsigned char>(c + 32);
    }
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 16);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

} // namespace

std::string foldedCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = static_cast<char>(foldAnsi(static_cast<unsigned char>(c)));
    }
    return folded;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many bytes of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAnsi(static_cast<unsigned char>(x)) ==
                      foldAnsi(static_cast<unsigned char>(y));
           });
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = foldAnsi(static_cast<unsigned char>(a[i]));
        const int y = foldAnsi(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x - y;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    const auto same = [](char x, char y) {
        return foldAnsi(static_cast<unsigned char>(x)) == foldAnsi(static_cast<unsigned char>(y));
    };
    // When both texts are empty the search returns the end, which would read as not found, so an
    // empty part is tested separately.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end() ||
           part.empty();
}

} // namespace tarn
