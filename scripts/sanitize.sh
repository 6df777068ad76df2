#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang) and runs the
# tests once. Exits non-zero when a build step, a test or a sanitizer fails.
#   SANITIZE_BUILD  build folder (default build-asan)
#   SANITIZE_GUI    OFF to leave out the Qt editor, its widget and end-to-end tests (default ON)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${SANITIZE_BUILD:-build-asan}"
gui="${SANITIZE_GUI:-ON}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DTARN_SANITIZE=ON -DTARN_GUI="$gui" -DTARN_BENCH=OFF -DTARN_FUZZ=OFF
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "$gui" = "ON" ]; then
    export QT_QPA_PLATFORM=offscreen
fi

ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)"
