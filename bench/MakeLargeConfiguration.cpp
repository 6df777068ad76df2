// Writes the benchmarks' large configuration (see LargeConfiguration.h) to a file, for the
// whole-process measurements of tarn_process_bench and for trying the editor on it.
//   tarn-make-large [--lists N] [--all-bars] [--list-commands] OUT.tcf
// --lists takes only the first N lists (1 to 149), that share of the whole; --all-bars shows
// every list as a bar; --list-commands gives the empty middle buttons *Bar and *Menu commands of
// other lists.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LargeConfiguration.h"
#include "config/ConfigFile.h"

int main(int argc, char** argv) {
    int lists = tarn::bench::kLists;
    bool allBars = false;
    bool listCommands = false;
    int a = 1;
    for (; a < argc - 1; ++a) {
        if (std::strcmp(argv[a], "--lists") == 0 && a + 1 < argc - 1) {
            lists = std::atoi(argv[++a]);
        } else if (std::strcmp(argv[a], "--all-bars") == 0) {
            allBars = true;
        } else if (std::strcmp(argv[a], "--list-commands") == 0) {
            listCommands = true;
        } else {
            break;
        }
    }
    if (a != argc - 1 || lists < 1 || lists > tarn::bench::kLists) {
        std::fprintf(stderr,
                     "usage: tarn-make-large [--lists N] [--all-bars] [--list-commands] OUT.tcf\n");
        return 2;
    }
    if (!tarn::saveConfigurationFile(
            argv[a], tarn::bench::makeLargeConfiguration(lists, allBars, listCommands))) {
        std::fprintf(stderr, "cannot write %s\n", argv[a]);
        return 1;
    }
    return 0;
}
