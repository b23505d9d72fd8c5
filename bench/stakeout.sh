#!/usr/bin/env bash
# stakeout with the report to a file only (SCRN 0) over a drawing of SCALE points: a
# distance-limited radial stake-out (option 1) whose distance takes in every point, and a
# radial stake-out of a range of 20,000 numbers (3-20002, turned angles right from 1 with
# backsight 2).
#   bench/stakeout.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
printf '0 0 0 0 0\r\n1 0.3048 100 3 ft@m@\r\n' >base.inf
# Report file r.txt; option 1 within a distance of 100000, bearings, occupied point 1, a
# key after the report, option 4 to end.
radius=$(keys 'r.txt\n1\ny\n100000\n6\n1\n\n4\n')
range=$(keys 'r.txt\n1\nn\n1\n1\n2\n3-20002\n\n4\n')
for n in "${scales[@]}"; do
  python3 "$gen/gen_points.py" "$n" "$points/BIG.txt" --shuffle
  measure stakeout "within a distance, all $(thousands "$n") points" "$points/BIG.txt" \
    r.txt "$radius" "$bin/stakeout" BIG 4 3 3 0 0 1
  expect_lines stakeout r.txt 'ft \[' $((n - 1))
  [ "$n" -ge 20002 ] || continue
  measure stakeout "range of 20,000 numbers, $(thousands "$n") points" "$points/BIG.txt" \
    r.txt "$range" "$bin/stakeout" BIG 4 3 3 0 0 1
  expect_lines stakeout r.txt 'ft \[' 20000
done
