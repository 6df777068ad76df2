#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "config/CommandRecord.h"
#include "config/Configuration.h"

namespace tarn::tcftool {

// What the command-entry area makes of one command: how the text reads, which builder edits
// it, and the text that builder stores when the command is loaded and stored back unchanged.
struct CommandReport {
    int kind = 0;
    std::string name;              // the built-in's name as the catalogue writes it, or "program"
    std::string builder;           // the class of the builder that edits it
    std::optional<char> separator; // nothing when no separator is in use
    std::string program;
    std::string parameters;
    std::string moreCommands;
    std::optional<std::string> action;     // the selected action, when the action list is shown
    std::vector<std::string> choices;      // the parameter list's entries, when it is shown
    std::optional<std::string> workFolder; // the stored work folder, when one was loaded
    std::string stored;
};

// Opens the record in a headless command-entry area on the configuration (whose separator and
// list and desktop names the builders use) and stores it back without touching a control.
CommandReport reportCommand(const Configuration& config, const CommandRecord& record);

// One field a line, "field: value", the stored text last. With `escaped`, every byte outside
// printable ASCII (the parameter mark and control bytes included) is written as \xNN and a
// backslash as \\; otherwise the bytes are written as they are.
void printCommandReport(std::ostream& out, const CommandReport& report, bool escaped);

// The escape form of the command line: \xNN (two hex digits), \\ and \t. Nothing when the text
// holds another backslash sequence; `problem` then says which.
std::optional<std::string> decodeEscapes(std::string_view text, std::string& problem);
// The inverse of decodeEscapes for every byte string.
std::string encodeEscapes(std::string_view bytes);

} // namespace tarn::tcftool
