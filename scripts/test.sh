#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end tests, the same
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, and the reader's fuzz
# target for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
"$root/scripts/sanitize.sh"
"$root/scripts/fuzz.sh"
