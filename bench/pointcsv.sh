#!/usr/bin/env bash
# pointcsv over a drawing of SCALE points: the points file exported to CSV, and that CSV
# imported into a points file again, which must be the exported one byte for byte. Each
# piece of work gets three rows: against the plain pass of lib.sh (sed); against cat (the
# input read and a file of the output's size copied by cat); and against cat with the copy
# flushed to the disk (sync FILE), as pointcsv flushes every file it replaces.
#   bench/pointcsv.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
none=$(keys '')

cat_pass() {
  cat "$1" >/dev/null
  cat "$2" >"$work/plain.copy"
}

cat_sync_pass() {
  cat_pass "$1" "$2"
  sync "$work/plain.copy"
}

# measure_all PROGRAM WORK INPUT OUTPUT CMD...: the row of measure, then the same time
# against the two cat passes.
measure_all() {
  local program=$1 label=$2 input=$3 output=$4 line time wc_t peak yardstick
  shift 4
  line=$(measure "$program" "$label" "$input" "$output" "$none" "$@")
  echo "$line"
  time=$(echo "$line" | awk -F'|' '{ print $4 + 0 }')
  wc_t=$(echo "$line" | awk -F'|' '{ print $7 + 0 }')
  peak=$(echo "$line" | awk -F'|' '{ print $8 + 0 }')
  yardstick=$(best_time cat_pass "$input" "$output")
  row "$program" "$label, against cat" "$time" "$yardstick" "$wc_t" "$peak"
  yardstick=$(best_time cat_sync_pass "$input" "$output")
  row "$program" "$label, against cat+sync" "$time" "$yardstick" "$wc_t" "$peak"
  rm -f "$work/plain.copy"
}

for n in "${scales[@]}"; do
  # The generator's lines end in CR LF; one pass through pointcsv gives the layout it
  # writes, the one that comes back byte for byte.
  python3 "$gen/gen_points.py" "$n" "$points/GEN.txt" --shuffle
  "$bin/pointcsv" export GEN gen.csv
  "$bin/pointcsv" import BIG gen.csv
  rm -f "$points/GEN.txt" gen.csv

  measure_all pointcsv "export, $(thousands "$n") points" "$points/BIG.txt" big.csv \
    "$bin/pointcsv" export BIG big.csv
  expect_lines pointcsv big.csv '^' $((n + 1))
  measure_all pointcsv "import, $(thousands "$n") points" big.csv "$points/ROUND.txt" \
    "$bin/pointcsv" import --force ROUND big.csv
  cmp -s "$points/BIG.txt" "$points/ROUND.txt" ||
    { echo "pointcsv: the imported points file differs from the exported one" >&2; exit 1; }
  rm -f "$points/BIG.txt" "$points/ROUND.txt" big.csv
done
