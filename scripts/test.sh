#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end tests (the
# install into a scratch folder among them), the Debian package and its checks, the same
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded tests of
# the core under ThreadSanitizer, and every fuzz target for a fixed number of runs from a fixed
# seed (FUZZ_SEED, 1 unless set; see fuzz.sh), so that a run's result depends on the commit,
# and last the Windows build's tests under wine (windows.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
# The Debian package, built from the same build and checked once (lintian is slow).
BUILD_DIR="$build" "$root/scripts/package.sh"
"$root/scripts/sanitize.sh"
"$root/scripts/tsan.sh"
FUZZ_SEED="${FUZZ_SEED:-1}" "$root/scripts/fuzz.sh"
"$root/scripts/windows.sh"
