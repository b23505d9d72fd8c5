#!/usr/bin/env bash
# segnote on label lists of growing size (lines and curves mixed, texts and tags), each
# timed next to the plain pass over the same bytes in the same run: the input read line
# by line (sed -n '$=') plus an output of the same size copied line by line (sed -n p).
#
# Usage: bench/segnote.sh [records...]   (default: 250000 500000 1000000)
# Needs a build in build/ (cmake -S . -B build && cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$PWD/build/bin/segnote
[ -x "$program" ] || { echo "build segnote first: $program" >&2; exit 1; }
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(250000 500000 1000000)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/acad/zpr/points"
cat >"$work/base.inf" <<'INF'
0.1 2 4 1 1 0
1 0.5 0.3048 3 1
'
m
2
L
1
0
B
2
C
1
0
B
INF

seconds() { # runs a command, prints its wall time in seconds
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

printf '%10s %12s %12s %10s %10s %8s %12s\n' records input_MB output_MB segnote_s plain_s ratio us_per_rec
for n in "${sizes[@]}"; do
    labels="$work/acad/zpr/points/labels.txt"
    dxf="$work/acad/zpr/points/zprlbls.dxf"
    python3 bench/gen_segnote_labels.py "$n" "$labels"
    sync
    t_prog=$(cd "$work" && COGO_DRIVE="$work" seconds "$program" 10 2.5 LABELS ROMANS)
    [ "$(head -1 "$work/acad/zpr/points/control")" = 1 ] || { echo "segnote failed" >&2; exit 1; }
    t_read=$(seconds sed -n '$=' "$labels")
    t_copy=$(seconds sh -c "sed -n p '$dxf' > '$work/copy.dxf'")
    plain=$(echo "$t_read + $t_copy" | bc)
    in_mb=$(echo "scale=1; $(stat -c %s "$labels") / 1048576" | bc)
    out_mb=$(echo "scale=1; $(stat -c %s "$dxf") / 1048576" | bc)
    printf '%10d %12s %12s %10.2f %10.2f %8.2f %12.2f\n' "$n" "$in_mb" "$out_mb" "$t_prog" "$plain" \
        "$(echo "scale=4; $t_prog / $plain" | bc)" "$(echo "scale=4; $t_prog * 1000000 / $n" | bc)"
    rm -f "$work/copy.dxf" "$dxf"
done
