#!/usr/bin/env bash
# install sets the module up on a drive from its distribution floppy: floppy/ stands for
# drive A:, drive/ for the drive it installs on, which holds the user's own acad.pgp
# already. The answer to the DESIGN module question is "y", so the design menu cogo1.mnu
# becomes cogo.mnu. Then every folder and file it set up is shown.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../lib.sh
source "$(dirname "$0")/../lib.sh"
here=$examples_dir/install
use_programs install
new_drive "$here/drive"
export COGO_DRIVE_A=$here/floppy COGO_DRIVE_B=

run_shown 0 "$bin/install" a: <<<"y"
echo
echo
echo "The drive after the installation:"
(cd "$drive" && find . -mindepth 1 | sort | while read -r path; do
  if [ -d "$path" ]; then
    echo "  ${path#./}/"
  else
    printf '  %-24s %4d bytes  %s\n' "${path#./}" "$(wc -c <"$path")" "$(head -n 1 "$path")"
  fi
done)
expect_file "$drive/acad/acadpgp.old" "$drive/acad/zpr/stakeout.exe" "$drive/zpr/zpr.tmp"
if ! cmp -s "$drive/acad/cogo.mnu" "$here/floppy/acad/cogo1.mnu"; then
  echo "example failed: cogo.mnu is not the design menu" >&2
  exit 1
fi
echo "(acadpgp.old is the user's acad.pgp, saved; acad.pgp and the rest come from the floppy;"
echo "cogo.mnu is the floppy's cogo1.mnu; zpr/zpr.tmp tells what the last copy did)"
show_file "$drive/zpr/zpr.tmp"
