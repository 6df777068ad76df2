#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

// What a number field accepts when its dialog is confirmed. Its up-down control may offer a
// narrower range than this.
struct NumberRule {
    bool isUnsigned = false; // the field holds a count or a size: no sign allowed
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;

    static constexpr NumberRule between(std::int64_t lo, std::int64_t hi) {
        return {false, lo, hi};
    }
    static constexpr NumberRule anyInteger() { return {}; }
    static constexpr NumberRule positive() { return {true, std::nullopt, std::nullopt}; }
};

struct NumberCheck {
    std::optional<std::int64_t> value; // set when accepted
    std::string message;               // the refusal, shown to the user
};

// Blanks around the number are allowed, one sign for signed fields; anything else, or a value
// outside 32 bits, is no integer.
NumberCheck checkNumber(std::string_view text, const NumberRule& rule);

// The refusals, as the user sees them.
inline constexpr const char* kNotAnInteger = "Please enter an integer.";
inline constexpr const char* kNotAPositiveInteger = "Please enter a positive integer.";
std::string outOfRangeMessage(std::int64_t minimum, std::int64_t maximum);

} // namespace tarn
