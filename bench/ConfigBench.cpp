// Reads and writes a configuration at the size limits (149 lists of 999 items, 149 hot keys,
// 149 schedule entries) and compares each step with the plain cost of moving the same number
// of bytes through a file:
//   writer: saveConfigurationFile (serialize, then write a temporary file, fsync, rename)
//           against one write() of the same bytes into a file in the same folder plus fsync;
//   reader: loadConfigurationFile (read the whole file, then parse) against one read() of the
//           whole file into a buffer. Both reads find the file in the page cache.
// The files go to TARN_BENCH_DIR, or to the system's temporary folder.

#include "BenchRun.h"
#include "LargeConfiguration.h"
#include "PlainFileCost.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config/ConfigFile.h"
#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "config/Configuration.h"
#include "shared/AtomicFile.h"

namespace {

using namespace tarn;
using namespace tarn::bench;

struct Shared {
    Configuration config;
    std::string image;
    std::filesystem::path folder;
    std::string configPath; // written by the writer benchmarks, read by the reader ones
    std::string plainPath;  // the plain baseline's file

    Shared() : config(makeLargeConfiguration()) {
        if (!serializeConfiguration(config, image)) {
            std::fprintf(stderr, "the benchmark configuration cannot be written\n");
            std::exit(1);
        }
        folder = makeBenchFolder("tarn-bench-");
        configPath = (folder / "bench.tcf").string();
        plainPath = (folder / "plain.bin").string();
        if (!saveConfigurationFile(configPath, config) || !writeFileAtomically(plainPath, image)) {
            std::fprintf(stderr, "cannot write into %s\n", folder.string().c_str());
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

long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Bytes per second, and the page faults per iteration: memory the process had not touched yet
// costs a fault per page, which can outweigh the work being measured.
class Measure {
public:
    explicit Measure(benchmark::State& state) : state_(state), faults_(minorFaults()) {}
    ~Measure() {
        state_.SetBytesProcessed(static_cast<std::int64_t>(state_.iterations()) *
                                 static_cast<std::int64_t>(shared().image.size()));
        state_.counters["faults"] = benchmark::Counter(static_cast<double>(minorFaults() - faults_),
                                                       benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long faults_;
};

// --- Writer -----------------------------------------------------------------------------

void BM_SerializeToMemory(benchmark::State& state) {
    Measure measure(state);
    const Configuration& config = shared().config;
    for (auto _ : state) {
        std::string out;
        if (!serializeConfiguration(config, out)) {
            state.SkipWithError("serialize failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_WriteFileAtomically(benchmark::State& state) {
    Measure measure(state);
    const Shared& s = shared();
    for (auto _ : state) {
        if (!writeFileAtomically(s.configPath, s.image)) {
            state.SkipWithError("write failed");
        }
    }
}

void BM_SaveConfigurationFile(benchmark::State& state) {
    Measure measure(state);
    const Shared& s = shared();
    for (auto _ : state) {
        if (!saveConfigurationFile(s.configPath, s.config)) {
            state.SkipWithError("save failed");
        }
    }
}

// One write() of the whole image (repeated only if the system writes less), then fsync, like
// the writer's own file step without the temporary name and the rename.
void BM_PlainWriteFsync(benchmark::State& state) {
    Measure measure(state);
    const Shared& s = shared();
    for (auto _ : state) {
        if (!plainWriteFsync(s.plainPath, s.image)) {
            state.SkipWithError("plain write failed");
        }
    }
}

// --- Reader -----------------------------------------------------------------------------

void BM_ParseFromMemory(benchmark::State& state) {
    Measure measure(state);
    const std::string& image = shared().image;
    for (auto _ : state) {
        auto config = std::make_unique<Configuration>();
        if (!parseConfiguration(image, *config)) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(config.get());
        // Freeing the records is not part of reading them.
        state.PauseTiming();
        config.reset();
        state.ResumeTiming();
    }
}

void BM_ReadWholeFile(benchmark::State& state) {
    Measure measure(state);
    const std::string& path = shared().configPath;
    for (auto _ : state) {
        std::optional<std::string> data = readWholeFile(path);
        if (!data || data->size() != shared().image.size()) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(data->data());
    }
}

void BM_LoadConfigurationFile(benchmark::State& state) {
    Measure measure(state);
    const std::string& path = shared().configPath;
    for (auto _ : state) {
        auto config = std::make_unique<Configuration>();
        if (loadConfigurationFile(path, *config).status != ReadResult::Status::Ok) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(config.get());
        state.PauseTiming();
        config.reset();
        state.ResumeTiming();
    }
}

// The plain read of the whole file (see plainRead).
void BM_PlainRead(benchmark::State& state) {
    Measure measure(state);
    const std::string& path = shared().configPath;
    const std::size_t expected = shared().image.size();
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
}

BENCHMARK(BM_SerializeToMemory)->Apply(configure);
BENCHMARK(BM_WriteFileAtomically)->Apply(configure);
BENCHMARK(BM_SaveConfigurationFile)->Apply(configure);
BENCHMARK(BM_PlainWriteFsync)->Apply(configure);
BENCHMARK(BM_ParseFromMemory)->Apply(configure);
BENCHMARK(BM_ReadWholeFile)->Apply(configure);
BENCHMARK(BM_LoadConfigurationFile)->Apply(configure);
BENCHMARK(BM_PlainRead)->Apply(configure);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(
        argc, argv,
        [] {
            benchmark::AddCustomContext("file bytes", std::to_string(shared().image.size()));
            benchmark::AddCustomContext("file folder", shared().folder.parent_path().string());
        },
        [] {
            std::printf("file: %zu bytes, %d lists x %d items, %d hot keys, %d schedule entries\n",
                        shared().image.size(), kLists, kItemsPerList, kHotKeys, kSchedules);
        },
        {
            {"reader: load / plain read", "BM_LoadConfigurationFile", "BM_PlainRead"},
            {"  parse only / plain read", "BM_ParseFromMemory", "BM_PlainRead"},
            {"  readWholeFile / plain read", "BM_ReadWholeFile", "BM_PlainRead"},
            {"writer: save / plain write+fsync", "BM_SaveConfigurationFile", "BM_PlainWriteFsync"},
            {"  serialize only / plain write+fsync", "BM_SerializeToMemory", "BM_PlainWriteFsync"},
            {"  writeFileAtomically / plain write+fsync", "BM_WriteFileAtomically",
             "BM_PlainWriteFsync"},
        });
}
