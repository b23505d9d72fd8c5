#!/usr/bin/env bash
# The Windows build under Wine: cross-compiled with MinGW-w64 into build-win, its unit tests
# run by ctest under Wine, then every program's scenarios run with the Linux build (build,
# which must exist) and with the .exe files, their outputs compared
# (tests/windows/compare_runs.py), what only Windows does (a file held by another program,
# the console's Ctrl-C: tests/windows/windows_only.py), and the zip made and installed
# from. Wine runs headless in a prefix of its own, its server started first and stopped at
# the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
export WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wine-prefix}
export WINEDEBUG=-all WINEDLLOVERRIDES='winemenubuilder.exe=d;winedbg.exe=d'

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
cmake --build build-win -j "$jobs"

# Only the system's DLLs: the programs are linked statically.
for exe in build-win/bin/*.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }' | sort -u | tr '\n' ' ')
  case $dlls in
    "KERNEL32.dll msvcrt.dll " | "KERNEL32.dll " | "KERNEL32.dll ucrtbase.dll ") ;;
    *) echo "$exe needs DLLs beyond the system's: $dlls" >&2; exit 1 ;;
  esac
done

# A server that stays up, then the prefix: a program that starts the server itself keeps
# the readers of its output waiting until that server ends (seconds per test otherwise),
# and tests that start while a short-lived server goes down lose their connection to it.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true  # already running: fine
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
wineboot -i </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# A test whose Wine process does not start (it ends at once with no output, about once in
# ten runs of the whole suite on a loaded machine) is run again, up to three times in all;
# the same tests run natively in the Linux builds, where nothing is repeated. The comparison
# of the outputs repeats once a Windows run that left no trace at all where the Linux run
# printed or wrote something.
ctest --test-dir build-win --output-on-failure -j "$jobs" --repeat until-pass:3
python3 tests/windows/compare_runs.py build/bin build-win/bin
python3 tests/windows/windows_only.py build-win/bin build-win/tests

# The zip, and an installation from it as the README describes.
(cd build-win && cpack -G ZIP >/dev/null)
python3 tests/windows/check_package.py build-win/cogo-*-win64.zip build/bin
