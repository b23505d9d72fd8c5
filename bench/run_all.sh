#!/usr/bin/env bash
# Runs every program's benchmark and prints one table.
#   bench/run_all.sh [--quick | SCALE...]
# Full run: scales 100,000 and 1,000,000 (takes a while; segnote writes a 3.5 GB DXF at
# 1,000,000, under TMPDIR, default /tmp). --quick: 10,000 and 100,000. See bench/lib.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
header
flags=()
for arg in "$@"; do [ "$arg" = --quick ] && flags+=(--quick); done
for script in "$here"/*.sh; do
  case "$(basename "$script")" in
    lib.sh | run_all.sh | fixed_decimal.sh | elementary.sh | devices.sh) continue ;;
    install.sh) bash "$script" --no-header "${flags[@]}" ;;  # its scales are numbers of files
    *) bash "$script" --no-header "$@" ;;
  esac
done
