// Writes tcftool(1) to the file named, from the tool's own table (see ManPage.h).

#include <fstream>
#include <iostream>

#include "ManPage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tcftool-manpage OUT.1\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    tarn::tcftool::writeManPage(out);
    out.close();
    return out ? 0 : 1;
}
