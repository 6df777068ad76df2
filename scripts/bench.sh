#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them: the configuration reader and writer, then the
# text export and import of the command lists, each against plain file reads and writes of the
# same size; the last lines of each are the times as multiples of the plain cost. Then the
# programs as whole processes on the large configuration (bench/ProcessBench.cpp): tcftool
# against dd, the editor's start-up against a bare Qt dialog, and their peak memory. Last the
# Command Lists tab selecting, painting and scrolling a list of 999 items (offscreen), and the
# memory and time of undo steps.
#   BENCH_BUILD        build folder (default build-bench)
#   BENCH_REPETITIONS  repetitions of each benchmark, medians compared (default 5)
#   BENCH_ROUNDS       interleaved rounds of the whole-process benchmark (default 9)
#   TARN_BENCH_DIR     folder for the benchmark's files (default: the temporary folder)
# Further arguments go to every in-process benchmark (for example --benchmark_filter=Parse).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${BENCH_BUILD:-build-bench}"
repetitions="${BENCH_REPETITIONS:-5}"
rounds="${BENCH_ROUNDS:-9}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARN_BENCH=ON -DTARN_GUI=ON -DTARN_SANITIZE=OFF -DTARN_FUZZ=OFF
cmake --build "$build" --parallel "$(nproc)" --target tarn_config_bench tarn_list_text_bench \
    tarn_process_bench tarn_tab_bench tarn_undo_bench sample

for bench in tarn_config_bench tarn_list_text_bench; do
    "$build/bin/$bench" \
        --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true \
        "$@"
done

"$build/bin/tarn_process_bench" --rounds "$rounds" "$build/bin" "$build/sample/sample.tcf"

"$build/bin/tarn_tab_bench" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    "$@"

"$build/bin/tarn_undo_bench" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    "$@"
