#!/usr/bin/env bash
# Builds the configuration reader fuzzer with clang and runs it for a bounded time.
#   FUZZ_SECONDS  total fuzzing time (default 60)
#   FUZZ_JOBS     parallel fuzzing processes (default 1)
#   FUZZ_BUILD    build folder (default build-fuzz)
# Exits non-zero when the fuzzer finds a crash, a leak, undefined behaviour or a failed
# round trip; the input that did it is left in the artifacts folder it prints.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-1}"
build="${FUZZ_BUILD:-build-fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DTARN_FUZZ=ON -DTARN_GUI=OFF -DTARN_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target tarn_reader_fuzzer tarn_fuzz_seeds \
    tarn_shortcut_fuzzer tarn_shortcut_fuzz_seeds tarn_list_import_fuzzer

bin="$build/bin"
work="$build/tests/fuzz"
seeds="$work/seeds"
corpus="$work/corpus"     # grows across runs
artifacts="$work/artifacts"
rm -rf "$seeds"
mkdir -p "$corpus" "$artifacts"
"$bin/tarn_fuzz_seeds" "$seeds" "$work/config.dict"

args=(
    -max_total_time="$seconds"
    -timeout=10
    -len_control=0
    -rss_limit_mb=2048
    -dict="$work/config.dict"
    -artifact_prefix="$artifacts/"
    -print_final_stats=1
)
if [ "$jobs" -gt 1 ]; then
    args+=(-fork="$jobs")
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
"$bin/tarn_reader_fuzzer" "${args[@]}" "$corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the fuzzer failed (exit $status); inputs are in $artifacts" >&2
    exit "$status"
fi
echo "fuzz.sh: configuration reader: no finding in ${seconds} s"

# The shortcut reader takes outside files too; it gets half the time.
shortcut_seconds=$(( (seconds + 1) / 2 ))
shortcut_seeds="$work/shortcut-seeds"
shortcut_corpus="$work/shortcut-corpus"
rm -rf "$shortcut_seeds"
mkdir -p "$shortcut_corpus"
"$bin/tarn_shortcut_fuzz_seeds" "$shortcut_seeds"
"$bin/tarn_shortcut_fuzzer" -max_total_time="$shortcut_seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/shortcut-" -print_final_stats=1 \
    "$shortcut_corpus" "$shortcut_seeds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the shortcut fuzzer failed (exit $status); inputs are in $artifacts" >&2
    exit "$status"
fi
echo "fuzz.sh: shortcut reader: no finding in ${shortcut_seconds} s"

# The text import reads files people write by hand; it gets half the time too, seeded with the
# bundled sample's text.
import_corpus="$work/import-corpus"
import_seeds="$work/import-seeds"
rm -rf "$import_seeds"
mkdir -p "$import_corpus" "$import_seeds"
cp sample/sample.txt "$import_seeds/"
"$bin/tarn_list_import_fuzzer" -max_total_time="$shortcut_seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/import-" -print_final_stats=1 \
    "$import_corpus" "$import_seeds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the list import fuzzer failed (exit $status); inputs are in $artifacts" >&2
    exit "$status"
fi
echo "fuzz.sh: list import: no finding in ${shortcut_seconds} s"
