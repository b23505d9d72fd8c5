#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages, when missing.
#   install-deps.sh          everything: the build, the tests, the fuzzers (CI, scripts/test.sh)
#   install-deps.sh --build  only what building the programs needs (scripts/demo.sh)
# Says in one line what it installs; apt's own output is shown only when it fails.
set -euo pipefail
mode=all
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  *) echo "usage: install-deps.sh [--build]" >&2; exit 2 ;;
esac
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v ninja >/dev/null || need+=(ninja-build)
if [ "$mode" = all ]; then
  command -v tmux >/dev/null || need+=(tmux)
  command -v clang++ >/dev/null || need+=(clang)
  [ -n "$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ] || need+=(libclang-rt-dev)
  [ -x /usr/bin/time ] || need+=(time)
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  # The real DXF reader that the segnote and nodedxf tests read their output back with.
  /usr/bin/python3 -c "import ezdxf" 2>/dev/null || need+=(python3-ezdxf)
fi
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "installing the missing packages: ${need[*]}" >&2
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"; } >"$log" 2>&1; then
      cat "$log" >&2
      exit 1
    fi
  else
    echo "missing packages: ${need[*]} (install them as root)" >&2
    exit 1
  fi
fi
