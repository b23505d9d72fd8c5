#!/usr/bin/env bash
# pointcsv over a drawing of SCALE points: the points file exported to CSV, and that CSV
# imported into a points file again, which must be the exported one byte for byte.
#   bench/pointcsv.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
none=$(keys '')

for n in "${scales[@]}"; do
  # The generator's lines end in CR LF; one pass through pointcsv gives the layout it
  # writes, the one that comes back byte for byte.
  python3 "$gen/gen_points.py" "$n" "$points/GEN.txt" --shuffle
  "$bin/pointcsv" export GEN gen.csv
  "$bin/pointcsv" import BIG gen.csv
  rm -f "$points/GEN.txt" gen.csv

  measure pointcsv "export, $(thousands "$n") points" "$points/BIG.txt" big.csv "$none" \
    "$bin/pointcsv" export BIG big.csv
  expect_lines pointcsv big.csv '^' $((n + 1))
  measure pointcsv "import, $(thousands "$n") points" big.csv "$points/ROUND.txt" "$none" \
    "$bin/pointcsv" import --force ROUND big.csv
  cmp -s "$points/BIG.txt" "$points/ROUND.txt" ||
    { echo "pointcsv: the imported points file differs from the exported one" >&2; exit 1; }
  rm -f "$points/BIG.txt" "$points/ROUND.txt" big.csv
done
