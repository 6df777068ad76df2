#include "lists/ItemColumnText.h"

#include <algorithm>

#include "shared/TextCase.h"

namespace tarn {

namespace {

constexpr char kParameterMarkByte = '\xFE';
constexpr std::string_view kMessageCommand = "*Message";

bool isMessageCommand(std::string_view text) {
    // Compares the first word only; without a blank, find() gives npos and the whole text is
    // taken.
    return equalsIgnoringCase(std::string_view(text).substr(0, text.find(' ')), kMessageCommand);
}

} // namespace

std::string commandColumnText(const CommandRecord& command) {
    // For this command the text to show is in the work folder field, so that is shown in place of
    // the command text.
    if (!command.workFolder.empty() && isMessageCommand(command.commandText)) {
        return std::string(kMessageCommand) + ' ' + command.workFolder;
    }
    std::string text = command.commandText.str();
    // Only the first mark becomes a blank; any later one stays in the text.
    if (const std::size_t mark = text.find(kParameterMarkByte); mark != std::string::npos) {
        text[mark] = ' ';
    }
    return text;
}

std::string itemNameText(const ListItem& item, int level) {
    // Three blanks per level, with the level held to 0 to 3: level 5 gives 9 blanks, and a
    // negative one gives none instead of a huge size.
    std::string text(static_cast<std::size_t>(3 * std::clamp(level, 0, 3)), ' ');
    if (item.fixed.getUnsigned(ListItem::flags) & ListItem::kHidden) {
        text += "X-";
    }
    text += item.label;
    return text;
}

std::string itemColumnText(const CommandList& list, std::span<const int> levels, std::size_t item,
                           ItemColumn column, std::size_t room) {
    if (item >= list.items.size()) {
        return {};
    }
    const ListItem& entry = list.items[item];
    std::string text;
    switch (column) {
    case ItemColumn::Name:
        // The levels may be fewer than the items; an item beyond their end is shown without
        // indentation.
        text = itemNameText(entry, item < levels.size() ? levels[item] : 0);
        break;
    case ItemColumn::Left:
        text = commandColumnText(entry.commands[ListItem::Left]);
        break;
    case ItemColumn::Middle:
        text = commandColumnText(entry.commands[ListItem::Middle]);
        break;
    case ItemColumn::Right:
        text = commandColumnText(entry.commands[ListItem::Right]);
        break;
    }
    if (text.size() > room) {
        text.resize(room);
    }
    return text;
}

} // namespace tarn
