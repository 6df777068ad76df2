#include "commands/SendBuilder.h"

#include <algorithm>
#include <iterator>

#include "commands/CommandEntryArea.h"
#include "commands/CommandSyntax.h"
#include "commands/EntryRoutines.h"
#include "shared/UserInterface.h"

namespace tarn {

namespace {

constexpr int kKeysHelpTopic = 10010;
constexpr int kMouseHelpTopic = 10020;
constexpr int kMessageHelpTopic = 10021;

constexpr const char* kMessageName = "*Message";
constexpr const char* kMouseName = "*Mouse";

// Where the key of the key text that starts at `at` ends: a word between the marks, "%" or
// "^" with the key they modify, or one character.
std::size_t endOfKey(std::string_view keys, std::size_t at, char start, char end) {
    if ((keys[at] == '%' || keys[at] == '^') && at + 1 < keys.size()) {
        return endOfKey(keys, at + 1, start, end);
    }
    if (start != '\0' && keys[at] == start && end != '\0') {
        const std::size_t close = keys.find(end, at + 1);
        return close == std::string_view::npos ? keys.size() : close + 1;
    }
    return at + 1;
}

// The longest start of the key text, of whole keys, that holds at most `room` characters.
std::size_t wholeKeysWithin(std::string_view keys, std::size_t room, char start, char end) {
    std::size_t kept = 0;
    while (kept < keys.size()) {
        const std::size_t next = endOfKey(keys, kept, start, end);
        if (next > room) {
            break;
        }
        kept = next;
    }
    return kept;
}

// How many characters the parameter field can take at its selection before the composed
// command would pass its limit: the name and its blank, the rest of the field and the further
// commands take their share.
std::size_t roomAtSelection(const CommandEntryArea& area, const EntryControl& field,
                            EntryControl::TextSelection selection) {
    std::size_t used = withoutTrailingBlanks(area[ControlId::CommandField].text).size() + 1;
    std::size_t replaced = 0;
    if (field.focus && selection.start >= 0 && selection.end >= selection.start &&
        static_cast<std::size_t>(selection.start) <= field.text.size()) {
        replaced = std::min(field.text.size(), static_cast<std::size_t>(selection.end)) -
                   static_cast<std::size_t>(selection.start);
    }
    used += field.text.size() - replaced;
    const std::string& more = area[ControlId::MoreCommandsField].text;
    if (area.separatorInUse() && !more.empty()) {
        used += 1 + more.size();
    }
    return used >= kMaxCommandTextLength ? 0 : kMaxCommandTextLength - used;
}

// Menu texts as the menu shows them ("perecent" and "greater then" included); the first 22
// form the first column.
constexpr SendBuilder::KeyItem kKeyItems[] = {
    {"Record Keys...", nullptr},
    {"plus", "plus"},
    {"caret", "caret"},
    {"perecent", "percent"},
    {"brace", "brace"},
    {"double quote", "quote"},
    {"space", "space"},
    {"shift up/down", "shift"},
    {"win key up/down", "win"},
    {"Num Pad +", "pad+"},
    {"Num Pad -", "pad-"},
    {"Num Pad *", "pad*"},
    {"Num Pad /", "pad/"},
    {"up arrow", "up"},
    {"down arrow", "down"},
    {"right arrow", "right"},
    {"left arrow", "left"},
    {"enter", "enter"},
    {"tab", "tab"},
    {"page up", "pgup"},
    {"page down", "pgdn"},
    {"delete", "delete"},
    {"in", "insert"},
    {"home", "home"},
    {"backspace", "back"},
    {"escape", "esc"},
    {"end", "end"},
    {"alt up/down", "alt"},
    {"ctrl up/down", "ctrl"},
    {"question", "question"},
    {"less than", "less"},
    {"greater then", "greater"},
    {"short date", "dateshort"},
    {"long date", "datelong"},
    {"time", "time"},
    {"command separator", "cmdsep"},
    {"parameter prompt", "param"},
    {"clipboard char", "clip"},
    {"variable char", "var"},
    {"start special", "open"},
    {"to activebar", "to activebar"},
    {"to active", "to autorun"},
    {"to caption_list", "to caption_list"},
};

// Each with its leading blank, so that it follows what the field holds.
constexpr const char* kMouseActions[] = {
    " LeftClick", " LeftUp",      " LeftDown",     " LeftDouble",   " MiddleClick",
    " MiddleUp",  " MiddleDown",  " MiddleDouble", " RightClick",   " RightUp",
    " RightDown", " RightDouble", " Screen x y",   " Relative x y", " Move across down",
};

// Menu ids: the position in the table, from 1.
constexpr int kFirstItemId = 1;

PopupMenu::Item menuItem(const char* text, std::size_t index) {
    PopupMenu::Item item;
    item.text = text;
    item.id = kFirstItemId + static_cast<int>(index);
    return item;
}

} // namespace

SendBuilder::SendBuilder()
    : CommandBuilder(CommandKind::Send, ParameterControl::Field), helpTopic_(kKeysHelpTopic) {}

std::span<const SendBuilder::KeyItem> SendBuilder::keyItems() {
    return kKeyItems;
}

std::span<const char* const> SendBuilder::mouseActions() {
    return kMouseActions;
}

SendBuilder::Name SendBuilder::nameOf(const CommandEntryArea& area) {
    // The field as the builder was chosen for it: without trailing blanks and without the ";"
    // that marks a command as not run.
    std::string text = withoutTrailingBlanks(area[ControlId::CommandField].text);
    if (!text.empty() && text.front() == ';') {
        text.erase(0, 1);
    }
    if (sameKeyword(text, kMessageName)) {
        return Name::Message;
    }
    return sameKeyword(text, kMouseName) ? Name::Mouse : Name::Keys;
}

void SendBuilder::layout(CommandEntryArea& area) {
    showControls(area, {ControlId::ParameterField, ControlId::ParameterLabel,
                        ControlId::ParameterBrowseButton});
    CommandBuilder::layout(area);
    EntryControl& prompt = area[ControlId::ParameterLabel];
    switch (nameOf(area)) {
    case Name::Message:
        area[ControlId::ParameterBrowseButton].enabled = false;
        prompt.caption = kMessagePrompt;
        area[ControlId::FirstCheck].caption = kOnTopCaption;
        area[ControlId::FirstCheck].show(true);
        area[ControlId::MessageTextField].show(true);
        area[ControlId::SampleLine].caption = kMessageTextCaption;
        area[ControlId::SampleLine].show(true);
        helpTopic_ = kMessageHelpTopic;
        break;
    case Name::Mouse:
        prompt.caption = kMousePrompt;
        helpTopic_ = kMouseHelpTopic;
        break;
    case Name::Keys:
        prompt.caption = kKeysPrompt;
        helpTopic_ = kKeysHelpTopic;
        break;
    }
}

void SendBuilder::loadCommand(const CommandRecord& record, CommandEntryArea& area) {
    splitMoreCommands(area, record.commandText);
    CommandLineParts parts = splitCommandLine(record.commandText, area.separator());
    area[ControlId::CommandField].text = std::move(parts.program);
    // Read by the same rule as it is stored by, so that a message's text is never lost.
    if (nameOf(area) == Name::Message) {
        area[ControlId::MessageTextField].text =
            cutText(record.workFolder.view(), kMaxEntryFieldLength);
    }
    area[ControlId::ParameterField].text = cutText(parts.parameters, kMaxEntryFieldLength);
    area[ControlId::FirstCheck].check = record.topMost != 0 ? 1 : 0;
    layout(area);
}

void SendBuilder::storeCommand(CommandRecord& record, CommandEntryArea& area) {
    std::string command = cutText(area[ControlId::CommandField].text, kMaxEntryFieldLength);
    const std::string parameters = takeWordsAfterName(
        area, command, cutText(area[ControlId::ParameterField].text, kMaxCommandTextLength));
    record.commandText = composeCommandLine(command, appendMoreCommands(area, parameters));
    if (nameOf(area) == Name::Message) {
        record.workFolder = cutText(area[ControlId::MessageTextField].text, kMaxEntryFieldLength);
    }
    // All three carry it, so *Keys and *Mouse keep what they were loaded with.
    record.topMost = area[ControlId::FirstCheck].check != 0 ? 1 : 0;
}

void SendBuilder::browseParameter(CommandEntryArea& area, const std::string&) {
    const auto& showMenu = area.services().showPopupMenu;
    const Name name = nameOf(area);
    if (name == Name::Message || !showMenu) {
        return;
    }
    EntryControl& field = area[ControlId::ParameterField];
    const EntryControl::TextSelection selection = field.selection;
    PopupMenu menu;
    if (name == Name::Mouse) {
        for (std::size_t i = 0; i < std::size(kMouseActions); ++i) {
            menu.items.push_back(menuItem(kMouseActions[i], i));
        }
        const std::optional<int> chosen = showMenu(menu);
        const int index = chosen ? *chosen - kFirstItemId : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < std::size(kMouseActions)) {
            insertAtSelection(field, selection, kMouseActions[index]);
        }
        return;
    }
    const auto& record = area.services().recordKeystrokes;
    for (std::size_t i = 0; i < std::size(kKeyItems); ++i) {
        PopupMenu::Item item = menuItem(kKeyItems[i].text, i);
        item.startsColumn = i == kFirstColumnItems;
        if (kKeyItems[i].keyword == nullptr) {
            item.enabled = static_cast<bool>(record);
        }
        menu.items.push_back(std::move(item));
    }
    const std::optional<int> chosen = showMenu(menu);
    const int index = chosen ? *chosen - kFirstItemId : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kKeyItems)) {
        return;
    }
    const KeyItem& key = kKeyItems[index];
    const GlobalSettings& global = area.config().global;
    // The special-key marks of the settings (a code 0 is no mark).
    const char start = global.get(GlobalSettings::specialKeyStart);
    const char end = global.get(GlobalSettings::specialKeyEnd);
    if (key.keyword == nullptr) {
        if (record) {
            if (const std::optional<std::string> keys = record()) {
                // Keys that do not all fit go in whole up to the last that does: half a key
                // word ("{ope") would send other keys.
                const std::size_t kept =
                    wholeKeysWithin(*keys, roomAtSelection(area, field, selection), start, end);
                if (kept < keys->size()) {
                    area.ui().showMessage(kKeysCut);
                }
                insertAtSelection(field, selection, std::string_view(*keys).substr(0, kept));
            }
        }
        return;
    }
    std::string special;
    if (start != '\0') {
        special += start;
    }
    special += key.keyword;
    if (end != '\0') {
        special += end;
    }
    insertAtSelection(field, selection, special);
}

} // namespace tarn
