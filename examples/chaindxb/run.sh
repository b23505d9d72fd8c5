#!/usr/bin/env bash
# chaindxb draws the outline of the sample lot through the sample drawing DEMO (two
# straight sides, a curve to the left about point 4, back to the start), then the DXB
# file it wrote is shown record by record.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${COGO_BIN:-$here/../../build/bin}
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp -r "$here/drive/." "$drive"
echo "chaindxb DEMO lot.dxb   (answer: 1-3 C4L 5 6 1)"
echo "1-3 C4L 5 6 1" | COGO_DRIVE="$drive" "$bin/chaindxb" DEMO lot.dxb || true
echo
echo "status file: $(od -An -c "$drive/acad/zpr/points/control" | tr -s ' ')"
python3 "$here/../../scripts/dxb_summary.py" "$drive/acad/zpr/points/lot.dxb"
