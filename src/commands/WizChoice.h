#pragma once

#include <optional>
#include <string>

namespace tarn {

// What the user picked from the Wiz menu: the built-in, the action to select, and for *Window
// the target window keyword.
struct WizChoice {
    std::string builtin;
    std::optional<std::string> action = std::nullopt;
    std::optional<std::string> target = std::nullopt;
    bool operator==(const WizChoice&) const = default;
};

} // namespace tarn
