// Writes the shortcut fuzzer's seed corpus: a few shortcuts of different shapes, built from the
// format's layout by the tests' own builder.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "foldermenus/ShellLinkBuilder.h"

// Takes exactly one argument; any other count returns 2 before a folder is created.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SEED_FOLDER\n";
        return 2;
    }
    using tarn::test::ShellLinkBuilder;
    using tarn::test::ShellLinkParts;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // The base of the next two seeds, each of which is a copy with a single switch changed.
    ShellLinkParts full;
    full.localBasePath = "C:\\Windows\\notepad.exe";
    full.name = "Edit text files";
    full.relativePath = "..\\..\\Windows\\notepad.exe";
    full.workingDir = "C:\\Users\\me";
    full.arguments = "/A notes.txt";
    full.iconLocation = "C:\\Windows\\system32\\shell32.dll";
    full.iconIndex = 70;

    ShellLinkParts ansi = full;
    ansi.unicode = false;
    ShellLinkParts unicodeInfo = full;
    unicodeInfo.unicodeLinkInfo = true;
    ShellLinkParts network;
    network.netName = "\\\\server\\share";
    network.commonPathSuffix = "tool.exe";
    network.idList = false;
    ShellLinkParts environment;
    environment.environmentTarget = "%windir%\\regedit.exe";
    environment.iconEnvironmentTarget = "%windir%\\regedit.exe";
    // Asks the builder for no link info although localBasePath below is filled, so the path alone
    // does not decide the shape.
    environment.forceNoLinkInfo = true;
    environment.localBasePath = "C:\\x.exe";

    const std::pair<const char*, ShellLinkParts> seeds[] = {
        {"full.lnk", full},
        {"ansi.lnk", ansi},
        {"unicode-info.lnk", unicodeInfo},
        {"network.lnk", network},
        {"environment.lnk", environment},
        {"empty.lnk", ShellLinkParts{}},
    };
    for (const auto& [name, parts] : seeds) {
        // Binary mode keeps the bytes as built, without line-end translation. The stream is a
        // temporary, so each file is closed before the next is opened.
        std::ofstream(folder / name, std::ios::binary) << ShellLinkBuilder::build(parts).bytes;
    }
    return 0;
}
