#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them: the configuration reader and writer, then the
# text export and import of the command lists, each against plain file reads and writes of the
# same size; the last lines of each are the times as multiples of the plain cost.
#   BENCH_BUILD        build folder (default build-bench)
#   BENCH_REPETITIONS  repetitions of each benchmark, medians compared (default 5)
#   TARN_BENCH_DIR     folder for the benchmark's files (default: the temporary folder)
# Further arguments go to both benchmarks (for example --benchmark_filter=Parse).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${BENCH_BUILD:-build-bench}"
repetitions="${BENCH_REPETITIONS:-5}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARN_BENCH=ON -DTARN_GUI=OFF -DTARN_SANITIZE=OFF -DTARN_FUZZ=OFF
cmake --build "$build" --parallel "$(nproc)" --target tarn_config_bench tarn_list_text_bench

for bench in tarn_config_bench tarn_list_text_bench; do
    "$build/bin/$bench" \
        --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true \
        "$@"
done
