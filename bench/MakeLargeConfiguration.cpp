// Writes the benchmarks' large configuration (see LargeConfiguration.h) to a file, for the
// whole-process measurements of scripts/process-bench.sh and for trying the editor on it.
//   tarn-make-large OUT.tcf

#include <cstdio>

#include "LargeConfiguration.h"
#include "config/ConfigFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarn-make-large OUT.tcf\n");
        return 2;
    }
    if (!tarn::saveConfigurationFile(argv[1], tarn::bench::makeLargeConfiguration())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
