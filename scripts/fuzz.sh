#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them for a bounded time, one after the
# other, each from its seeds kept in the repository (tests/fuzz/seeds/<target>) and its corpus
# in the build folder, which grows from run to run.
#   FUZZ_SECONDS  seconds for each target (default: 40 for the configuration reader, 15 for
#                 each of the others)
#   FUZZ_JOBS     parallel fuzzing processes for each target (default 1)
#   FUZZ_TARGETS  the targets to run, separated by blanks (default: all, in the order below)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   FUZZ_SEED     a fixed random seed: each target then makes a fixed number of runs (about
#                 its default time's worth, FUZZ_RUNS to change it) from its seeds alone, in a
#                 fresh corpus, so the run repeats exactly on every machine; FUZZ_SECONDS, four
#                 times over, only bounds it. test.sh runs this way, so that its result depends
#                 on the commit and not on chance; campaigns leave FUZZ_SEED unset.
# Exits non-zero when a target finds a crash, a leak, undefined behaviour or a failed property;
# the input that did it is left in the artifacts folder it prints.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

all_targets=(reader shortcut import desktop-entry folder-format command-text link-frame
    window-entry)
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${FUZZ_JOBS:-1}"
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

binary_of() {
    case "$1" in
    reader) echo tarn_reader_fuzzer ;;
    shortcut) echo tarn_shortcut_fuzzer ;;
    import) echo tarn_list_import_fuzzer ;;
    desktop-entry) echo tarn_desktop_entry_fuzzer ;;
    folder-format) echo tarn_folder_format_fuzzer ;;
    command-text) echo tarn_command_text_fuzzer ;;
    link-frame) echo tarn_link_frame_fuzzer ;;
    window-entry) echo tarn_window_entry_fuzzer ;;
    *) return 1 ;;
    esac
}

# Runs of each target with FUZZ_SEED: about its default time's worth on a current machine.
runs_of() {
    case "$1" in
    reader) echo 300000 ;;
    import) echo 6000 ;;
    link-frame) echo 30000 ;;
    window-entry) echo 50000 ;;
    *) echo 250000 ;;
    esac
}

binaries=()
for target in "${targets[@]}"; do
    if ! binary="$(binary_of "$target")"; then
        echo "fuzz.sh: no target '$target' (there are: ${all_targets[*]})" >&2
        exit 2
    fi
    binaries+=("$binary")
done

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DTARN_FUZZ=ON -DTARN_GUI=OFF -DTARN_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target "${binaries[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

work="$build/tests/fuzz"
artifacts="$work/artifacts"
mkdir -p "$artifacts"

for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if [ "$target" = reader ]; then
        seconds="${FUZZ_SECONDS:-40}"
    else
        seconds="${FUZZ_SECONDS:-15}"
    fi
    corpus="$work/corpus/$target" # grows across runs
    seeds="tests/fuzz/seeds/$target"
    if [ -n "${FUZZ_SEED:-}" ]; then
        corpus="$work/fixed-corpus/$target"
        rm -rf "$corpus"
        seconds=$((seconds * 4))
    fi
    mkdir -p "$corpus"
    args=(
        -max_total_time="$seconds"
        -timeout=10
        -rss_limit_mb=2048
        -artifact_prefix="$artifacts/$target-"
        -print_final_stats=1
    )
    if [ -n "${FUZZ_SEED:-}" ]; then
        args+=(-seed="$FUZZ_SEED" -runs="${FUZZ_RUNS:-$(runs_of "$target")}")
    fi
    if [ -f "tests/fuzz/$target.dict" ]; then
        args+=(-dict="tests/fuzz/$target.dict")
    fi
    if [ "$target" = reader ]; then
        args+=(-len_control=0) # the interesting records lie deep inside the file
    fi
    if [ "$jobs" -gt 1 ]; then
        args+=(-fork="$jobs")
    fi
    status=0
    "$build/bin/${binaries[$i]}" "${args[@]}" "$corpus" "$seeds" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "fuzz.sh: $target: the fuzzer failed (exit $status); inputs are in $artifacts" >&2
        exit "$status"
    fi
    if [ -n "${FUZZ_SEED:-}" ]; then
        echo "fuzz.sh: $target: no finding with seed $FUZZ_SEED"
    else
        echo "fuzz.sh: $target: no finding in ${seconds} s"
    fi
done
