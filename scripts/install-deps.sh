#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages, when missing.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v ninja >/dev/null || need+=(ninja-build)
command -v tmux >/dev/null || need+=(tmux)
command -v clang++ >/dev/null || need+=(clang)
[ -n "$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ] || need+=(libclang-rt-dev)
[ -x /usr/bin/time ] || need+=(time)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# The real DXF reader that the segnote and nodedxf tests read their output back with.
/usr/bin/python3 -c "import ezdxf" 2>/dev/null || need+=(python3-ezdxf)
# The man-page linter, and man to show the pages as a user sees them.
command -v mandoc >/dev/null || need+=(mandoc)
command -v man >/dev/null || need+=(man-db)
# dpkg-shlibdeps, with which the Debian package's dependencies are computed.
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
  else
    echo "missing packages: ${need[*]} (install them as root)" >&2
    exit 1
  fi
fi
