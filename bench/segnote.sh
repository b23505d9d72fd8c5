#!/usr/bin/env bash
# segnote labelling a list of SCALE label records (lines and curves mixed, texts and
# tags, a comment now and then) into its DXF entity file. Scales above 1,000,000 are left
# out unless COGO_BENCH_HUGE=1.
#   bench/segnote.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
printf '%s\n' '0.1 2 4 1 1 0' '1 0.5 0.3048 3 1' "'" m 2 L 1 0 B 2 C 1 0 B >base.inf
labels=$points/labels.txt
dxf=$points/zprlbls.dxf
for n in "${scales[@]}"; do
  # About 3.5 KB of DXF a record: 10,000,000 records would take 35 GB and its plain pass as
  # much again.
  if [ "$n" -gt 1000000 ] && [ "${COGO_BENCH_HUGE:-0}" != 1 ]; then
    echo "segnote: scale $n left out (its DXF would take $((n / 285000)) GB); COGO_BENCH_HUGE=1 runs it" >&2
    continue
  fi
  python3 "$gen/gen_segnote_labels.py" "$n" "$labels"
  measure segnote "$(thousands "$n") label records" "$labels" "$dxf" /dev/null \
    "$bin/segnote" 10 2.5 LABELS ROMANS
  [ "$(head -n 1 "$points/control")" = 1 ] || { echo "segnote failed" >&2; exit 1; }
  rm -f "$dxf"
done
