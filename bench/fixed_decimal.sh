#!/usr/bin/env bash
# The fixed decimal writer (common/fixed_decimal.h) against std::to_chars and snprintf, in ns
# per value, then its comparison with snprintf at full count. Not part of the test suite.
#   bench/fixed_decimal.sh [VALUES]     (values per timed run, default 1000000)
# Environment: BUILD (the build directory, default build-bench; configured Release with
# COGO_BENCH=ON), COGO_FORMAT_SAMPLES (random values per comparison test, default 20000000),
# JOBS (comparison tests run at once, default nproc).
set -euo pipefail

# bench/run_all.sh runs every script here with the arguments of its program table, of which
# this one has no row.
case "${1:-}" in
  --no-header | --quick)
    echo "fixed_decimal.sh: no program row; run bench/fixed_decimal.sh on its own" >&2
    exit 0
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
values=${1:-1000000}
samples=${COGO_FORMAT_SAMPLES:-20000000}
jobs=${JOBS:-$(nproc)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOGO_BENCH=ON >/dev/null
cmake --build "$build" --target fixed_decimal_bench common_tests >/dev/null

"$build/bin/fixed_decimal_bench" "$values"

# One process per comparison test, several at once; each test stops at its first mismatch.
echo
echo "Comparison with snprintf, COGO_FORMAT_SAMPLES=$samples, $jobs at once:"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
"$build/tests/common_tests" --gtest_list_tests --gtest_filter='FixedDecimal*' |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' >"$logs/tests"
start=$EPOCHREALTIME
status=0
# shellcheck disable=SC2016 # the inner shell expands them
xargs -P "$jobs" -I{} sh -c \
  'COGO_FORMAT_SAMPLES=$1 "$2" --gtest_filter="$3" >"$4/$(echo "$3" | tr / _).log" 2>&1' \
  sh "$samples" "$build/tests/common_tests" {} "$logs" <"$logs/tests" || status=$?
end=$EPOCHREALTIME
for log in "$logs"/*.log; do
  grep -h -E '^\[ +(OK|FAILED) +\] [^ ]+ \(' "$log" || true
  grep -h -A3 'Failure$' "$log" || true
done
total=$(cat "$logs"/*.log | awk '/^\[ compared \]/ { n += $4 } END { print n + 0 }')
awk -v n="$total" -v a="$start" -v b="$end" \
  'BEGIN { printf "%d values compared with snprintf in %.0f s\n", n, b - a }'
if [ "$status" -ne 0 ]; then
  echo "fixed_decimal.sh: a comparison failed" >&2
  exit 1
fi
