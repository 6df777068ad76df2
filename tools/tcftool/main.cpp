/*
 * Copies the arguments after the program name and returns the tool's result as exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Tool.h"
#include "shared/BulkMemory.h"

int main(int argc, char** argv) {
    tarn::BulkMemory::keepArraysInTheHeap();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tarn::tcftool::runTool(args, std::cout, std::cerr);
}
