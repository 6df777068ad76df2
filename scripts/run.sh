#!/usr/bin/env bash
# Installs what is missing, builds, and opens the editor on the bundled sample configuration
# (or on the configuration named as the first argument, with any further editor arguments).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
if [ $# -eq 0 ]; then
    # Work on a copy, so the editor's saves never change the generated sample.
    mkdir -p "$root/build/work"
    if [ ! -f "$root/build/work/sample.tcf" ]; then
        cp "$build/sample/sample.tcf" "$root/build/work/sample.tcf"
    fi
    set -- "$root/build/work/sample.tcf"
fi
exec "$build/bin/tarnconf" "$@"
