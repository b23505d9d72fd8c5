#!/usr/bin/env bash
# parcelrep benchmark: lot files of 25,000, 50,000 and 100,000 lots (10 to 50 corners each,
# about one side in eight curved) reported to a file with standard output to /dev/null,
# timed next to the plain pass over the same bytes in the same run: the input read line by
# line (sed -n '$=' INPUT) plus an output of the same size copied line by line
# (sed -n p OUTPUT > COPY). Each time is the best of $RUNS runs (default 3).
#
#   bench/parcelrep.sh [lots ...]      (build first: cmake --build build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${PARCELREP:-$root/build/bin/parcelrep}
runs=${RUNS:-3}
[ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 1; }
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(25000 50000 100000)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/acad/zpr/points"
printf '0 0 0 0 0\n0 0 100 0 ft@m@\n' > "$work/base.inf"
input=$work/acad/zpr/points/bench.lts

now() { date +%s.%N; }
# Best wall time of $runs runs of the command given as arguments.
best_of() {
    local best= t0 t1 t
    for ((i = 0; i < runs; i++)); do
        t0=$(now)
        "$@"
        t1=$(now)
        t=$(echo "$t1 - $t0" | bc)
        if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
    done
    echo "$best"
}

run_parcelrep() {
    (cd "$work" && COGO_DRIVE="$work" COGO_PRINTER= COGO_PRINTER_STATUS= \
        "$bin" bench 3 2 2 0 1 < "$work/keys" > /dev/null) || [ $? = 1 ]
}
plain_pass() {
    sed -n '$=' "$input" > /dev/null
    sed -n p "$work/report.txt" > "$work/copy.txt"
}

printf '%8s %9s %9s %10s %10s %9s %9s %7s\n' lots corners "input MB" "output MB" lines \
    "parcelrep s" "plain s" ratio
for lots in "${sizes[@]}"; do
    awk -v lots="$lots" -f "$root/bench/parcelrep_lots.awk" > "$input"
    in_lines=$(wc -l < "$input")
    # The report name, then one key for every pause: a report line per input line at most
    # 13 (a curve block and its corner), a pause every 24 lines.
    { printf 'report.txt\n'; head -c $((in_lines + 64)) /dev/zero | tr '\0' k; } > "$work/keys"
    t_prog=$(best_of run_parcelrep)
    [ "$(cat "$work/acad/zpr/points/control")" = "1 " ] || { echo "parcelrep failed" >&2; exit 1; }
    t_plain=$(best_of plain_pass)
    corners=$((in_lines - 5 * lots))
    in_mb=$(echo "scale=1; $(wc -c < "$input") / 1000000" | bc)
    out_mb=$(echo "scale=1; $(wc -c < "$work/report.txt") / 1000000" | bc)
    out_lines=$(wc -l < "$work/report.txt")
    ratio=$(echo "scale=2; $t_prog / $t_plain" | bc)
    printf '%8d %9d %9s %10s %10d %9.2f %9.2f %7s\n' "$lots" "$corners" "$in_mb" "$out_mb" \
        "$out_lines" "$t_prog" "$t_plain" "$ratio"
done
