#include "commands/CommandSyntax.h"

#include <algorithm>

#include "commands/BuiltinCatalogue.h"
#include "shared/Tokens.h"

namespace tarn {

char foldKeywordChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameKeyword(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldKeywordChar(x) == foldKeywordChar(y);
           });
}

bool keywordLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(foldKeywordChar(x)) <
               static_cast<unsigned char>(foldKeywordChar(y));
    });
}

CommandKind lookupCommandKind(std::string_view text) {
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        rest = rest.substr(0, rest.find('"'));
    }
    if (!rest.empty() && rest.front() == ';') {
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() != '*') {
        return CommandKind::Program;
    }
    const std::string_view word = rest.substr(0, rest.find(kBlank));
    if (const BuiltinCommand* builtin = findBuiltin(word)) {
        return builtin->kind;
    }
    return CommandKind::Program;
}

CommandLineParts splitCommandLine(std::string_view text, char separator) {
    std::string_view first = text;
    if (separatorInUse(separator)) {
        first = first.substr(0, first.find(separator));
    }

    const bool quoted = !first.empty() && first.front() == '"';
    std::size_t position = quoted ? first.find('"', 1) : first.find(kParameterMark);
    if (position == std::string_view::npos) {
        position = first.find(kBlank);
    }
    if (position == std::string_view::npos) {
        position = first.size();
    }

    CommandLineParts parts;
    const std::size_t programStart = quoted ? 1 : 0;
    if (position > programStart) {
        parts.program = std::string(first.substr(programStart, position - programStart));
    }
    if (position < first.size()) {
        parts.parameters = std::string(first.substr(position + 1));
    }
    return parts;
}

namespace {

void dropTrailingBlanks(std::string& text) {
    while (text.size() > 1 && text.back() == kBlank) { // the first character always stays
        text.pop_back();
    }
}

} // namespace

std::string composeCommandLine(std::string_view program, std::string_view parameters) {
    std::string text(program);
    dropTrailingBlanks(text);
    // A program part typed in quotes is written in the mark form like any other: with the
    // quotes kept, the utility would read the mark as the first character of the parameters.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    bool mark = text.find(kBlank) != std::string::npos;
    // The mark of a program part with blanks must survive the cut, or the text would read as
    // the program up to its first blank: the program part gives way to it.
    if (mark && text.size() >= kMaxCommandTextLength) {
        text.resize(kMaxCommandTextLength - 1);
        dropTrailingBlanks(text);
        mark = text.find(kBlank) != std::string::npos;
    }
    // Parameters that hold the mark need it after the program part too: after a blank, the
    // mark inside them would be read as the end of the program part. Only what the cut keeps
    // counts, so that the text composes again the same.
    const std::size_t kept =
        text.size() < kMaxCommandTextLength ? kMaxCommandTextLength - text.size() - 1 : 0;
    if (mark || parameters.substr(0, kept).find(kParameterMark) != std::string_view::npos) {
        text += kParameterMark;
    } else if (!parameters.empty()) {
        if (text.size() + 1 >= kMaxCommandTextLength) {
            return cutText(text, kMaxCommandTextLength); // no room for a blank and more
        }
        text += kBlank;
    }
    text += parameters;
    return cutText(text, kMaxCommandTextLength);
}

std::string moreCommandsOf(std::string_view text, char separator) {
    if (!separatorInUse(separator)) {
        return {};
    }
    const std::size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

std::string withMoreCommands(std::string_view parameters, char separator,
                             std::string_view moreCommands) {
    std::string result(parameters);
    if (separatorInUse(separator) && !moreCommands.empty()) {
        result += separator;
        result += cutText(moreCommands, kMaxCommandTextLength);
    }
    return cutText(result, kMaxEntryFieldLength);
}

std::string withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(kBlank);
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string cutText(std::string_view text, std::size_t length) {
    return std::string(text.substr(0, std::min(text.size(), length)));
}

} // namespace tarn
