/*
 * Turns the command line into one call of a subcommand, and prints the help text. The subcommand
 * table drives both sides: the usage text is built from it, and the parser takes option names,
 * value needs and argument limits from it. Parsing runs left to right and stops at the first usage
 * error or help request, so the subcommand runs only after the whole line has been accepted. Its
 * result then becomes the exit code.
 */
#include "Tool.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Subcommand.h"
#include "shared/Version.h"

namespace tarn::tcftool {

namespace {

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

void printUsage(std::ostream& os) {
    os << "Usage: tcftool SUBCOMMAND [OPTIONS] ARGUMENTS\n"
          "       tcftool --help | --version\n"
          "\n"
          "Reads and writes Tarnwick configuration files (.tcf).\n"
          "\n"
          "Subcommands:\n";
    // The widest "name synopsis" sets the summary column. It must be measured just as the heads
    // are built below, or the unsigned width - head.size() could wrap around.
    std::size_t width = 0;
    for (const Subcommand& sub : subcommands()) {
        width = std::max(width, std::strlen(sub.name) + 1 + std::strlen(sub.synopsis));
    }
    for (const Subcommand& sub : subcommands()) {
        const std::string head = std::string(sub.name) + ' ' + sub.synopsis;
        os << "  " << head << std::string(width - head.size() + 2, ' ') << sub.summary << '\n';
    }
    os << "\nOptions:\n";
    for (const Subcommand& sub : subcommands()) {
        for (const OptionInfo& option : sub.options) {
            const std::string name =
                std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
            // Summaries start 12 characters after the indent, in line with the fixed entries
            // below: a 6-character name gets 6 spaces. Names of 10 or more get 2 spaces, so the
            // subtraction can't go below zero.
            os << "  " << name << std::string(name.size() < 10 ? 12 - name.size() : 2, ' ')
               << sub.name << ": " << option.help << '\n';
        }
    }
    os << "  -h, --help  print this help\n"
          "  --version   print the version\n"
          "  --          end of the options: what follows are arguments\n"
          "\n"
          "Exit status:\n";
    for (const ExitStatusInfo& exit : exitStatuses()) {
        os << "  " << exit.status << "  " << exit.meaning << '\n';
    }
    os << kDamagedFileNote << "\n\n" << kCommandOutputNote << '\n';
}

} // namespace

int usageError(std::ostream& err, const std::string& problem) {
    err << "tcftool: " << problem << '\n';
    printUsage(err);
    return kExitUsage;
}

int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usageError(err, "no subcommand given");
    }
    if (isHelp(args[0])) {
        printUsage(out);
        return kExitOk;
    }
    if (args[0] == "--version") {
        out << "tcftool " << kVersion << '\n';
        return kExitOk;
    }
    const auto all = subcommands();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Subcommand& sub) { return args[0] == sub.name; });
    if (found == all.end()) {
        return usageError(err, "unknown subcommand '" + args[0] + "'");
    }
    const Subcommand& sub = *found;

    Invocation inv{{}, {}, {}, out, err};
    bool optionsEnded = false;
    const auto rest = args.subspan(1);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        // A lone "-" is shorter than two characters and so counts as an argument, as does
        // everything after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            inv.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help wins over a wrong argument count, which is checked only after the loop, but not
        // over an unknown option further left.
        if (isHelp(arg)) {
            printUsage(out);
            return kExitOk;
        }
        const auto option = std::find_if(sub.options.begin(), sub.options.end(),
                                         [&](const OptionInfo& o) { return arg == o.name; });
        if (option == sub.options.end()) {
            return usageError(err, "unknown option '" + arg + "' for " + sub.name);
        }
        inv.options.insert(arg);
        if (option->value != nullptr) {
            // The value is the next argument as it is, even when it starts with a dash.
            if (i + 1 == rest.size()) {
                return usageError(err, "option '" + arg + "' needs a value " + option->value);
            }
            // Advancing i here keeps the value from being parsed itself: after an option that
            // takes a value, "--help" or "--" is just that value. A repeated option keeps its last
            // value.
            inv.values[arg] = rest[++i];
        }
    }
    if (inv.arguments.size() < sub.minArguments || inv.arguments.size() > sub.maxArguments) {
        return usageError(err, std::string("wrong number of arguments for ") + sub.name + ": " +
                                   sub.name + ' ' + sub.synopsis);
    }
    return sub.run(inv);
}

} // namespace tarn::tcftool
