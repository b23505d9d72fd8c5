#!/usr/bin/env bash
# The elementary functions (common/elementary.h) against their double-double path alone
# and the C library, in ns per call, then their comparison with it bit for bit.
# Not part of the test suite.
#   bench/elementary.sh [CALLS]     (calls per timed run, default 1000000)
# Environment: BUILD (the build directory, default build-bench; configured Release with
# COGO_BENCH=ON), COGO_ELEMENTARY_SAMPLES (arguments per function compared, default
# 100000000), JOBS (threads of the comparison, default 8).
set -euo pipefail

# bench/run_all.sh runs every script here with the arguments of its program table, of which
# this one has no row.
case "${1:-}" in
  --no-header | --quick)
    echo "elementary.sh: no program row; run bench/elementary.sh on its own" >&2
    exit 0
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
calls=${1:-1000000}
samples=${COGO_ELEMENTARY_SAMPLES:-100000000}
jobs=${JOBS:-8}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOGO_BENCH=ON >/dev/null
cmake --build "$build" --target elementary_bench elementary_compare >/dev/null

"$build/bin/elementary_bench" "$calls"
echo
echo "Comparison with the double-double path, $samples arguments per function, $jobs threads:"
"$build/bin/elementary_compare" "$samples" "$jobs"
