#!/usr/bin/env bash
# nodedxf on point lists sorted by x and shuffled, each timed next to the plain pass over
# the same bytes in the same run: the input read line by line (sed -n '$=') plus an output
# of the same size copied line by line (sed -n p). Sizes: NODEDXF_BENCH_SIZES (default
# "250000 500000 1000000"); each time is the best of NODEDXF_BENCH_RUNS runs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=${NODEDXF_BENCH_SIZES:-"250000 500000 1000000"}
runs=${NODEDXF_BENCH_RUNS:-3}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target nodedxf >/dev/null
program=$PWD/build/bin/nodedxf

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/acad/zpr/points"
list=$work/acad/zpr/points/points.pnt
dxf=$work/acad/zpr/points/zprpnts.dxf

now() { date +%s%N; }
# Best wall time in seconds of running "$@" $runs times.
best_of() {
  local best="" start end t
  for ((k = 0; k < runs; k++)); do
    start=$(now)
    "$@"
    end=$(now)
    t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
run_nodedxf() { COGO_DRIVE=$work "$program" 1 0.18 PNTS 1; }
plain_pass() {
  sed -n '$=' "$list" >/dev/null
  sed -n p "$dxf" >"$work/copy"
}

printf '%-9s %-9s %10s %10s %12s %7s %14s\n' points order "input MB" "nodedxf s" "plain pass s" ratio "sorted/shuffled"
for n in $sizes; do
  declare -A took=()
  for order in shuffled sorted; do
    python3 bench/nodedxf_points.py "$n" "$order" >"$list"
    t_prog=$(best_of run_nodedxf)
    t_plain=$(best_of plain_pass)
    took[$order]=$t_prog
    mb=$(awk -v b="$(stat -c %s "$list")" 'BEGIN { printf "%.1f", b / 1e6 }')
    ratio=$(awk -v a="$t_prog" -v b="$t_plain" 'BEGIN { printf "%.2f", a / b }')
    versus=""
    if [ "$order" = sorted ]; then
      versus=$(awk -v a="${took[sorted]}" -v b="${took[shuffled]}" 'BEGIN { printf "%.2f", a / b }')
    fi
    printf '%-9s %-9s %10s %10s %12s %7s %14s\n' "$n" "$order" "$mb" "$t_prog" "$t_plain" "$ratio" "$versus"
  done
  unset took
done
echo "output DXF of the last run: $(awk -v b="$(stat -c %s "$dxf")" 'BEGIN { printf "%.1f", b / 1e6 }') MB, status: $(tr '\n' ' ' <"$work/acad/zpr/points/control")"
