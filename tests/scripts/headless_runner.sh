#!/usr/bin/env bash
# The runner's command line: refusals before the run (exit 2), the end of the
# script while the program waits for input (exit 3), and where files land.
set -u
runner="$1"
source "$(dirname "$0")/../support/checks.sh"

# expect CODE STDERR_PART ARGS...: runs the runner from $work.
expect() {
  local code="$1" part="$2"
  shift 2
  local got
  (cd "$work" && "$runner" "$@" >"$work/out" 2>"$work/err")
  got=$?
  [ "$got" -eq "$code" ] || fail "$* exited $got, not $code: $(cat "$work/err")"
  grep -qF -- "$part" "$work/err" || fail "$* said '$(cat "$work/err")', not '$part'"
}

printf 'wait 10\n\n# fine so far\nclick 1 2 3\n' >"$work/bad.txt"
expect 2 "bad.txt:4: unknown button '3'" bad.txt
expect 2 "cannot read script" missing.txt
expect 2 "no script given"
expect 2 "unknown adapter 'SVGA'" --adapter SVGA bad.txt
expect 2 "unknown font" --missing-font Triplex bad.txt
expect 2 "--seed takes" --seed -1 bad.txt
expect 2 "bad argument '--fast'" --fast bad.txt

# Files are written from where the runner started, not from --cwd; the
# program then waits for input that the script does not have.
mkdir -p "$work/elsewhere"
printf 'wait 100\nshot shots/early.png cursor\ntext screen.txt\ntones tones.log\n' >"$work/end.txt"
expect 3 "script ended while the program waits for input" --seed 7 --cwd elsewhere end.txt
[ -s "$work/shots/early.png" ] || fail "no shot written"
[ "$(wc -l <"$work/screen.txt")" -eq 25 ] || fail "the text screen is not 25 lines"
[ -f "$work/tones.log" ] || fail "no tone log written"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files written under --cwd"
if command -v identify >/dev/null && identify -version 2>/dev/null | grep -q ImageMagick; then
  size="$(identify -format '%wx%h' "$work/shots/early.png" 2>/dev/null)"
  [ "$size" = "640x350" ] || fail "shot is '$size', not 640x350"
fi

# A script that ends in a wait ends when the wait is over.
printf 'wait 500\n' >"$work/last-wait.txt"
(cd "$work" && timeout 60 "$runner" last-wait.txt >/dev/null 2>&1)
[ $? -eq 3 ] || fail "a script ending in a wait did not end with exit 3"

# The same script from standard input.
(cd "$work" && "$runner" - <end.txt >/dev/null 2>&1)
[ $? -eq 3 ] || fail "a script on standard input did not run"

finish "headless runner: all checks passed"
