#!/usr/bin/env bash
# curvesort sorting a curve table of SCALE rows by curve (answer C), the table once already
# in key order and once shuffled; both must take about as long and give the same crv2.txt.
#   bench/curvesort.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
by_curve=$(keys 'C\n')
for n in "${scales[@]}"; do
  awk -v rows="$n" -f "$gen/gen_curves.awk" >sorted.txt
  shuf --random-source=<(yes) sorted.txt >shuffled.txt
  for order in sorted shuffled; do
    mv "$order.txt" curves.txt
    label=$([ "$order" = sorted ] && echo "in key order" || echo shuffled)
    measure curvesort "$(thousands "$n") rows $label, answer C" curves.txt crv2.txt \
      "$by_curve" "$bin/curvesort"
    mv curves.txt "$order.txt"
    mv crv2.txt "out.$order"
  done
  cmp -s out.sorted out.shuffled || { echo "curvesort: sorted and shuffled differ" >&2; exit 1; }
  rm -f sorted.txt shuffled.txt out.sorted out.shuffled
done
