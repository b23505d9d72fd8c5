#!/usr/bin/env bash
# A stake-out session on the sample drawing "demo" (points 1, 2, 10-15, 20-22).
# On a terminal the session is yours: answer the menus and prompts (the report file name
# first). Without one (a pipe, CI) the scripted session in session.keys is played, and the
# report file it wrote is shown. The sample is copied to a temporary drive first.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/stakeout
use_programs stakeout
new_drive "$here/drive"

# dwgname demo, angles to the second (AUPREC 4), 3 decimals of distances and coordinates,
# screen on, printer off, report file on.
args=(demo 4 3 3 1 0 1)
if [ -t 0 ] && [ -t 1 ]; then
  echo "Sample points: 1 (occupied) and 2 (backsight); lot corners 10-13; 14 hydrant;"
  echo "15 manhole; curve P.C. 20, radius point 21, P.T. 22. The first question is the"
  echo "report file's name (stakeout.txt, say). Press Enter to start."
  read -r _
  "$bin/stakeout" "${args[@]}" || true
else
  run_shown 1 "$bin/stakeout" "${args[@]}" <"$here/session.keys"
  echo "(the keys of session.keys: a radial, a curve and a consecutive stake-out, then the end)"
  expect_status "1 "
  expect_file stakeout.txt
fi
status_line
for f in "$drive"/*; do
  [ -f "$f" ] && [ "$(basename "$f")" != base.inf ] && show_file "$f"
done
