/*
 * Feeds typed text and a rule to the number check and compares both halves of the result: the
 * parsed value and the message for the user. One table drives a single loop, so a new case needs
 * only a new row.
 */
#include <gtest/gtest.h>

#include "shared/NumberValidation.h"

namespace tarn {
namespace {

struct Case {
    const char* text;
    NumberRule rule;
    // Empty when the text must be refused; an accepted text pairs its value with an empty message.
    std::optional<std::int64_t> value;
    const char* message;
};

TEST(NumberValidation, AcceptsIntegersAndRefusesWithTheRightMessage) {
    // Plain integers are held to the signed 32-bit range, so 2147483647 passes and 2147483648 is
    // refused, yet the positive rule takes 4294967295. Under a between rule the message depends on
    // the failure: 249 against 250 to 9999 names the bounds, while abc gets the general wording.
    const Case cases[] = {
        {"42", NumberRule::anyInteger(), 42, ""},
        {"  -7 ", NumberRule::anyInteger(), -7, ""},
        {"+3", NumberRule::anyInteger(), 3, ""},
        {"", NumberRule::anyInteger(), std::nullopt, "Please enter an integer."},
        {"12a", NumberRule::anyInteger(), std::nullopt, "Please enter an integer."},
        {"1 2", NumberRule::anyInteger(), std::nullopt, "Please enter an integer."},
        {"-", NumberRule::anyInteger(), std::nullopt, "Please enter an integer."},
        {"2147483647", NumberRule::anyInteger(), 2147483647, ""},
        {"-2147483648", NumberRule::anyInteger(), -2147483648LL, ""},
        {"2147483648", NumberRule::anyInteger(), std::nullopt, "Please enter an integer."},
        {"99999999999999999999", NumberRule::anyInteger(), std::nullopt,
         "Please enter an integer."},
        {"4294967295", NumberRule::positive(), 4294967295LL, ""},
        {"-1", NumberRule::positive(), std::nullopt, "Please enter a positive integer."},
        {"x", NumberRule::positive(), std::nullopt, "Please enter a positive integer."},
        {"250", NumberRule::between(250, 9999), 250, ""},
        {"9999", NumberRule::between(250, 9999), 9999, ""},
        {"249", NumberRule::between(250, 9999), std::nullopt,
         "Please enter an integer between 250 and 9999."},
        {"-51", NumberRule::between(-50, 50), std::nullopt,
         "Please enter an integer between -50 and 50."},
        {"abc", NumberRule::between(0, 5), std::nullopt, "Please enter an integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberCheck check = checkNumber(c.text, c.rule);
        EXPECT_EQ(check.value, c.value);
        EXPECT_EQ(check.message, c.message);
    }
}

} // namespace
} // namespace tarn
