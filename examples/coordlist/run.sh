#!/usr/bin/env bash
# coordlist lists points of the sample drawing "demo" by typed numbers and ranges, with
# survey coordinates: base.inf puts the drawing's point 5000,5000 at easting 105000,
# northing 205000. The keys come from session.keys; the report file it wrote is shown.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/coordlist
use_programs coordlist
new_drive "$here/drive"

# dwgname demo, type 7 (every kind of point), 3 decimals, screen on, printer off, report
# file on, a pause after every full screen. The keys: the report file's name, "y" to list
# a range, the range "1 2 10-13 20-22", then a key at the pause after seven points and one
# at the end.
run_shown 1 "$bin/coordlist" demo 7 3 1 0 1 0 <"$here/session.keys"
status_line
expect_status "1 "
expect_file listing.txt
show_file listing.txt
