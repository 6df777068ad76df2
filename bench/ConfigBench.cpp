// Reads and writes a configuration at the size limits (149 lists of 999 items, 149 hot keys,
// 149 schedule entries) and compares each step with the plain cost of moving the same number
// of bytes through a file:
//   writer: saveConfigurationFile (serialize, then write a temporary file, fsync, rename)
//           against one write() of the same bytes into a file in the same folder plus fsync;
//   reader: loadConfigurationFile (read the whole file, then parse) against one read() of the
//           whole file into a buffer. Both reads find the file in the page cache.
// The files go to TARN_BENCH_DIR, or to the system's temporary folder.

#include "LargeConfiguration.h"
#include "PlainFileCost.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// With repetitions the minimum is reported next to the median: on a shared machine the
// median moves with the neighbours' load, the minimum much less.
void configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_SerializeToMemory)->Apply(configure);
BENCHMARK(BM_WriteFileAtomically)->Apply(configure);
BENCHMARK(BM_SaveConfigurationFile)->Apply(configure);
BENCHMARK(BM_PlainWriteFsync)->Apply(configure);
BENCHMARK(BM_ParseFromMemory)->Apply(configure);
BENCHMARK(BM_ReadWholeFile)->Apply(configure);
BENCHMARK(BM_LoadConfigurationFile)->Apply(configure);
BENCHMARK(BM_PlainRead)->Apply(configure);

// The console output, then the times of the reader and writer steps as multiples of the plain
// file costs: medians and minima with repetitions, else the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            if (run.run_type != Run::RT_Aggregate) {
                single_[name] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                median_[name] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "min") {
                min_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios() const {
        const bool repeated = !median_.empty();
        auto time = [](const std::map<std::string, double>& m, const std::string& name) {
            auto it = m.find(name);
            return it == m.end() ? 0.0 : it->second;
        };
        auto ratio = [&](const char* label, const char* step, const char* base) {
            const auto& first = repeated ? median_ : single_;
            const double a = time(first, step);
            const double b = time(first, base);
            if (a <= 0 || b <= 0) {
                return;
            }
            std::printf("  %-40s %8.1f / %6.1f ms = %5.2fx", label, a, b, a / b);
            const double aMin = time(min_, step);
            const double bMin = time(min_, base);
            if (repeated && aMin > 0 && bMin > 0) {
                std::printf("   min %8.1f / %6.1f ms = %5.2fx", aMin, bMin, aMin / bMin);
            }
            std::printf("\n");
        };
        std::printf("\nfile: %zu bytes, %d lists x %d items, %d hot keys, %d schedule entries\n",
                    shared().image.size(), kLists, kItemsPerList, kHotKeys, kSchedules);
        std::printf("cores: %u\n", std::thread::hardware_concurrency());
        std::printf("ratios to the plain file cost (%s):\n",
                    repeated ? "median, and minimum" : "one run");
        ratio("reader: load / plain read", "BM_LoadConfigurationFile", "BM_PlainRead");
        ratio("  parse only / plain read", "BM_ParseFromMemory", "BM_PlainRead");
        ratio("  readWholeFile / plain read", "BM_ReadWholeFile", "BM_PlainRead");
        ratio("writer: save / plain write+fsync", "BM_SaveConfigurationFile", "BM_PlainWriteFsync");
        ratio("  serialize only / plain write+fsync", "BM_SerializeToMemory", "BM_PlainWriteFsync");
        ratio("  writeFileAtomically / plain write+fsync", "BM_WriteFileAtomically",
              "BM_PlainWriteFsync");
    }

private:
    std::map<std::string, double> single_;
    std::map<std::string, double> median_;
    std::map<std::string, double> min_;
};

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Every benchmark runs on a warm heap: freed memory is kept and reused, also for blocks of
    // the file's size, which glibc would otherwise map fresh (and fault in page by page) or not
    // depending on what ran before. Without this the plain read costs 14 ms or 48 ms depending
    // on the order of the benchmarks.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::AddCustomContext("file bytes", std::to_string(shared().image.size()));
    benchmark::AddCustomContext("file folder", shared().folder.parent_path().string());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
