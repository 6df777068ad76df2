#pragma once

#include <string_view>

#include "shared/AnsiCodec.h"

namespace tarn {

// Orders ANSI texts as a reader of the code page expects, without regard to case: letters with
// accents sort with their base letter ("Ä" with "A", "ß" as "ss", "Œ" as "OE"), and only texts
// that are equal that way are told apart by their accents ("Apfel" before "Äpfel"). Other
// characters keep their code order; those of the upper half come after ASCII.
// Below 0, 0 or above 0.
int compareIgnoringCase(std::string_view a, std::string_view b,
                        const AnsiCodec& codec = AnsiCodec::windows1252());

} // namespace tarn
