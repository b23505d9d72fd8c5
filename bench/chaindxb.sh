#!/usr/bin/env bash
# chaindxb drawing a chain of 10,000 names through drawings of 100,000 and 1,000,000
# points, next to the plain pass over the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bin=${COGO_BIN:-$here/../build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "${1:-}" = --no-header ] || header
for n in 100000 1000000; do
  drive=$work/d$n
  mkdir -p "$drive/acad/zpr/points"
  input=$drive/acad/zpr/points/BIG.txt
  python3 "$here/gen_points.py" "$n" "$input" --shuffle
  run() { echo "1-10000" | COGO_DRIVE=$drive "$bin/chaindxb" BIG chain.dxb; }
  t=$(seconds run)
  output=$drive/acad/zpr/points/chain.dxb
  plain=$(plain_pass "$input" "$output")
  wc_t=$(seconds wc -l "$input")
  peak=$(peak_kib bash -c "echo 1-10000 | COGO_DRIVE=$drive $bin/chaindxb BIG chain.dxb")
  row chaindxb "chain of 10,000 names over $n points" "$t" "$plain" "$wc_t" "$peak"
done
