#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Tool.h"

namespace tarn::test {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The tool in-process: the same code as the program, without its main().
inline ToolResult tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolResult run;
    run.exitCode = tcftool::runTool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace tarn::test
