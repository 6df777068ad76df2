#!/usr/bin/env bash
# Builds the core tests with ThreadSanitizer (clang) and runs the tests of the code that works on
# several threads: the configuration reader, the text import on one to eight threads, the export
# of a file read list by list, the configuration check of a large configuration, the save that
# makes its pieces on a thread of its own, the lock whose large replaced file is closed aside,
# and the helpers they share their work and their texts with. Exits non-zero when a build step or
# a test fails or a data race is reported.
#   TSAN_BUILD  build folder (default build-tsan)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${TSAN_BUILD:-build-tsan}"

# The tests that run threads: the reader (its file image read in parts, its items, its read
# ahead), the import, the export list by list, the check, the save's making thread, the lock's
# close aside, the undo history's prints, and the helpers they share work and texts with. Each
# pattern must match at least one test.
patterns=('ConfigRoundTrip.*' 'ConfigDamage.*' 'AtomicFile.ReadsALargeFileInPartsWhole'
    'ListTextImportTest.*' 'LineSplitterTest.*' 'ConfigurationCheckTest.ALargeConfiguration*'
    'Parallel.*' 'PieceRelay.*' 'SharedBytes.*' 'TextPool.*' 'ListTextExportTest.ListByList*'
    'ConfigFile.AWriteThatFailsPartWay*' 'FileLock.TheLockOfAReplacedFile*'
    'ConfigPrefetchTest.*' 'ConfigAppTest.TheReadAhead*' 'UndoHistoryTest.ALarge*')

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
    -DTARN_GUI=OFF -DTARN_BENCH=OFF -DTARN_FUZZ=OFF -DTARN_SANITIZE=OFF
cmake --build "$build" --parallel "$(nproc)" --target tarn_tests

tests="$build/bin/tarn_tests"
filter="$(printf '%s:' "${patterns[@]}")"
filter="${filter%:}"
for pattern in "${patterns[@]}"; do
    if ! "$tests" --gtest_list_tests --gtest_filter="$pattern" | grep -q '^  '; then
        echo "tsan.sh: no test matches $pattern; the list of threaded tests is out of date" >&2
        exit 1
    fi
done

# A race fails the run; the report goes to standard error.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:abort_on_error=0:exitcode=66}"
"$tests" --gtest_filter="$filter"
echo "tsan.sh: no race in the threaded tests"
