# Shared helpers of the benchmark scripts (sourced).
# seconds CMD...: wall time of one run of CMD, in seconds with millisecond resolution.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.3f", $2 - $1}'
}

# peak_kib CMD...: the peak resident memory of one run of CMD, in KiB.
peak_kib() {
  { /usr/bin/time -f %M "$@" 2>&1 >/dev/null || true; } | tail -n 1
}

# plain_pass INPUT OUTPUT: the input read line by line plus an output of the same size
# copied line by line, the yardstick every program is measured against.
plain_pass() {
  local input=$1 output=$2 copy
  copy=$(mktemp)
  local start end
  start=$(date +%s.%N)
  sed -n '$=' "$input" >/dev/null
  sed -n p "$output" >"$copy"
  end=$(date +%s.%N)
  rm -f "$copy"
  echo "$start $end" | awk '{printf "%.3f", $2 - $1}'
}

# row PROGRAM WORK TIME PLAIN WC PEAK: one line of the report table.
row() {
  awk -v p="$1" -v w="$2" -v t="$3" -v b="$4" -v wc="$5" -v m="$6" 'BEGIN {
    r = (b > 0) ? t / b : 0
    printf "| %-10s | %-44s | %8.3f | %8.3f | %6.2f | %8.3f | %9s |\n", p, w, t, b, r, wc, m }'
}

header() {
  printf "| %-10s | %-44s | %8s | %8s | %6s | %8s | %9s |\n" program work "time s" "plain s" ratio "wc -l s" "peak KiB"
  printf "|%s|%s|%s|%s|%s|%s|%s|\n" ------------ ---------------------------------------------- ---------- ---------- -------- ---------- -----------
}
