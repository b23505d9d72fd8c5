#!/usr/bin/env bash
# install copying a distribution floppy of SCALE files (all in \acad\zpr): its time must
# grow in step with the number of files. The plain pass is cp -a of the same tree.
#   bench/install.sh [--no-header] [--quick | SCALE...]   (see lib.sh; here the scales are
#   numbers of files, 1,000 and 20,000 by default, 1,000 and 5,000 with --quick)
set -euo pipefail
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
files=()
for arg in "$@"; do
  case $arg in --no-header | --quick) ;; *) files+=("$arg") ;; esac
done
bench_init "$@"
if [ ${#files[@]} -eq 0 ]; then
  files=(1000 20000)
  for arg in "$@"; do [ "$arg" = --quick ] && files=(1000 5000); done
fi
answer=$(keys 'n')
for n in "${files[@]}"; do
  floppy=$work/floppy
  rm -rf "$floppy" "$drive/zpr" "$drive/acad"
  mkdir -p "$floppy/zpr/cogo" "$floppy/acad/blocks" "$floppy/acad/zpr"
  echo "(defun c:cogo ())" >"$floppy/zpr/cogo/cogo.lsp"
  echo "block" >"$floppy/acad/blocks/point.dwg"
  echo "(load \"cogo\")" >"$floppy/acad/acad.lsp"
  (cd "$floppy/acad/zpr" && seq -f "prog%06g.exe" 1 "$n" | xargs -n 1000 touch)
  best=""
  for ((k = 0; k < RUNS; k++)); do
    rm -rf "$drive/zpr" "$drive/acad"
    start=$(now)
    COGO_DRIVE_A=$floppy /usr/bin/time -f %M -o "$work/peak" "$bin/install" a \
      <"$answer" >/dev/null 2>&1
    end=$(now)
    best=$(least "$best" "$(elapsed "$start" "$end")")
  done
  copied=$(find "$drive/acad/zpr" -maxdepth 1 -type f | wc -l)
  [ "$copied" -eq "$n" ] || { echo "install copied $copied of $n files" >&2; exit 1; }
  plain=$(best_time cp -a "$floppy/." "$work/plain.copy")
  rm -rf "$work/plain.copy"
  durable=$(best_time sh -c 'cp -a "$1/." "$2" && sync -f "$2"' copy "$floppy" "$work/plain.copy")
  rm -rf "$work/plain.copy"
  row install "$(thousands "$n") files from the floppy" "$best" "$plain" "$durable" "$n" "$plain" \
    "$(tail -n 1 "$work/peak")"
done
