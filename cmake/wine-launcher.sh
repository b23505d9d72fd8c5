#!/bin/sh
# wine-launcher.sh WINE PROGRAM.exe ARGS...
# Runs a Windows program under Wine (WINE: the launcher the toolchain found) the way the
# tests need it: quiet, in a prefix of the project's own (never ~/.wine), without the menu
# builder and the crash debugger (with the debugger a crash may end with exit code 0).
# Every setting can be given from outside.
: "${WINEPREFIX:=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/cogo-wine}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=winemenubuilder.exe=d;winedbg.exe=d}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
wine=$1
shift
exec "$wine" "$@"
