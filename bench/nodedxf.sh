#!/usr/bin/env bash
# nodedxf drawing a point list of SCALE points into its DXF file, the same points once
# shuffled and once sorted by x (the order that would make a plain tree a chain; it must
# cost no more than 1.5 times the shuffled one).
#   bench/nodedxf.sh [--no-header] [--quick | SCALE...]   (see lib.sh)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
bench_init "$@"
list=$points/points.pnt
dxf=$points/zprpnts.dxf
for n in "${scales[@]}"; do
  for order in shuffled sorted; do
    python3 "$gen/nodedxf_points.py" "$n" "$order" >"$list"
    measure nodedxf "$(thousands "$n") points, $order" "$list" "$dxf" /dev/null \
      "$bin/nodedxf" 1 0.18 PNTS 1
    [ "$(awk '{ print $1; exit }' "$points/control")" = 1 ] || { echo "nodedxf failed" >&2; exit 1; }
    rm -f "$dxf"
  done
done
