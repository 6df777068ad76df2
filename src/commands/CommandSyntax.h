#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "commands/CommandKind.h"

namespace tarn {

// The byte between a program path that contains blanks and its parameters.
inline constexpr char kParameterMark = '\xFE';

// A composed command text holds at most this many characters.
inline constexpr std::size_t kMaxCommandTextLength = 262;
// Fields of the command-entry area, and parameters with the further commands appended.
inline constexpr std::size_t kMaxEntryFieldLength = 263;

// The separator setting holds one of these codes when no separator is in use.
inline constexpr char kNoSeparatorCode = '\0';
inline constexpr char kNoSeparatorAltCode = '\x01';

inline bool separatorInUse(char separator) {
    return separator != kNoSeparatorCode && separator != kNoSeparatorAltCode;
}

// Keywords of the command language are read back without regard to letter case; only ASCII
// letters fold, other bytes compare as they are.
char foldKeywordChar(char c);
bool sameKeyword(std::string_view a, std::string_view b);
bool keywordLess(std::string_view a, std::string_view b);

// The built-in named by the first word of the whole text (not cut at the separator): an
// opening quote is dropped and the text cut at the closing one, one leading ";" is skipped,
// and the word up to the first blank must be one of the built-in names, in any letter case.
CommandKind lookupCommandKind(std::string_view text);

struct CommandLineParts {
    std::string program;
    std::string parameters;
    bool operator==(const CommandLineParts&) const = default;
};

// Program part and parameters of the first command of the text. A quoted program part ends at
// its closing quote; otherwise the first parameter mark ends it, or else the first blank.
CommandLineParts splitCommandLine(std::string_view text, char separator);

// The command text for a program part and parameters: the parameter mark follows a program
// part that contains a blank or comes before parameters that contain the mark, one blank any
// other program part with parameters. The result is cut to kMaxCommandTextLength. A program
// part that itself holds the mark cannot be written so that it reads back.
std::string composeCommandLine(std::string_view program, std::string_view parameters);

// The text after the first separator, or empty when there is none or no separator is in use.
std::string moreCommandsOf(std::string_view text, char separator);

// The parameters with the separator and the further commands appended, when a separator is in
// use and there are further commands; at most kMaxEntryFieldLength characters.
std::string withMoreCommands(std::string_view parameters, char separator,
                             std::string_view moreCommands);

// `text` without its trailing blanks.
std::string withoutTrailingBlanks(std::string_view text);

// At most `length` characters of `text`.
std::string cutText(std::string_view text, std::size_t length);

} // namespace tarn
