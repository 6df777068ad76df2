#include "commands/EntryRoutines.h"

#include <algorithm>

#include "commands/CommandSyntax.h"

namespace tarn {

void showControls(CommandEntryArea& area, std::initializer_list<ControlId> shown) {
    // Everything optional goes off first, so nothing from an earlier arrangement stays visible. A
    // listed control outside kOptionalControls is shown too, but a later call does not hide it.
    for (ControlId id : kOptionalControls) {
        area[id].show(false);
    }
    for (ControlId id : shown) {
        area[id].show(true);
    }
}

void insertAtSelection(EntryControl& control, EntryControl::TextSelection selection,
                       std::string_view text) {
    const std::string current = control.text;
    // A start equal to the text length is valid and means the caret at the end. An end beyond the
    // text is accepted here and clamped below.
    const bool atSelection = control.focus && selection.start >= 0 &&
                             selection.end >= selection.start &&
                             static_cast<std::size_t>(selection.start) <= current.size();
    std::string result;
    if (atSelection) {
        const std::size_t start = static_cast<std::size_t>(selection.start);
        const std::size_t end = std::min(current.size(), static_cast<std::size_t>(selection.end));
        result = cutText(current.substr(0, start), kMaxCommandTextLength);
        result = cutText(result + std::string(text), kMaxCommandTextLength);
        // The caret is taken before the tail is added, so it lands right after the inserted text:
        // "abcdef" with 2 to 4 selected and "XY" inserted gives "abXYef" and caret 4.
        const int caret = static_cast<int>(result.size());
        result = cutText(result + current.substr(end), kMaxCommandTextLength);
        control.selection = {caret, caret};
    } else {
        result = cutText(current + std::string(text), kMaxCommandTextLength);
        control.selection = {static_cast<int>(result.size()), static_cast<int>(result.size())};
    }
    control.text = std::move(result);
}

void splitMoreCommands(CommandEntryArea& area, std::string_view text) {
    if (area.separatorInUse()) {
        area[ControlId::MoreCommandsField].text = moreCommandsOf(text, area.separator());
    }
}

std::string appendMoreCommands(const CommandEntryArea& area, std::string_view parameters) {
    return withMoreCommands(parameters, area.separator(), area[ControlId::MoreCommandsField].text);
}

std::string takeWordsAfterName(const CommandEntryArea& area, std::string& command,
                               std::string_view parameters) {
    const std::size_t blank = command.find(' ');
    if (!area.commandTyped() || command.empty() || command.front() == '"' ||
        blank == std::string::npos) {
        return std::string(parameters);
    }
    const std::size_t words = command.find_first_not_of(' ', blank);
    std::string joined =
        words == std::string::npos ? std::string() : withoutTrailingBlanks(command.substr(words));
    command.resize(blank);
    if (joined.empty()) {
        return std::string(parameters);
    }
    if (!parameters.empty()) {
        joined += ' ';
        joined += parameters;
    }
    return cutText(joined, kMaxCommandTextLength);
}

bool takeLeadingWord(std::string& rest, std::string_view word) {
    std::size_t start = 0;
    while (start < rest.size() && rest[start] == ' ') {
        ++start;
    }
    const std::size_t end = start + word.size();
    // The length test comes first and keeps substr() within the text. The last test refuses a
    // longer word: "send" is not taken off "sender x", and `rest` stays unchanged.
    if (end > rest.size() ||
        !sameKeyword(std::string_view(rest).substr(start, word.size()), word) ||
        (end < rest.size() && rest[end] != ' ')) {
        return false;
    }
    // Leading blanks, the word and one blank go together: "  Send hi" with "send" has start 2 and
    // end 6, so 7 characters are erased and "hi" remains. A second blank after the word would
    // stay.
    rest.erase(0, end < rest.size() ? end + 1 : end);
    return true;
}

void replaceSelection(EntryControl& control, std::string_view text, std::size_t limit) {
    const std::string current = control.text;
    const std::size_t size = current.size();
    std::size_t start = static_cast<std::size_t>(std::max(0, control.selection.start));
    std::size_t end = static_cast<std::size_t>(std::max(0, control.selection.end));
    // Forces the selection into 0 <= start <= end <= size, so a stale or reversed selection
    // becomes a valid range, at worst an empty one.
    start = std::min(start, size);
    end = std::min(std::max(end, start), size);
    std::string result = current.substr(0, start) + std::string(text);
    // When the inserted text alone exceeds the limit, the caret stops at the limit, where the text
    // is cut.
    const int caret = static_cast<int>(std::min(result.size(), limit));
    result = cutText(result + current.substr(end), limit);
    control.text = std::move(result);
    control.selection = {caret, caret};
}

} // namespace tarn
