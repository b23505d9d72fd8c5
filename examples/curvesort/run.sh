#!/usr/bin/env bash
# curvesort rewrites the curve table curves.txt of the current directory as crv2.txt, the
# fields of each row between "@" marks: once sorted by curve number, once by lot number
# (rows of the same lot keep their order). Each crv2.txt is shown.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/curvesort
use_programs curvesort
new_drive "$here/drive"

echo "curves.txt, eight fields of 30 columns a row (lot, curve, delta, radius, tangent,"
echo "length, chord, chord bearing); its first two fields:"
cut -c1-60 curves.txt | sed 's/ *$//; s/^/  /'
echo
for answer in C L; do
  # The answer to "Sort curve table by (N)o Sort, (C)urve, <(L)ot> ".
  run_shown 0 "$bin/curvesort" <<<"$answer"
  echo "$answer"
  expect_file crv2.txt
  show_file crv2.txt
  echo
done
