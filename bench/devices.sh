#!/usr/bin/env bash
# What each mechanism kept for speed alone gains: the programs built once as they are and
# once for each mechanism without it (a compile definition that switches it off), run on
# the same work at the sizes a drawing has and beyond; the gain is the time without over
# the time with, less one. Not part of the test suite.
#   bench/devices.sh [SCALE...]            (default 10000 100000 1000000)
# Environment: RUNS (best of, default 3), JOBS (build jobs, default 6), DEVICES (a subset of
# large_pages word_scans quick_estimates work_ahead).
#
#   large_pages      platform/memory.cpp: curvesort's table in the system's large pages
#   word_scans       machine/blanks.h, machine/byte_blocks.h, machine/numbers.cpp: blanks
#                    passed 8 bytes at a time, a field's bytes looked at 16 at a time
#   quick_estimates  common/number_text.cpp: a value printed from its quick estimate where
#                    its bound holds no printed half (survey coordinates, parcelrep lengths)
#   work_ahead       common/work_ahead.h: lots described (parcelrep) and labels drawn
#                    (segnote) on helper threads while the main thread reads and writes;
#                    sheet/entity_files.cpp: the entity files read on a helper thread
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(10000 100000 1000000)
jobs=${JOBS:-6}
export RUNS=${RUNS:-3}
read -r -a devices <<<"${DEVICES:-large_pages word_scans quick_estimates work_ahead}"

# The programs whose work each mechanism is for.
declare -A benches=(
  [large_pages]="curvesort"
  [word_scans]="coordlist curvesort pointcsv"
  [quick_estimates]="coordlist stakeout parcelrep"
  [work_ahead]="parcelrep segnote sheet"
)

build() {  # build DIR [DEFINITION]
  local flags=${2:+-D$2}
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOGO_TESTS=OFF \
    "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
  cmake --build "$1" -j "$jobs" >/dev/null
}

# times DIR PROGRAM: "work|time" lines of the program's benchmark at the scales.
times() {
  COGO_BIN=$1/bin bash "$root/bench/$2.sh" --no-header "${scales[@]}" |
    awk -F'|' '{ gsub(/^ +| +$/, "", $3); gsub(/ /, "", $4); print $3 "|" $4 }'
}

build "$root/build-devices/with"
printf '| mechanism | work | with s | without s | gain |\n|---|---|---|---|---|\n'
for device in "${devices[@]}"; do
  upper=$(echo "$device" | tr '[:lower:]' '[:upper:]')
  build "$root/build-devices/without-$device" "COGO_WITHOUT_$upper"
  for program in ${benches[$device]}; do
    join -t'|' <(times "$root/build-devices/with" "$program" | sort) \
      <(times "$root/build-devices/without-$device" "$program" | sort) |
      awk -F'|' -v d="$device" '$1 != "" { printf "| %s | %s | %.3f | %.3f | %+.0f %% |\n", d, $1, $2, $3, ($3 / $2 - 1) * 100 }'
  done
done
