#!/usr/bin/env bash
# curvesort on a large curve table: already in key order against shuffled, and the plain
# copy (no sort) for the cost of reading and writing alone.
#   bench/curvesort.sh [rows]      (default 1,000,000; needs build/bin/curvesort)
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
bin=$PWD/build/bin/curvesort
[ -x "$bin" ] || { echo "build first: cmake -S . -B build && cmake --build build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v rows="$rows" -f bench/gen_curves.awk > "$work/sorted.txt"
shuf --random-source=<(yes) "$work/sorted.txt" > "$work/shuffled.txt"

# run <table> <answer>: seconds and peak memory of one run, its output kept as out.<case>
run() {
    local table=$1 answer=$2 name=$3
    cp "$work/$table" "$work/curves.txt"
    local start end
    start=$(date +%s.%N)
    if [ -x /usr/bin/time ]; then
        (cd "$work" && printf '%s\n' "$answer" | /usr/bin/time -f %M -o "$work/rss" "$bin" >/dev/null)
    else
        (cd "$work" && printf '%s\n' "$answer" | "$bin" >/dev/null)
        echo "-" > "$work/rss"
    fi
    end=$(date +%s.%N)
    mv "$work/crv2.txt" "$work/out.$name"
    printf '%-28s %10s %9.2f %12s\n' "$name" "$rows" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$(cat "$work/rss")"
}

printf '%-28s %10s %9s %12s\n' "case" "rows" "seconds" "peak KiB"
run sorted.txt C "sorted by key, answer C"
run shuffled.txt C "shuffled, answer C"
run sorted.txt L "sorted by key, answer L"
run shuffled.txt N "shuffled, answer N (copy)"

cmp -s "$work/out.sorted by key, answer C" "$work/out.shuffled, answer C" \
    && echo "sorted and shuffled input give the same crv2.txt" \
    || { echo "MISMATCH between sorted and shuffled output" >&2; exit 1; }
