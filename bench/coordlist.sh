#!/usr/bin/env bash
# coordlist listing a drawing of SCALE points to a report file (SCRN 0, FILE 1, PAGE 1),
# and a range of 20,000 numbers over the same file (1-19999 and the file's last number,
# so that the whole file is read), which must cost no more than the full listing.
#   bench/coordlist.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
echo "0 0 0 0 0" >base.inf
all=$(keys 'report.txt\rn\r\r')
for n in "${scales[@]}"; do
  python3 "$gen/gen_points.py" "$n" "$points/bench.txt"
  measure coordlist "full listing, $(thousands "$n") points" "$points/bench.txt" \
    report.txt "$all" "$bin/coordlist" bench 7 3 0 0 1 1
  rm -f report.txt
  [ "$n" -ge 20000 ] || continue
  range=$(keys "range.txt\ry\r1-19999 $n\r\r")
  measure coordlist "range of 20,000 numbers, $(thousands "$n") points" "$points/bench.txt" \
    range.txt "$range" "$bin/coordlist" bench 7 3 0 0 1 1
  expect_lines coordlist range.txt '      N ' 20000
  rm -f range.txt
done
