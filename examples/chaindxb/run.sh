#!/usr/bin/env bash
# chaindxb draws the outline of a lot through the points of the drawing DEMO (two straight
# sides, a curve to the left about point 4, back to the start), then the DXB file it wrote
# is shown record by record.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/chaindxb
use_programs chaindxb
new_drive "$here/drive"

# The answer to "Point numbers: ": 1 to 3, a curve to the left about 4 ending at 5, then
# 6 and back to 1.
answer="1-3 C4L 5 6 1"
run_shown 1 "$bin/chaindxb" DEMO lot.dxb <<<"$answer"
echo "$answer"
status_line
expect_status "1 "
expect_file "$points/lot.dxb"
echo
echo "lot.dxb, record by record:"
python3 "$repo_dir/scripts/dxb_summary.py" "$points/lot.dxb"
