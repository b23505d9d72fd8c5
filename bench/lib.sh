# shellcheck shell=bash disable=SC2034 # bin, gen, scales, points are for the scripts
# Shared helpers of the benchmark scripts (sourced by bench/<program>.sh).
#
# Every script takes the same arguments:
#   bench/<program>.sh [--no-header] [--quick | SCALE...]
#     --no-header  leave out the table header (bench/run_all.sh prints it once)
#     --quick      scales 10000 and 100000 instead of the full 100000 and 1000000
#     SCALE...     any list of scales (lines of the input: points, records, rows)
# Environment: COGO_BIN (the built programs, default build/bin), RUNS (each time is the
# best of RUNS runs, default 3), TMPDIR (where the drives go, default /tmp), BENCH_SUMS
# (a file that gets one line per row: program, work and the SHA-256 of the output, so that
# two builds can be shown to write the same bytes: run both, then diff the two files).
#
# A script calls bench_init "$@" and then, per scale, builds its input under $drive and
# calls measure for each piece of work; measure prints one table row.

# now: wall clock in seconds with microsecond resolution.
now() { echo "$EPOCHREALTIME"; }

# elapsed START END: END - START with millisecond resolution.
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# least A B: the smaller of two times.
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

# best_time CMD...: the best wall time of $RUNS runs of CMD (its output thrown away).
best_time() {
  local best="" start end k
  for ((k = 0; k < RUNS; k++)); do
    start=$(now)
    "$@" >/dev/null 2>&1 || true
    end=$(now)
    best=$(least "$best" "$(elapsed "$start" "$end")")
  done
  echo "$best"
}

# plain_pass INPUT OUTPUT: the old yardstick, timed once: the input read line by line plus
# an output of the same size copied line by line.
plain_pass() {
  sed -n '$=' "$1" >/dev/null
  sed -n p "$2" >"$work/plain.copy"
}

# limit_pass INPUT OUTPUT: the machine's limit for the work, timed once: the input read
# with cat plus the output's bytes written in writes of 1 MiB, beside the program's output.
limit_pass() { limit_files "$1" -- "$2"; }

# limit_files INPUT... -- OUTPUT...: the same for several inputs and outputs: every input
# read with cat, the bytes of all outputs written in writes of 1 MiB. With LIMIT_SYNC=1 the
# written bytes are also flushed to the disk before dd ends (conv=fsync), as the programs
# flush every output they replace: the durable limit.
limit_files() {
  local bytes=0 mib
  while [ "$1" != -- ]; do
    cat "$1" >/dev/null
    shift
  done
  shift
  for output in "$@"; do bytes=$((bytes + $(stat -c %s "$output"))); done
  mib=$(((bytes + 1048575) / 1048576))
  local sync=()
  [ "${LIMIT_SYNC:-0}" = 1 ] && sync=(conv=fsync)
  dd if=/dev/zero of="$work/limit.out" bs=1048576 count="$mib" status=none "${sync[@]}"
}

