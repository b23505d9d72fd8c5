#!/usr/bin/env bash
# Builds the programs and runs the sample job: chaindxb draws the outline of the sample
# lot (two straight sides, a curve about point 4, back to the start) through the sample
# drawing in examples/drive, then the DXB file it wrote is shown record by record.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp -r examples/drive/. "$drive"
echo "chaindxb DEMO lot.dxb   (answer: 1-3 C4L 5 6 1)"
echo "1-3 C4L 5 6 1" | COGO_DRIVE="$drive" build/bin/chaindxb DEMO lot.dxb || true
echo
echo "status file: $(od -An -c "$drive/acad/zpr/points/control" | tr -s ' ')"
python3 scripts/dxb_summary.py "$drive/acad/zpr/points/lot.dxb"
