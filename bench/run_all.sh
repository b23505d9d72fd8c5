#!/usr/bin/env bash
# Runs every program's benchmark and prints one table.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
header
for script in "$here"/*.sh; do
  case "$(basename "$script")" in lib.sh|run_all.sh) continue ;; esac
  bash "$script" --no-header
done