# bench_init "$@": reads the arguments, sets $bin, $scales, $RUNS and a fresh work
# directory $drive (a drive with acad/zpr/points, also the current directory), removed on
# exit; prints the header unless --no-header.
bench_init() {
  local here no_header=""
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  bin=${COGO_BIN:-$here/../build/bin}
  gen=$here
  RUNS=${RUNS:-3}
  scales=()
  for arg in "$@"; do
    case $arg in
      --no-header) no_header=1 ;;
      --quick) scales=(10000 100000) ;;
      *[!0-9]* | "") echo "usage: $0 [--no-header] [--quick | SCALE...]" >&2; exit 2 ;;
      *) scales+=("$arg") ;;
    esac
  done
  [ ${#scales[@]} -gt 0 ] || scales=(100000 1000000)
  work=$(mktemp -d "${TMPDIR:-/tmp}/cogo-bench.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  drive=$work
  points=$drive/acad/zpr/points
  mkdir -p "$points"
  cd "$drive" || exit 1
  export COGO_DRIVE=$drive COGO_NOW=0 COGO_PRINTER='' COGO_PRINTER_STATUS=''
  unset COGO_SCREEN_LOG
  [ -n "$no_header" ] || header
}

# measure PROGRAM WORK INPUT OUTPUT KEYS CMD...: runs CMD (in the drive, KEYS as standard
# input, standard output to /dev/null) $RUNS times and prints the table row: the best
# time, the best of $RUNS limit passes over INPUT and OUTPUT and the ratio to it, the time
# per item ($items, the items of the work, default the scale $n), the best of $RUNS plain
# passes and the ratio to it, and the peak memory. Stops the script when CMD leaves no
# OUTPUT.
measure() {
  local program=$1 label=$2 input=$3 output=$4 stdin=$5 best="" start end k plain limit durable
  shift 5
  for ((k = 0; k < RUNS; k++)); do
    rm -f "$output"
    start=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$@" <"$stdin" >/dev/null 2>"$work/stderr" || true
    end=$(now)
    best=$(least "$best" "$(elapsed "$start" "$end")")
  done
  [ -s "$output" ] || { echo "$program wrote no $output:" >&2; cat "$work/stderr" >&2; exit 1; }
  limit=$(best_time limit_pass "$input" "$output")
  durable=$(LIMIT_SYNC=1 best_time limit_pass "$input" "$output")
  rm -f "$work/limit.out"
  plain=$(best_time plain_pass "$input" "$output")
  rm -f "$work/plain.copy"
  row "$program" "$label" "$best" "$limit" "$durable" "${items:-$n}" "$plain" \
    "$(tail -n 1 "$work/peak")"
  if [ -n "${BENCH_SUMS:-}" ]; then
    printf '%s | %s | %s\n' "$program" "$label" "$(sha256sum <"$output" | cut -d' ' -f1)" \
      >>"$BENCH_SUMS"
  fi
}

# expect_lines PROGRAM FILE PATTERN COUNT: stops the script unless COUNT lines of FILE
# match PATTERN (a sanity check that the timed run did the whole work).
expect_lines() {
  local got
  got=$(grep -c -e "$3" "$2" || true)
  [ "$got" -eq "$4" ] || { echo "$1: $got lines of $2 match '$3', not $4" >&2; exit 1; }
}

# keys TEXT: a file in the work directory holding TEXT (printf %b escapes); prints its name.
keys() {
  local file
  file=$(mktemp "$work/keys.XXXXXX")
  printf '%b' "$1" >"$file"
  echo "$file"
}

# thousands N: N with thousands separators (1000000 -> 1,000,000).
thousands() { echo "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }

# row PROGRAM WORK TIME LIMIT DURABLE ITEMS PLAIN PEAK: one line of the report table.
row() {
  awk -v p="$1" -v w="$2" -v t="$3" -v l="$4" -v d="$5" -v n="$6" -v b="$7" -v m="$8" 'BEGIN {
    rl = (l > 0) ? t / l : 0
    rd = (d > 0) ? t / d : 0
    rb = (b > 0) ? t / b : 0
    per = (n > 0) ? t / n * 1e9 : 0
    printf "| %-10s | %-44s | %8.3f | %8.3f | %7.2f | %8.3f | %7.2f | %8.0f | %8.3f | %7.2f | %9s |\n", p, w, t, l, rl, d, rd, per, b, rb, m }'
}

header() {
  printf "| %-10s | %-44s | %8s | %8s | %7s | %8s | %7s | %8s | %8s | %7s | %9s |\n" program work "time s" "limit s" "x limit" "+sync s" "x +sync" "ns/item" "plain s" "x plain" "peak KiB"
  printf "|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n" ------------ ---------------------------------------------- ---------- ---------- --------- ---------- --------- ---------- ---------- --------- -----------
}
