#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::tcftool {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // damaged, unreadable or unwritable file
inline constexpr int kExitUsage = 2;
// import: the file was written, but lines of the text were skipped.
inline constexpr int kExitLinesSkipped = 3;

// One run of a subcommand: its arguments after the options were taken out, the options given,
// and where it prints.
struct Invocation {
    std::vector<std::string> arguments;
    std::set<std::string, std::less<>> options;
    std::ostream& out;
    std::ostream& err;

    bool has(std::string_view option) const { return options.find(option) != options.end(); }
};

struct OptionInfo {
    const char* name; // with its dashes, e.g. "--json"
    const char* help;
};

// An entry of the tool's table of subcommands. The tool checks the options and the number of
// arguments before it calls `run`, so `run` only does the work and returns the exit code.
struct Subcommand {
    const char* name;
    const char* synopsis; // the arguments, for the usage
    const char* summary;  // one line, for the usage
    std::size_t minArguments;
    std::size_t maxArguments;
    std::span<const OptionInfo> options;
    int (*run)(const Invocation&);
};

// The table, in the order the usage lists it (Subcommands.cpp).
std::span<const Subcommand> subcommands();

} // namespace tarn::tcftool
