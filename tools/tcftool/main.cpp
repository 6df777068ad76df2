#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "Tool.h"
#include "shared/BulkMemory.h"

int main(int argc, char** argv) {
    tarn::BulkMemory::keepArraysInTheHeap();
    // A file size limit (ulimit -f) would otherwise end the tool in the middle of a write;
    // ignored, the write fails with EFBIG and is reported like any other failed write, the old
    // file left whole. Windows has no such signal.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tarn::tcftool::runTool(args, std::cout, std::cerr);
}
