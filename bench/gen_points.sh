#!/usr/bin/env bash
# Writes a points file of N points (fixed columns) to standard output: traverse points,
# coordinate points and sideshots in turn, numbered 1 to N.
set -euo pipefail
n=${1:?usage: gen_points.sh N}
awk -v n="$n" 'BEGIN {
  for (i = 1; i <= n; i++) {
    k = i % 3
    code = (k == 0) ? "70" : (k == 1) ? "POINT" i % 100 : "SS"
    desc = (k == 0) ? "TRAVERSE PT" : (k == 1) ? "IRON PIN" : "TREE " i % 1000
    printf "%-8s%-20s%-10d%-12.2f%-24.4f%.4f\n", code, desc, i, 100 + (i % 5000) / 10,
           1000 + (i * 7919) % 100000 / 3, 5000 + (i * 104729) % 100000 / 7
  }
}'
