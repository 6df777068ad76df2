#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end tests, the same
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded tests of
# the core under ThreadSanitizer, and every fuzz target for a bounded time (see fuzz.sh for
# FUZZ_SECONDS and FUZZ_JOBS).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
"$root/scripts/sanitize.sh"
"$root/scripts/tsan.sh"
"$root/scripts/fuzz.sh"
