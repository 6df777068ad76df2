/*
 * Runs the registered benchmarks and prints how their times compare. While the library reports
 * runs, a console reporter stores their times by function name; after the last run the same object
 * looks up pairs of names and divides one time by the other. The ratios are printed as
 * milliseconds, so the benchmarks must have gone through configure.
 */
#include "BenchRun.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace tarn::bench {

namespace {

// The console output, and the times it saw for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so that redirected output has no escape codes.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // The function name leaves out arguments: BM_ScrollToEnd with icons 1 and 0 share one
            // entry, and the later run overwrites the earlier.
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

    void printRatios(const std::vector<Ratio>& ratios) const {
        const bool repeated = !median_.empty();
        auto time = [](const std::map<std::string, double>& m, const std::string& name) {
            auto it = m.find(name);
            return it == m.end() ? 0.0 : it->second;
        };
        std::printf("cores: %u\n", std::thread::hardware_concurrency());
        std::printf("ratios to the plain file cost (%s):\n",
                    repeated ? "median, and minimum" : "one run");
        for (const Ratio& r : ratios) {
            const auto& first = repeated ? median_ : single_;
            const double a = time(first, r.step);
            const double b = time(first, r.base);
            // A name without a stored time reads as 0, as when a filter left that benchmark out;
            // its line is dropped.
            if (a <= 0 || b <= 0) {
                continue;
            }
            std::printf("  %-40s %8.1f / %6.1f ms = %5.2fx", r.label, a, b, a / b);
            const double aMin = time(min_, r.step);
            const double bMin = time(min_, r.base);
            if (repeated && aMin > 0 && bMin > 0) {
                std::printf("   min %8.1f / %6.1f ms = %5.2fx", aMin, bMin, aMin / bMin);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> single_;
    std::map<std::string, double> median_;
    std::map<std::string, double> min_;
};

} // namespace

void configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    // ReportRuns looks for this very name, "min".
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                  const std::function<void()>& describe, const std::vector<Ratio>& ratios) {
#ifdef __GLIBC__
    // Large blocks now come from the heap, not from mappings of their own, and its free top is not
    // given back. Set before setUp allocates.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
    // Initialize takes its own flags out of argv, so a leftover argument is unknown and ends the
    // program before setUp.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    setUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    describe();
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}

} // namespace tarn::bench
