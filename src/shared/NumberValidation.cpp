/*
 * Reads a number field's text by hand in one pass from left to right: blanks, sign, digits,
 * blanks, end. The rule's bounds are applied last, to the signed value, so text that is no number
 * gets the general refusal and only a real number gets the one that names the range.
 */
#include "shared/NumberValidation.h"

#include <limits>

namespace tarn {

std::string outOfRangeMessage(std::int64_t minimum, std::int64_t maximum) {
    return "Please enter an integer between " + std::to_string(minimum) + " and " +
           std::to_string(maximum) + ".";
}

NumberCheck checkNumber(std::string_view text, const NumberRule& rule) {
    const char* notNumber = rule.isUnsigned ? kNotAPositiveInteger : kNotAnInteger;
    std::size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        if (negative && rule.isUnsigned) {
            return {std::nullopt, kNotAPositiveInteger};
        }
        ++i;
    }
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    // For signed fields the limit is one above the maximum, because the sign is applied after the
    // digits: 2147483648 must pass here for -2147483648 to be accepted.
    const std::int64_t limit = rule.isUnsigned
                                   ? std::numeric_limits<std::uint32_t>::max()
                                   : std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so a long run of digits is refused before the 64-bit value can
        // overflow.
        if (value > limit) {
            return {std::nullopt, notNumber};
        }
        ++i;
    }
    if (i == digitsStart) {
        return {std::nullopt, notNumber};
    }
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return {std::nullopt, notNumber};
    }
    // Without a minus, 2147483648 got through the loop and is refused here.
    if (negative) {
        value = -value;
    } else if (!rule.isUnsigned && value > std::numeric_limits<std::int32_t>::max()) {
        return {std::nullopt, notNumber};
    }
    if ((rule.minimum && value < *rule.minimum) || (rule.maximum && value > *rule.maximum)) {
        const std::int64_t lo = rule.minimum.value_or(std::numeric_limits<std::int32_t>::min());
        const std::int64_t hi = rule.maximum.value_or(std::numeric_limits<std::int32_t>::max());
        return {std::nullopt, outOfRangeMessage(lo, hi)};
    }
    return {value, {}};
}

} // namespace tarn
