#!/usr/bin/env bash
# The sample drawing DEMO made into a sheet: segnote labels the sides of the lot, nodedxf
# draws the points as numbered blocks, chaindxb draws the lot's outline through points 1 to
# 6, and sheet puts them, with the lot file, into one DXF drawing and an SVG picture. Then
# what was made is shown in words.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/sheet
use_programs segnote nodedxf chaindxb sheet
new_drive "$here/drive"

echo "labels.txt: the lot's sides, a tie, a short curve"
run_shown 1 "$bin/segnote" 1 3 LABELS ROMANS
expect_status 1
echo "points.pnt: eight points"
run_shown 1 "$bin/nodedxf" 30 2.5 PNTS 1
expect_status 1
echo "answer to \"Point numbers: \": 1-3 C4L 5 6 1"
run_shown 1 "$bin/chaindxb" DEMO lot.dxb <<<"1-3 C4L 5 6 1"
echo
expect_status "1 "
mkdir out
run_shown 0 "$bin/sheet" -u feet -o out DEMO lot.dxb
expect_file "$drive/out/DEMO.dxf" "$drive/out/DEMO.svg"
echo
python3 "$here/summary.py" out/DEMO.dxf out/DEMO.svg
