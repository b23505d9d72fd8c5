#!/usr/bin/env bash
# The sample drawing DEMO made into a sheet: segnote labels the sides of the lot, nodedxf
# draws the points as numbered blocks, chaindxb draws the lot's outline through points 1 to
# 6, and sheet puts them, with the lot file, into one DXF drawing and an SVG picture. Then
# what was made is shown in words. Runs in a temporary drive; leaves nothing behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${COGO_BIN:-$here/../../build/bin}
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp -r "$here/drive/." "$drive"
cd "$drive"
export COGO_DRIVE=$drive
points=$drive/acad/zpr/points

echo "segnote 1 3 LABELS ROMANS    (labels.txt: the lot's sides, a tie, a short curve)"
"$bin/segnote" 1 3 LABELS ROMANS || true
echo "  status: $(tr '\n' ' ' <"$points/control")"
echo "nodedxf 30 2.5 PNTS 1        (points.pnt: eight points)"
"$bin/nodedxf" 30 2.5 PNTS 1 || true
echo "  status: $(tr '\n' ' ' <"$points/control")"
echo "chaindxb DEMO lot.dxb        (answer: 1-3 C4L 5 6 1)"
echo "1-3 C4L 5 6 1" | "$bin/chaindxb" DEMO lot.dxb >/dev/null || true
echo "  status: $(tr '\n' ' ' <"$points/control")"
echo "sheet -u feet -o out DEMO lot.dxb"
mkdir out
"$bin/sheet" -u feet -o out DEMO lot.dxb
echo
python3 "$here/summary.py" out/DEMO.dxf out/DEMO.svg
