#!/usr/bin/env bash
# parcelrep describes the two lots of the drawing "sample" (one with a curved front): the
# bearing and distance of every side, the curve data, area, perimeter and closure. The
# report file it wrote is shown, and checked to be sample-report.txt word for word.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/parcelrep
use_programs parcelrep
new_drive "$here/drive"

# dwgname sample (the lot file acad/zpr/points/sample.lts), angles to the second (AUPREC 3),
# 2 decimals of distances and coordinates, printer off, report file on. The keys: the
# report file's name, then one key for every "-- More --" of the console (after 24 lines).
run_shown --console console.txt 1 "$bin/parcelrep" sample 3 2 2 0 1 <"$here/session.keys"
status_line
expect_status "1 "
expect_file lots.txt
show_file lots.txt
if ! cmp -s lots.txt "$here/sample-report.txt"; then
  echo "example failed: the report is not sample-report.txt" >&2
  diff "$here/sample-report.txt" lots.txt >&2 || true
  exit 1
fi
echo "(the same text as examples/parcelrep/sample-report.txt)"
