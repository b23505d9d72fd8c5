#!/usr/bin/env bash
# Builds everything and runs all tests: first a plain build, then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (skip it with COGO_NO_SANITIZE=1),
# then the check that an -O3 -march=native build writes the same bytes, then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${COGO_NO_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-sanitize "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCOGO_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi

# The same bytes from the default build, the sanitizer build (-O0) and -O3 -march=native.
same_bytes_builds=(build)
[ "${COGO_NO_SANITIZE:-0}" = 1 ] || same_bytes_builds+=(build-sanitize)
bash scripts/same_bytes.sh "${same_bytes_builds[@]}"

if [ "${COGO_NO_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh "${COGO_FUZZ_SECONDS:-5}"
fi
