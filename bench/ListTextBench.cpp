// Exports and imports the command lists and hot keys of a configuration at the size limits
// (149 lists of 999 items, 149 hot keys) as text, and compares each step with the plain cost
// of moving the same text through a file:
//   export: exportListsFile (build the text, then write a temporary file, fsync, rename)
//           against one write() of the same text into a file in the same folder plus fsync;
//   import: importListsFile (read the whole file, then parse it into a fresh configuration)
//           against one read() of the whole file into a buffer. Both reads find the file in
//           the page cache.
// The files go to TARN_BENCH_DIR, or to the system's temporary folder.

#include "BenchRun.h"
#include "LargeConfiguration.h"
#include "PlainFileCost.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "lists/ListTextExport.h"
#include "lists/ListTextImport.h"
#include "shared/AtomicFile.h"

namespace {

using namespace tarn;
using namespace tarn::bench;

struct Shared {
    Configuration config;
    std::string text;
    std::filesystem::path folder;
    std::string textPath;  // written by the export benchmarks, read by the import ones
    std::string plainPath; // the plain baseline's file

    Shared() : config(makeLargeConfiguration()), text(exportListsText(config)) {
        // The import must read the whole text back without a bad line.
        Configuration check = Configuration::defaults();
        const ListImportResult r = importListsText(check, text, {});
        bool same = r.completed() && r.skippedLines == 0 && check.hotKeys == config.hotKeys &&
                    check.lists.size() == config.lists.size();
        for (std::size_t i = 0; same && i < check.lists.size(); ++i) {
            same = check.lists[i].listName() == config.lists[i].listName() &&
                   check.lists[i].items == config.lists[i].items;
        }
        if (!same) {
            std::fprintf(stderr, "the benchmark text does not import back\n");
            std::exit(1);
        }
        folder = makeBenchFolder("tarn-list-bench-");
        textPath = (folder / "lists.txt").string();
        plainPath = (folder / "plain.txt").string();
        if (!exportListsFile(config, textPath) || !writeFileAtomically(plainPath, text)) {
            std::fprintf(stderr, "cannot write into %s\n", folder.string().c_str());
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            std::exit(1);
        }
    }
    ~Shared() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Shared& shared() {
    static Shared s;
    return s;
}

void bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(shared().text.size()));
}

// A line error would be a failure of the benchmark, not something to ask about.
const ImportLineHandler kStopOnError = [](const ImportLineError&) { return false; };

// --- Export -------------------------------------------------------------------------------

void BM_ExportToMemory(benchmark::State& state) {
    const Configuration& config = shared().config;
    for (auto _ : state) {
        std::string text = exportListsText(config);
        benchmark::DoNotOptimize(text.data());
    }
    bytes(state);
}

void BM_ExportListsFile(benchmark::State& state) {
    const Shared& s = shared();
    for (auto _ : state) {
        if (!exportListsFile(s.config, s.textPath)) {
            state.SkipWithError("export failed");
        }
    }
    bytes(state);
}

// One write() of the whole text (repeated only if the system writes less), then fsync.
void BM_PlainWriteFsync(benchmark::State& state) {
    const Shared& s = shared();
    for (auto _ : state) {
        if (!plainWriteFsync(s.plainPath, s.text)) {
            state.SkipWithError("plain write failed");
        }
    }
    bytes(state);
}

// --- Import -------------------------------------------------------------------------------

// Into a fresh configuration, so that every list is created and filled; freeing it afterwards
// is not part of the import.
template <typename Import> void runImport(benchmark::State& state, Import import) {
    for (auto _ : state) {
        auto config = std::make_unique<Configuration>(Configuration::defaults());
        if (!import(*config).completed()) {
            state.SkipWithError("import failed");
        }
        benchmark::DoNotOptimize(config.get());
        state.PauseTiming();
        config.reset();
        state.ResumeTiming();
    }
    bytes(state);
}

void BM_ImportFromMemory(benchmark::State& state) {
    const std::string& text = shared().text;
    runImport(state, [&](Configuration& c) { return importListsText(c, text, kStopOnError); });
}

void BM_ImportListsFile(benchmark::State& state) {
    const std::string& path = shared().textPath;
    runImport(state, [&](Configuration& c) { return importListsFile(c, path, kStopOnError); });
}

// The plain read of the whole file (see plainRead).
void BM_PlainRead(benchmark::State& state) {
    const std::string& path = shared().textPath;
    const std::size_t expected = shared().text.size();
    for (auto _ : state) {
        bool opened = false;
        const std::size_t got = plainRead(path, opened);
        if (!opened) {
            state.SkipWithError("plain read failed");
            break;
        }
        if (got != expected) {
            state.SkipWithError("plain read short");
        }
    }
    bytes(state);
}

BENCHMARK(BM_ExportToMemory)->Apply(configure);
BENCHMARK(BM_ExportListsFile)->Apply(configure);
BENCHMARK(BM_PlainWriteFsync)->Apply(configure);
BENCHMARK(BM_ImportFromMemory)->Apply(configure);
BENCHMARK(BM_ImportListsFile)->Apply(configure);
BENCHMARK(BM_PlainRead)->Apply(configure);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(
        argc, argv,
        [] {
            benchmark::AddCustomContext("text bytes", std::to_string(shared().text.size()));
            benchmark::AddCustomContext("file folder", shared().folder.parent_path().string());
        },
        [] {
            std::printf("text: %zu bytes, %d lists x %d items, %d hot keys\n", shared().text.size(),
                        kLists, kItemsPerList, kHotKeys);
        },
        {
            {"export: file / plain write+fsync", "BM_ExportListsFile", "BM_PlainWriteFsync"},
            {"  to memory only / plain write+fsync", "BM_ExportToMemory", "BM_PlainWriteFsync"},
            {"import: file / plain read", "BM_ImportListsFile", "BM_PlainRead"},
            {"  from memory only / plain read", "BM_ImportFromMemory", "BM_PlainRead"},
        });
}
