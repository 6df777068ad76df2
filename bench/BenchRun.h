#pragma once

// What both benchmark programs share: how each benchmark is measured, and a main that runs
// them and prints each step as a multiple of its plain file cost.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace tarn::bench {

// Milliseconds of real time; with repetitions the minimum is reported next to the median: on
// a shared machine the median moves with the neighbours' load, the minimum much less.
void configure(benchmark::internal::Benchmark* b);

// A line of the summary: the time of benchmark `step` as a multiple of benchmark `base`.
struct Ratio {
    const char* label;
    const char* step;
    const char* base;
};

// Runs the registered benchmarks on a warm heap: freed memory is kept and reused, also for
// blocks of the file's size, which glibc would otherwise map fresh (and fault in page by page)
// or not depending on what ran before; without this the plain read costs 14 ms or 48 ms
// depending on the order of the benchmarks. `setUp` runs first (the place to add context),
// `describe` after the console output, then the ratios (medians, and minima; or single runs).
int runBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                  const std::function<void()>& describe, const std::vector<Ratio>& ratios);

} // namespace tarn::bench
