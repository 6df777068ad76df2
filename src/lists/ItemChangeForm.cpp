#include "lists/ItemChangeForm.h"

#include <algorithm>
#include <cstdlib>

#include "commands/CommandSyntax.h"
#include "config/Colour.h"
#include "config/Configuration.h"
#include "lists/ColourChoice.h"
#include "shared/NumberValidation.h"
#include "shared/Tokens.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

constexpr const char* kQuoteMessage =
    "A double quote cannot be part of the list name or of the button text.";

// The leading decimal number of a value, 0 when there is none (as the utility reads it).
std::int32_t decimalOf(const std::string& value) {
    return static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
}

// The chooser starts from black for a colour left unchanged.
std::uint32_t startColour(std::int32_t colour) {
    return colour == ItemChangeForm::kUnchangedColour ? kNoColour
                                                      : static_cast<std::uint32_t>(colour);
}

int threeStateOf(const std::string& value) {
    if (!value.empty() && value.front() == '1') {
        return 1;
    }
    if (!value.empty() && value.front() == '0') {
        return 0;
    }
    return ItemChangeForm::kUnchanged;
}

} // namespace

ItemChangeForm::ItemChangeForm(std::string& parameter, std::size_t room, Configuration& config,
                               UserInterface& ui)
    : parameter_(parameter), room_(room), config_(config), ui_(ui) {
    for (const CommandList& list : config.lists) {
        listNames_.push_back(list.listName());
    }
    std::stable_sort(listNames_.begin(), listNames_.end(),
                     [](const std::string& a, const std::string& b) { return keywordLess(a, b); });
    read(parameter);
}

void ItemChangeForm::read(std::string_view text) {
    // Every pair up to the end: an empty value (text "") does not end the reading, so opening
    // and confirming loses no later pair.
    std::size_t cursor = 0;
    for (;;) {
        const std::string keyword = nextToken(text, cursor);
        if (keyword.empty() && cursor >= text.size()) {
            break;
        }
        const std::string value = nextToken(text, cursor);
        if (sameKeyword(keyword, "save")) {
            save = !value.empty() && value.front() == '1';
        } else if (sameKeyword(keyword, "owntext")) {
            ownText = threeStateOf(value);
        } else if (sameKeyword(keyword, "ownback")) {
            ownBack = threeStateOf(value);
        } else if (sameKeyword(keyword, "hide")) {
            hide = threeStateOf(value);
        } else if (sameKeyword(keyword, "colortext")) {
            textColour = decimalOf(value);
        } else if (sameKeyword(keyword, "colorback")) {
            backColour = decimalOf(value);
        } else if (sameKeyword(keyword, "text")) {
            newText = cutText(value, kTextLimit);
        } else if (sameKeyword(keyword, "item")) {
            firstItem = std::to_string(decimalOf(value));
        } else if (sameKeyword(keyword, "item2")) {
            lastItem = std::to_string(decimalOf(value));
        } else if (sameKeyword(keyword, "list")) {
            listName = value;
        }
    }
}

ItemChangeForm::Composed ItemChangeForm::compose() const {
    using Field = Composed::Field;
    const NumberRule range = NumberRule::between(0, kMaxItemNumber);
    const NumberCheck first = checkNumber(firstItem, range);
    if (!first.value) {
        return {std::nullopt, first.message, Field::FirstItem};
    }
    const NumberCheck last = checkNumber(lastItem, range);
    if (!last.value) {
        return {std::nullopt, last.message, Field::LastItem};
    }
    // A quote inside would end the quoted value early when the text is read again.
    if (*first.value != 0 && listName.find('"') != std::string::npos) {
        return {std::nullopt, kQuoteMessage, Field::ListName};
    }
    if (newText.find('"') != std::string::npos) {
        return {std::nullopt, kQuoteMessage, Field::NewText};
    }
    std::string text = "item " + std::to_string(*first.value);
    if (*first.value != 0) {
        text += " list \"" + listName + '"';
    }
    if (*first.value < *last.value) {
        text += " item2 " + std::to_string(*last.value);
    }
    if (save) {
        text += " save 1";
    }
    for (const auto& [keyword, state] :
         {std::pair{" owntext ", ownText}, std::pair{" ownback ", ownBack},
          std::pair{" hide ", hide}}) {
        if (state != kUnchanged) {
            text += keyword + std::to_string(state);
        }
    }
    if (backColour != kUnchangedColour) {
        text += " colorback " + std::to_string(backColour);
    }
    if (textColour != kUnchangedColour) {
        text += " colortext " + std::to_string(textColour);
    }
    if (!newText.empty()) {
        text += " text \"" + newText + '"';
    }
    // Cutting would leave a broken pair or a lost quote at the end.
    if (text.size() > room_) {
        return {std::nullopt,
                "The item change is too long for the command: " + std::to_string(text.size()) +
                    " characters, room for " + std::to_string(room_) +
                    ". Shorten the list name or the button text.",
                newText.empty() ? Field::ListName : Field::NewText};
    }
    return {std::move(text), {}, Field::None};
}

bool ItemChangeForm::ok() {
    const Composed composed = compose();
    if (!composed.text) {
        ui_.showMessage(composed.message);
        return false;
    }
    parameter_ = *composed.text;
    return true;
}

void ItemChangeForm::chooseTextColour() {
    if (const auto chosen = chooseColour(ui_, startColour(textColour), config_.customColors)) {
        textColour = static_cast<std::int32_t>(*chosen);
    }
}

void ItemChangeForm::chooseBackColour() {
    if (const auto chosen = chooseColour(ui_, startColour(backColour), config_.customColors)) {
        backColour = static_cast<std::int32_t>(*chosen);
    }
}

void ItemChangeForm::help() {
    ui_.showHelpTopic(kHelpTopic);
}

} // namespace tarn
