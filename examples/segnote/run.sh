#!/usr/bin/env bash
# segnote labels the sides of the lot 10-11-12-13 of the sample drawing "demo" (bearing and
# length beside each side, with an arrow), the curve from 20 to 22 (radius and length set
# along the arc) and a short tie that its texts do not fit (a numbered line tag instead),
# then the DXF entity file it wrote is shown entity by entity.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/segnote
use_programs segnote
new_drive "$here/drive"

# scale 1 (of the blocks), text height 3, layer LABELS, text style ROMANS; base.inf in the
# current directory holds the label settings, acad/zpr/points/labels.txt the lines and arcs.
run_shown 1 "$bin/segnote" 1 3 LABELS ROMANS
status_line
expect_status 1
expect_file "$points/zprlbls.dxf"
echo
python3 "$repo_dir/scripts/dxf_summary.py" "$points/zprlbls.dxf"
