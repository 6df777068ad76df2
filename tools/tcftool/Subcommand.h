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
// import: the file was written, but lines of the text were skipped or records dropped.
inline constexpr int kExitLinesSkipped = 3;
// lint: the check found something.
inline constexpr int kExitFindings = 3;
// diff: the two configurations differ.
inline constexpr int kExitDifferent = 3;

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
    const char* example; // one command line that shows its use, for the manual page
};

// The table, in the order the usage lists it (Subcommands.cpp).
std::span<const Subcommand> subcommands();

// The exit statuses, one line each, for the usage and the manual page.
struct ExitStatusInfo {
    int status;
    const char* meaning;
};
std::span<const ExitStatusInfo> exitStatuses();

// The notes after the table, for the usage and the manual page.
inline constexpr const char* kDamagedFileNote =
    "A damaged file gives \"Invalid configuration file \" and the reader's damage tag: on\n"
    "standard output for check, whose result it is, on standard error otherwise.";
inline constexpr const char* kCommandOutputNote =
    "command prints one field a line, as \"field: value\": kind, name (\"program\" for a\n"
    "plain program), builder, separator (\"none\" when none is in use), program,\n"
    "parameters, more commands, then action and each choice of the parameter list when\n"
    "the builder shows them, work folder when --work-folder is given, and last stored:\n"
    "the text the builder stores after loading TEXT unchanged. Values are written as\n"
    "their bytes are; use --escapes for texts with the parameter mark (\\xFE) or control\n"
    "bytes.";

// A usage error found by a subcommand itself: prints the problem and the usage to `err` and
// gives kExitUsage (Tool.cpp).
int usageError(std::ostream& err, const std::string& problem);

} // namespace tarn::tcftool
