#pragma once

#include <string_view>

namespace tarn {

// Byte tests of the ASCII half alone, for names and values that the system compares and checks
// without the code page: upper-half bytes are never folded or refused here.

constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of a hexadecimal digit in either case, or -1 for any other byte.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Whether two texts are equal with the ASCII letters folded to lower case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Whether `text` holds a control character: a byte below 0x20, or DEL.
bool holdsControlCharacter(std::string_view text);

} // namespace tarn
