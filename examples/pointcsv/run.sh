#!/usr/bin/env bash
# pointcsv imports field.csv (points as a data collector writes them: number, northing,
# easting, elevation, description, code, with a header row) into the points file of the
# drawing "demo", shows that fixed-column file, then exports it again as CSV with the
# easting first, to standard output.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/pointcsv
use_programs pointcsv
new_drive "$here/drive"

run_shown 0 "$bin/pointcsv" import demo field.csv
expect_file "$points/demo.txt"
# The points file is in code page 437, as the other programs read it: shown as UTF-8.
echo "---- acad/zpr/points/demo.txt (code page 437, shown as UTF-8) ----"
iconv -f CP437 -t UTF-8 "$points/demo.txt"
echo
run_shown 0 "$bin/pointcsv" export --order PENZD demo -
