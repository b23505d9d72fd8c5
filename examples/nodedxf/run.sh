#!/usr/bin/env bash
# nodedxf draws the points of the sample drawing "demo" as numbered POINT blocks, numbered
# from 100 in the order of their x (a point given twice is drawn once), then the DXF entity
# file it wrote is shown block by block.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/nodedxf
use_programs nodedxf
new_drive "$here/drive"

# block scale 20, attribute height 2, layer PNTS, first point number 100; the points come
# from acad/zpr/points/points.pnt (x, y and a one-word description a line).
run_shown 1 "$bin/nodedxf" 20 2 PNTS 100
status_line
expect_status 1
expect_file "$points/zprpnts.dxf"
echo
python3 "$repo_dir/scripts/dxf_summary.py" "$points/zprpnts.dxf"
