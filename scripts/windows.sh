#!/usr/bin/env bash
# The Windows build and its tests under wine. Cross-builds the core, tcftool.exe, the Win32
# backend's tests, the bridge and the stand-in of the utility with MinGW-w64 (no Qt: the editor
# itself is not built for Windows), then, in a fresh wine prefix inside the build folder:
#   - runs the Win32 backend's tests;
#   - runs tcftool.exe check, rewrite, export and import on the sample and compares the results
#     with those of the Linux tcftool byte for byte;
#   - runs the end-to-end test of the bridge: the Linux editor's Apply and Record Keystrokes
#     reaching the Win32 stand-in of the utility under wine.
# Ends with the line "N passed, M failed" and a non-zero status when anything failed.
#   WINDOWS_BUILD  the cross build's folder (default build-windows)
#   BUILD_DIR      the Linux build whose tcftool, sample and editor are compared and driven
#                  (default build; only what is needed is built there)
#   JOBS           parallel build jobs (default: every core)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh"

win="${WINDOWS_BUILD:-$root/build-windows}"
host="${BUILD_DIR:-$root/build}"
jobs="${JOBS:-$(nproc)}"

# The Linux side: tcftool and the sample (and, for the bridge's test, the editor).
if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host" -j "$jobs" --target tcftool sample tarnconf tarn_bridge_e2e_tests

cmake -S "$root" -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DTARN_GUI=OFF -DTARN_BENCH=OFF >/dev/null
cmake --build "$win" -j "$jobs"

# A fresh prefix each run, with wine's display driver off: the tests make windows but show none.
# Mono and Gecko are not asked for (nothing here needs them, and there is no network).
export WINEPREFIX="$win/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -w

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAILED: $*"
}

# --- The Win32 backend's tests -------------------------------------------------------------
log="$win/windows-tests.log"
status=0
timeout 300 wine "$win/bin/tarn_windows_tests.exe" >"$log" 2>&1 || status=$?
tr -d '\r' <"$log" | grep -v '^\[ *\(RUN\|OK\) ' || true
summary="$(tr -d '\r' <"$log" | grep -E '^[0-9]+ passed, [0-9]+ failed' | tail -1 || true)"
if [ -z "$summary" ]; then
    fail "tarn_windows_tests.exe ended without its summary (status $status)"
else
    passed=$((passed + $(echo "$summary" | cut -d' ' -f1)))
    failed=$((failed + $(echo "$summary" | cut -d' ' -f3 | tr -d ',')))
    if [ "$status" -ne 0 ] && [ "$(echo "$summary" | cut -d' ' -f3 | tr -d ',')" = 0 ]; then
        fail "tarn_windows_tests.exe ended with status $status"
    fi
fi

# --- tcftool.exe against the Linux tcftool ---------------------------------------------------
# Configuration files must be the same bytes. Texts (the export, what tcftool prints) end their
# lines as the platform does, CR LF on Windows, and are otherwise the same bytes.
sample="$host/sample/sample.tcf"
text="$root/sample/sample.txt"
work="$win/compare"
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
linux_tool="$host/bin/tcftool"
windows_tool="$win/bin/tcftool.exe"
run_linux() { "$linux_tool" "$@"; }
run_windows() { timeout 120 wine "$windows_tool" "$@"; }
same_bytes() { # what, linux file, windows file
    if cmp -s "$2" "$3"; then pass; else fail "$1: the files differ"; fi
}
same_text() { # what, linux text, windows text
    if cmp -s <(sed 's/$/\r/' "$2") "$3"; then pass; else fail "$1: the texts differ"; fi
}
for side in linux windows; do
    cp "$sample" "$work/$side/sample.tcf"
    cp "$sample" "$work/$side/import.tcf"
done
# The same command, relative names, run from each side's folder.
for side in linux windows; do
    (
        cd "$work/$side"
        if [ "$side" = linux ]; then tool=run_linux; else tool=run_windows; fi
        st=0
        $tool check sample.tcf >check.out 2>check.err || st=$?
        echo "$st" >check.status
        st=0
        $tool rewrite sample.tcf rewrite.tcf >rewrite.out 2>rewrite.err || st=$?
        echo "$st" >rewrite.status
        st=0
        $tool export sample.tcf export.txt >export.out 2>export.err || st=$?
        echo "$st" >export.status
        st=0
        $tool import import.tcf "$text" >import.out 2>import.err || st=$?
        echo "$st" >import.status
    )
done
for step in check rewrite export import; do
    if cmp -s "$work/linux/$step.status" "$work/windows/$step.status" &&
        [ "$(cat "$work/linux/$step.status")" = 0 ]; then
        pass
    else
        fail "$step: status $(cat "$work/linux/$step.status") on Linux, $(cat "$work/windows/$step.status") on Windows"
    fi
    same_text "$step (standard output)" "$work/linux/$step.out" "$work/windows/$step.out"
    same_text "$step (standard error)" "$work/linux/$step.err" "$work/windows/$step.err"
done
same_bytes "rewrite" "$work/linux/rewrite.tcf" "$work/windows/rewrite.tcf"
same_bytes "rewrite of the sample" "$sample" "$work/windows/rewrite.tcf"
same_bytes "import" "$work/linux/import.tcf" "$work/windows/import.tcf"
same_text "export" "$work/linux/export.txt" "$work/windows/export.txt"
# Each side reads what the other wrote: the Windows export imported on Linux and the Linux
# export imported on Windows give the same configuration.
cp "$sample" "$work/linux/cross.tcf"
cp "$sample" "$work/windows/cross.tcf"
st=0
(cd "$work/linux" && run_linux import cross.tcf ../windows/export.txt >/dev/null 2>&1) || st=$?
(cd "$work/windows" && run_windows import cross.tcf ../linux/export.txt >/dev/null 2>&1) || st=$?
if [ "$st" = 0 ]; then pass; else fail "import of the other side's export"; fi
same_bytes "import of the other side's export" "$work/linux/cross.tcf" "$work/windows/cross.tcf"

# --- The bridge to a utility under wine ------------------------------------------------------
if [ -x "$host/bin/tarn_bridge_e2e_tests" ]; then
    status=0
    TARN_WINDOWS_BUILD="$win" QT_QPA_PLATFORM=offscreen timeout 600 \
        "$host/bin/tarn_bridge_e2e_tests" >"$win/bridge-tests.log" 2>&1 || status=$?
    grep -v '^\[ *\(RUN\|OK\) ' "$win/bridge-tests.log" || true
    n="$(grep -E '^\[  PASSED  \] [0-9]+ test' "$win/bridge-tests.log" | grep -oE '[0-9]+' | head -1 || true)"
    passed=$((passed + ${n:-0}))
    if [ "$status" -ne 0 ]; then
        fail "the bridge's end-to-end tests (status $status)"
    fi
    # A skipped test ran nothing: here everything it needs is installed, so that is a failure.
    if grep -q '^\[  SKIPPED \]' "$win/bridge-tests.log"; then
        fail "some of the bridge's end-to-end tests were skipped"
    fi
else
    fail "the bridge's end-to-end tests were not built"
fi

wineserver -k 2>/dev/null || true
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
