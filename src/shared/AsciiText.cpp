/*
 * Plain loops over the bytes that return at the first deciding one.
 */
#include "shared/AsciiText.h"

namespace tarn {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Also keeps b[i] in range below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool holdsControlCharacter(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, 0xE4 would be negative and count as below 0x20.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace tarn
