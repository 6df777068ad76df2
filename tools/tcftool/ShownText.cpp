/*
 * Gathers ordinary bytes into runs for ansiToUtf8 and writes each control byte between them as an
 * escape, so byte 27 becomes \x1B.
 */
#include "ShownText.h"

#include <cstdio>

#include "shared/AnsiCodec.h"

namespace tarn::tcftool {

std::string shownText(std::string_view ansi) {
    std::string out;
    std::string run;
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += ansiToUtf8(run);
            run.clear();
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
            out += buffer;
        } else {
            run += c;
        }
    }
    // The last run has no control byte after it to flush it.
    return out + ansiToUtf8(run);
}

} // namespace tarn::tcftool
