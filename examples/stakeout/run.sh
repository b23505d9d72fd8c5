#!/usr/bin/env bash
# A stake-out session on the sample drawing "demo" (points 1, 2, 10-15, 20-22).
# On a terminal the session is yours: answer the menus and prompts (the report file name
# first). Without one (a pipe, CI) the scripted session in session.keys is played and the
# report file it wrote is shown. The sample is copied to a temporary drive first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${COGO_BIN:-$here/../../build/bin}
if [ ! -x "$bin/stakeout" ]; then
  (cd "$here/../.." && { [ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null; } &&
    cmake --build build --target stakeout >/dev/null)
fi
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp -r "$here/acad" "$here/base.inf" "$drive"
cd "$drive"
# dwgname demo, angles to the second (AUPREC 4), 3 decimals of distances and coordinates,
# screen on, printer off, report file on.
args=(demo 4 3 3 1 0 1)
if [ -t 0 ] && [ -t 1 ]; then
  echo "Sample points: 1 (occupied) and 2 (backsight); lot corners 10-13; 14 hydrant;"
  echo "15 manhole; curve P.C. 20, radius point 21, P.T. 22. Press Enter to start."
  read -r _
  COGO_DRIVE=$drive "$bin/stakeout" "${args[@]}" || true
else
  COGO_DRIVE=$drive COGO_NOW=${COGO_NOW:-1766370000} TZ=UTC \
    "$bin/stakeout" "${args[@]}" <"$here/session.keys" >/dev/null || true
fi
echo "status file: $(od -An -c "$drive/acad/zpr/points/control" | tr -s ' ')"
for f in "$drive"/*.txt; do
  [ -e "$f" ] || continue
  echo "report file $(basename "$f"):"
  cat "$f"
done
