#!/usr/bin/env bash
# Builds everything and runs all tests: first a plain build, then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (skip it with COGO_NO_SANITIZE=1),
# then the check that an -O3 -march=native build writes the same bytes, then the Windows
# build under Wine where MinGW-w64 and Wine are installed (skip it with COGO_NO_WINDOWS=1),
# then the fuzzers (skip them with COGO_NO_FUZZ=1).
#
# The terminal gets one line per step and per test binary, every failure in full, and a
# summary line; everything else goes to the log file named at the start (build/test.log).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
mkdir -p build
log=build/test.log
: >"$log"
echo "Full log: $log"
started=$SECONDS
totals=()

# fail STEP: the summary of a step that failed, and the end of the run.
fail() {
  echo "FAILED: $1 (after $((SECONDS - started)) s; full log: $log)"
  exit 1
}

# step NAME CMD...: runs CMD with its output in the log; one line when it succeeds, the
# step's whole output when it fails.
step() {
  local name=$1 from
  shift
  from=$(wc -l <"$log")
  printf '%-28s' "$name"
  if "$@" >>"$log" 2>&1; then
    echo "ok"
  else
    echo "FAILED"
    tail -n +"$((from + 1))" "$log"
    fail "$name"
  fi
}

# tests BUILD_DIR [ENV...]: runs the build's tests; one line per test binary, the output of
# every failing test in full.
tests() {
  local dir=$1 out=build/ctest-$(basename "$1").txt status=0
  shift
  env "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" >"$out" 2>&1 || status=1
  cat "$out" >>"$log"
  # Result lines: "  12/763 Test  #98: suite_tests/Case.Name ....   Passed    0.01 sec".
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      name = $4; suite = (index(name, "/") ? substr(name, 1, index(name, "/") - 1) : "other tools")
      if (!(suite in seen)) { seen[suite] = 1; order[++n] = suite }
      if ($0 ~ /\*\*\*Skipped|Not Run \(Disabled\)/) skipped[suite]++
      else if ($0 ~ / Passed /) passed[suite]++
      else failed[suite]++
    }
    END {
      for (i = 1; i <= n; i++) {
        s = order[i]
        printf "  %-26s %4d passed", s, passed[s]
        if (skipped[s]) printf ", %d skipped", skipped[s]
        if (failed[s]) printf ", %d FAILED", failed[s]
        printf "\n"
        all += passed[s] + skipped[s] + failed[s]; bad += failed[s]; skip += skipped[s]
      }
      printf "%d %d %d\n", all, bad, skip > "/dev/stderr"
    }' "$out" 2>"$out.totals" | sort
  totals+=("$(awk -v d="$(basename "$dir")" '{ print d " " $1 " tests (" $3 " skipped)" }' "$out.totals")")
  if [ "$status" != 0 ]; then
    # Every failing test's block: from its result line to the next result line.
    awk '
      /^ +Start +[0-9]+: / { next }
      /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { show = ($0 !~ / Passed / && $0 !~ /Skipped|Not Run/) }
      /^[0-9]+% tests passed/ { show = 0 }
      show' "$out"
    grep -A1000 '^The following tests FAILED' "$out" || true
    fail "tests of $dir"
  fi
}

echo "Plain build (RelWithDebInfo):"
# The benchmark programs are built too, so that a change that breaks one is seen at once.
step "  configure" cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOGO_BENCH=ON
step "  build" cmake --build build -j "$jobs"
tests build

if [ "${COGO_NO_SANITIZE:-0}" != 1 ]; then
  echo "AddressSanitizer and UndefinedBehaviorSanitizer build (Debug):"
  step "  configure" cmake -S . -B build-sanitize "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DCOGO_SANITIZE=ON
  step "  build" cmake --build build-sanitize -j "$jobs"
  tests build-sanitize ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
fi

# The same bytes from the default build, the sanitizer build (-O0) and -O3 -march=native.
same_bytes_builds=(build)
[ "${COGO_NO_SANITIZE:-0}" = 1 ] || same_bytes_builds+=(build-sanitize)
step "Same bytes, -march=native" bash scripts/same_bytes.sh "${same_bytes_builds[@]}"

# The Windows build under Wine, where the MinGW-w64 compiler and Wine are installed.
if [ "${COGO_NO_WINDOWS:-0}" != 1 ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
  command -v wine >/dev/null; then
  step "Windows build under Wine" bash scripts/test-windows.sh
fi

if [ "${COGO_NO_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  step "Fuzz targets" bash scripts/fuzz.sh "${COGO_FUZZ_SECONDS:-5}"
fi

summary=$(IFS=,; echo "${totals[*]}" | sed 's/,/, /g')
echo "All passed in $((SECONDS - started)) s: $summary; full log: $log"
