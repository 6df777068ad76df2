#!/usr/bin/env bash
# Measures the peak memory of `tcftool import` (GNU time's maximum resident set size) on two
# texts of ten million lines each, made here: one with a bad line in every ten (100 sections
# of 100,000 lines: items, command lines and the bad lines), and one of only bad lines (a
# header, then "Z" lines). Every bad line is reported on standard error (sent to /dev/null)
# and skipped, so the import ends with exit status 3. Prints each text's size, the peak and
# the peak as a multiple of the size.
#   BENCH_BUILD     build folder (default build-bench, as scripts/bench.sh)
#   TARN_BENCH_DIR  folder for the texts (default: the temporary folder); about 550 MB
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${BENCH_BUILD:-build-bench}"
if [ ! -x /usr/bin/time ]; then
    echo "GNU time is needed: apt-get install time" >&2
    exit 1
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARN_BENCH=ON -DTARN_GUI=OFF -DTARN_SANITIZE=OFF -DTARN_FUZZ=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tcftool >/dev/null
tool="$build/bin/tcftool"

dir="$(mktemp -d "${TARN_BENCH_DIR:-${TMPDIR:-/tmp}}/tarn-import-memory-XXXXXX")"
trap 'rm -rf "$dir"' EXIT

awk 'BEGIN {
    for (l = 0; l < 10000000; l++) {
        if (l % 100000 == 0) print "[List " int(l / 100000) % 149 "]";
        else if (l % 10 == 9) print "Z not a line of an item";
        else if (l % 5 == 0) print "\"item " l "\" shell32.dll,3*tool tip " l;
        else print "L 10000 /usr/bin/program --option " l "!`/home/me/work";
    }
}' >"$dir/one-bad-line-in-ten.txt"
awk 'BEGIN { print "[Bad]"; for (l = 1; l < 10000000; l++) print "Z" }' >"$dir/only-bad-lines.txt"

for text in one-bad-line-in-ten only-bad-lines; do
    "$tool" new "$dir/$text.tcf"
    status=0
    /usr/bin/time -v -o "$dir/time.txt" "$tool" import "$dir/$text.tcf" "$dir/$text.txt" \
        2>/dev/null || status=$?
    if [ "$status" -ne 3 ]; then
        echo "$text: tcftool import ended with $status, not 3" >&2
        exit 1
    fi
    size=$(stat -c %s "$dir/$text.txt")
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 * 1024 }' "$dir/time.txt")
    elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$dir/time.txt")
    awk -v t="$text" -v s="$size" -v p="$peak" -v e="$elapsed" 'BEGIN {
        printf "%-20s text %6.1f MB  peak %6.1f MB  = %.2fx the text  (%s)\n",
               t, s / 1e6, p / 1e6, p / s, e
    }'
done
