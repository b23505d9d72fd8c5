#!/usr/bin/env bash
# Runs one example as a newcomer would, with no terminal and no input, and checks that it
# ends with exit code 0, prints readable text (UTF-8, no control bytes but line ends and
# tabs) of some length, shows a window (when its program has one) that nothing overflows
# (window_fits.py on the screen log), and leaves the checkout as it found it: no file in
# examples/ made, changed or removed, and no new entry in git status.
#   check_example.sh <examples/NAME/run.sh>      (COGO_BIN: the programs to use)
set -uo pipefail
run_sh=$1
repo=$(cd "$(dirname "$run_sh")/../.." && pwd)
examples=$repo/examples
out=$(mktemp)
screen_log=$(mktemp)
trap 'rm -f "$out" "$screen_log"' EXIT

files_of_examples() { (cd "$examples" && find . -printf '%p %y %s %T@\n' | sort); }
git_state() {
  if command -v git >/dev/null && git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$repo" status --porcelain --untracked-files=all
  fi
}

examples_before=$(files_of_examples)
git_before=$(git_state)
# From the checkout's root, where a file written to the current directory would show.
(cd "$repo" && COGO_SCREEN_LOG=$screen_log bash "$run_sh" </dev/null >"$out" 2>&1)
code=$?
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

[ "$code" = 0 ] || fail "exit code $code"
lines=$(wc -l <"$out")
[ "$lines" -ge 3 ] || fail "only $lines lines of output"
iconv -f UTF-8 -t UTF-8 "$out" >/dev/null 2>&1 || fail "the output is not UTF-8 text"
controls=$(LC_ALL=C tr -d '\n\t\040-\176\200-\377' <"$out" | wc -c)
[ "$controls" = 0 ] || fail "the output holds $controls control bytes"
if [ -s "$screen_log" ] && ! cut=$(python3 "$(dirname "$0")/window_fits.py" "$screen_log" 2>&1); then
  fail "text reaches the window's side, so more of it may be cut:
$cut"
fi
[ "$(files_of_examples)" = "$examples_before" ] || fail "files in examples/ were made, changed or removed:
$(diff <(echo "$examples_before") <(files_of_examples))"
[ "$(git_state)" = "$git_before" ] || fail "git status changed:
$(diff <(echo "$git_before") <(git_state))"

if [ "$failed" = 1 ]; then
  echo "---- output of $run_sh ----"
  cat "$out"
  exit 1
fi
echo "$run_sh: exit code 0, $lines lines of readable output, the checkout unchanged"
