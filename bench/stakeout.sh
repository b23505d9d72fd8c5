#!/usr/bin/env bash
# stakeout with the report to a file only (SCRN 0): a distance-limited radial stake-out
# that takes in every point of drawings of 100,000 and 1,000,000 points, and radial
# stake-outs of ranges of 2,000 and 20,000 numbers over the 1,000,000-point drawing, each
# next to the plain pass over the same bytes (input read line by line, an output of the
# same size copied line by line).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bin=${COGO_BIN:-$here/../build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "${1:-}" = --no-header ] || header

# make_drive N: a drive with a drawing BIG of N points and a base.inf, in $work/dN.
make_drive() {
  local drive=$work/d$1
  mkdir -p "$drive/acad/zpr/points"
  python3 "$here/gen_points.py" "$1" "$drive/acad/zpr/points/BIG.txt" --shuffle
  printf '0 0 0 0 0\r\n1 0.3048 100 3 ft@m@\r\n' >"$drive/base.inf"
}

# stake DRIVE KEYS: one run of stakeout in DRIVE with KEYS on standard input.
stake() {
  (cd "$1" && printf '%b' "$2" | COGO_DRIVE=$1 COGO_NOW=0 \
    "$bin/stakeout" BIG 4 3 3 0 0 1 >/dev/null 2>&1) || true
}

# measure WORK N KEYS
measure() {
  local label=$1 n=$2 keys=$3 drive=$work/d$2
  local t plain wc_t peak
  t=$(seconds stake "$drive" "$keys")
  plain=$(plain_pass "$drive/acad/zpr/points/BIG.txt" "$drive/r.txt")
  wc_t=$(seconds wc -l "$drive/acad/zpr/points/BIG.txt")
  peak=$( { cd "$drive" && printf '%b' "$keys" | COGO_DRIVE=$drive COGO_NOW=0 \
      /usr/bin/time -f %M "$bin/stakeout" BIG 4 3 3 0 0 1 2>&1 >/dev/null || true; } | tail -n 1)
  row stakeout "$label" "$t" "$plain" "$wc_t" "$peak"
}

# Keys: report file r.txt; option 1 within a distance of 100000 (every point), bearings,
# occupied point 1, a key after the report, option 4.
radius_keys='r.txt\n1\ny\n100000\n6\n1\n\n4\n'
for n in 100000 1000000; do
  make_drive "$n"
  measure "within a distance, all of $n points" "$n" "$radius_keys"
done
# Radial stake-out of a range, turned angles right from 1 with backsight 2.
for m in 2000 20000; do
  measure "range 3-$((m + 2)) over 1000000 points" 1000000 "r.txt\n1\nn\n1\n1\n2\n3-$((m + 2))\n\n4\n"
done
