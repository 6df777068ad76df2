#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/UserInterface.h"

namespace tarn::listtext {

// The text form of the command lists and hot keys, shared by the export and the import.
//
//   [*Hot]
//   KEYWORD "window captions"  CODE COMMAND!`WORKFOLDER
//    (a line of one blank before each list)
//   [List name]
//   "label" ICONSPEC*tool tip
//   L CODE COMMAND!`WORKFOLDER      (also M and R, for the middle and right buttons)
//   F FLAGS WIDTH TEXTCOLOUR BACKGROUNDCOLOUR
//
// CODE packs a command's show state and flags: showState * 10000 + topMost * 100 +
// switchToIfActive. Numbers are unsigned decimals (a negative width w is 4294967296 + w).
// Lines starting with ";" are comments.

// How far a long export or import has come: `done` of `total` (items written, bytes read). False
// stops it (the user's Cancel).
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

inline constexpr std::string_view kHotKeyHeader = "[*Hot]";
inline constexpr std::string_view kHotKeySectionName = "*hot";
// Between a command text and its work folder: exclamation mark and grave accent.
inline constexpr std::string_view kFieldSeparator = "!`";
// A longer physical line is read as several lines.
inline constexpr std::size_t kMaxLineLength = 525;

#ifdef _WIN32
inline constexpr std::string_view kPlatformLineEnd = "\r\n";
#else
inline constexpr std::string_view kPlatformLineEnd = "\n";
#endif

// The file chooser of both directions offers these.
inline std::vector<FileFilter> fileFilters() {
    return {{"Text files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}};
}

inline constexpr const char* kCannotAccessFile = "Cannot access file\r";

// Messages that stop the import (OK box titled "Tarnwick").
inline constexpr const char* kNoName = "No name after [";
inline constexpr const char* kNameStartsWithStar = "List names cannot start with *\r";
inline constexpr const char* kTooManyLists = "Too many command lists (max 149)\r";

// Messages about one line, shown as "Line: %i %s%s" with the line number, the message and the
// line in an OK/Cancel box titled "Windows Tarnwick": OK skips the line, Cancel stops.
inline constexpr const char* kLineMessageTitle = "Windows Tarnwick";
inline constexpr const char* kNoList = "No list for input line\r";
inline constexpr const char* kHotKeyNotDigit =
    "Invalid hot key command; first char must be digit\r";
inline constexpr const char* kBadItemName = "Invalid list item name\r";
inline constexpr const char* kNoLabel = "No label for command\r";
inline constexpr const char* kBadItemLine = "Invalid list item; first char must be L,M,R,F\r";

// Said once at the end of an import whose lists or hot keys overflowed: each item line past a
// list's 1000th item, and each hot key line past the 150th, replaced the last one.
inline std::string droppedRecordsMessage(std::size_t dropped) {
    return std::to_string(dropped) +
           (dropped == 1 ? " item or hot key of the text was dropped"
                         : " items or hot keys of the text were dropped") +
           ": a command list holds at most 1000 items, and there are at most 150 hot keys.";
}

} // namespace tarn::listtext
