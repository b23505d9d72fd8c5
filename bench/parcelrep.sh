#!/usr/bin/env bash
# parcelrep reporting a lot file to a file (standard output to /dev/null): SCALE/10 lots
# of 10 to 50 corners each, about one side in eight curved, so SCALE 1,000,000 is the
# file of 100,000 lots (about 3.5 million lines) and SCALE 100,000 the one of 10,000.
#   bench/parcelrep.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
printf '0 0 0 0 0\n0 0 100 0 ft@m@\n' >base.inf
input=$points/bench.lts
for n in "${scales[@]}"; do
  lots=$((n / 10))
  items=$lots
  awk -v lots="$lots" -f "$gen/parcelrep_lots.awk" >"$input"
  lines=$(wc -l <"$input")
  # The report name, then a key for every pause (one per 24 report lines; a report has at
  # most 13 lines per input line).
  pauses=$(keys "report.txt\n$(head -c $((lines + 64)) /dev/zero | tr '\0' k)")
  measure parcelrep "$(thousands "$lots") lots, $(thousands "$lines") lines" "$input" \
    report.txt "$pauses" "$bin/parcelrep" bench 3 2 2 0 1
  [ "$(cat "$points/control")" = "1 " ] || { echo "parcelrep failed" >&2; exit 1; }
  rm -f report.txt
done
