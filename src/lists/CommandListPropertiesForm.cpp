/*
 * These are pure functions that turn stored header values into dialog behaviour and typed text
 * into stored codes. The position tests work on the drop-down index, so the order of kBarPositions
 * must not change without them.
 */
#include "lists/CommandListPropertiesForm.h"

namespace tarn {

bool offsetsEnabled(int position) {
    return position >= 2 && position <= 8;
}

bool hideAfterEnabled(int position) {
    return position == 0 || position == 1 || (position >= 11 && position <= 19);
}

bool barSizeEnabled(int position) {
    return position != 9 && position != 10;
}

int bumpAfterHideChosen(int hideDelayIndex, int bump) {
    return hideDelayIndex > 0 && bump == kBumpNone ? kBumpLeftScreen : bump;
}

std::string listNameMessage(ListNameProblem problem) {
    switch (problem) {
    case ListNameProblem::Empty:
        return kNameBlank;
    case ListNameProblem::StartsWithStar:
        return kNameStartsWithStar;
    case ListNameProblem::InUse:
        return kNameInUse;
    case ListNameProblem::None:
        break;
    }
    return {};
}

std::string shownSplitCharacter(std::uint8_t code) {
    if (code < 2) {
        return {};
    }
    return std::string(1, static_cast<char>(code));
}

std::uint8_t storedSplitCharacter(std::string_view typed) {
    if (typed.empty()) {
        return kNoSplitCharacter;
    }
    // Only the first byte counts: "-x" stores 45, "a-" stores 1. The unsigned cast keeps bytes
    // above 0x7F, which as a negative char would pass the c < 2 test and be dropped.
    const auto c = static_cast<std::uint8_t>(typed.front());
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == ' ' || c == '\t' || c < 2) {
        return kNoSplitCharacter;
    }
    return c;
}

} // namespace tarn
