#!/usr/bin/env bash
# coordlist listing a whole drawing to a report file (SCRN 0, FILE 1, PAGE 1), next to the
# plain pass over the same bytes in the same run: the input read line by line
# (sed -n '$=') plus an output of the same size copied line by line (sed -n p). Then a
# range of 20,000 numbers over the same file (1-19999 and the file's last number, so that
# the whole file is read). Prints one table row per size; each time is the best of 3 runs.
#
#   bench/coordlist.sh [build-dir] [sizes...]     (default: build, 100000 1000000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
program=$(cd "$build" && pwd)/bin/coordlist
[ -x "$program" ] || { echo "build coordlist first ($program)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/acad/zpr/points"
echo "0 0 0 0 0" > "$work/base.inf"

seconds() { # runs "$@" three times, prints the best wall time in seconds
  local start end t best=
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

list_all() {
  (cd "$work" && printf 'report.txt\rn\r\r' |
    COGO_DRIVE="$work" "$program" bench 7 3 0 0 1 1 > /dev/null) || [ $? -eq 1 ]
}
# 20,000 numbers: 1 to 19,999 and the last point of the file, so the whole file is read.
list_range() {
  (cd "$work" && printf 'range.txt\ry\r1-19999 %s\r\r' "$n" |
    COGO_DRIVE="$work" "$program" bench 7 3 0 0 1 1 > /dev/null) || [ $? -eq 1 ]
}
plain_pass() {
  sed -n '$=' "$work/acad/zpr/points/bench.txt" > /dev/null
  sed -n p "$work/report.txt" > "$work/copy.txt"
}

printf '%-10s %12s %12s %8s %12s %12s\n' points "coordlist s" "plain s" ratio "range s" "report MB"
for n in "${sizes[@]}"; do
  "$here/gen_points.sh" "$n" > "$work/acad/zpr/points/bench.txt"
  t_list=$(seconds list_all)
  t_plain=$(seconds plain_pass)
  t_range=$(seconds list_range)
  listed=$(grep -c '      N ' "$work/range.txt")
  [ "$listed" -eq 20000 ] || [ "$n" -lt 20000 ] || { echo "range listed $listed" >&2; exit 1; }
  bytes=$(wc -c < "$work/report.txt")
  awk -v n="$n" -v l="$t_list" -v p="$t_plain" -v r="$t_range" -v b="$bytes" \
    'BEGIN { printf "%-10s %12.3f %12.3f %8.2f %12.3f %12.1f\n", n, l, p, l / p, r, b / 1048576 }'

done
