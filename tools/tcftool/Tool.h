#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tarn::tcftool {

// The whole tool: parses the command line (without the program name), runs the subcommand and
// gives the exit code. Usage errors print the usage to `err` and give kExitUsage; --help (or
// -h) prints it to `out` and gives kExitOk.
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace tarn::tcftool
