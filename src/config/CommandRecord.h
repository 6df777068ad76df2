#pragma once

#include <cstdint>
#include <string>

#include "shared/Text.h"

namespace tarn {

// One command: what an event runs. Its texts are values (see Text): copies are independent.
struct CommandRecord {
    static constexpr std::uint32_t kShowNormal = 5;
    static constexpr const char* kNoneText = "(none)";

    std::uint32_t showState = kShowNormal; // only the low 16 bits are stored
    Text commandText = Text::literal(kNoneText);
    Text workFolder;
    std::uint32_t topMost = 0;          // 0-127 stored
    std::uint32_t switchToIfActive = 0; // 0-127 stored

    static CommandRecord empty() { return {}; }

    // Empty, "(none)" and ";" are no command; the file stores them as one word.
    bool isNoCommand() const {
        return commandText.empty() || commandText == kNoneText || commandText == ";";
    }

    bool operator==(const CommandRecord&) const = default;
};

} // namespace tarn
