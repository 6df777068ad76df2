#!/usr/bin/env bash
# Builds the core tests with ThreadSanitizer (clang) and runs the tests of the code that works on
# several threads: the configuration reader and the text import on one to eight threads, and the
# helpers they share their work and their texts with. Exits non-zero when a build step or a test
# fails or a data race is reported.
#   TSAN_BUILD  build folder (default build-tsan)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${TSAN_BUILD:-build-tsan}"

# The test suites that run threads; each must match at least one test.
suites=(ConfigRoundTrip ConfigDamage ListTextImportTest Parallel SharedBytes TextPool)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
    -DTARN_GUI=OFF -DTARN_BENCH=OFF -DTARN_FUZZ=OFF -DTARN_SANITIZE=OFF
cmake --build "$build" --parallel "$(nproc)" --target tarn_tests

tests="$build/bin/tarn_tests"
filter="$(printf '%s.*:' "${suites[@]}")"
filter="${filter%:}"
listed="$("$tests" --gtest_list_tests --gtest_filter="$filter")"
for suite in "${suites[@]}"; do
    if ! grep -q "^$suite\.$" <<<"$listed"; then
        echo "tsan.sh: no test of the suite $suite; the list of threaded suites is out of date" >&2
        exit 1
    fi
done

# A race fails the run; the report goes to standard error.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:abort_on_error=0:exitcode=66}"
"$tests" --gtest_filter="$filter"
echo "tsan.sh: no race in the threaded tests"
