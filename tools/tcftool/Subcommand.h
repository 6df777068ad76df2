#pragma once

#include <cstddef>
#include <functional>
#include <map>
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
// lint: the check found something.
inline constexpr int kExitFindings = 3;

// One run of a subcommand: its arguments after the options were taken out, the options given
// (with the values of those that take one), and where it prints.
struct Invocation {
    std::vector<std::string> arguments;
    std::set<std::string, std::less<>> options;
    std::map<std::string, std::string, std::less<>> values;
    std::ostream& out;
    std::ostream& err;

    bool has(std::string_view option) const { return options.find(option) != options.end(); }
    // The value of an option that takes one, or nullptr when it was not given.
    const std::string* value(std::string_view option) const {
        const auto found = values.find(option);
        return found != values.end() ? &found->second : nullptr;
    }
};

struct OptionInfo {
    const char* name; // with its dashes, e.g. "--json"
    const char* help;
    // The placeholder of the option's value in the usage, e.g. "FILE"; nullptr for a flag.
    // An option with a value takes the next argument; given twice, the last one counts.
    const char* value = nullptr;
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

// A usage error found by a subcommand itself: prints the problem and the usage to `err` and
// gives kExitUsage (Tool.cpp).
int usageError(std::ostream& err, const std::string& problem);

} // namespace tarn::tcftool
