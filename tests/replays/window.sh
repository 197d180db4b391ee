#!/usr/bin/env bash
# The window's recorder and replay. Bad record and replay files are refused
# before the window opens (exit 2, a message naming the file, no hang); in a
# virtual X server a recorded game replays in the window to its end, while
# being recorded once more, and that recording replays headless to the same
# screens; and a key stops a replay and hands the game to the player.
# Usage: window.sh CODEFERRET CODEFERRET-HEADLESS
set -u
game=$1
runner=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/window_checks.sh"

# refused SETTING VALUE STDERR_PART: the game ends at once with exit 2.
refused() {
  local setting=$1 value=$2 part=$3 code
  (cd "$root/data" && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$setting=$value" \
    timeout 30 "$game" >/dev/null 2>"$work/err")
  code=$?
  [ "$code" -eq 2 ] || fail "$setting=$(printf '%.80q' "$value") exited $code, not 2: $(head -c 300 "$work/err")"
  grep -qF -- "$part" "$work/err" || fail "$setting=$(printf '%.80q' "$value") said '$(head -c 300 "$work/err")', not '$part'"
}

: >"$work/empty.replay"
printf 'options --seed 1\n# nothing but comments\n' >"$work/no-input.replay"
printf 'wait 10\njump 3\n' >"$work/malformed.replay"
printf 'wait 99999999999999\nkey Enter\n' >"$work/absurd-wait.replay"
printf 'options --seed 99999999999\nkey Enter\n' >"$work/absurd-seed.replay"
printf 'key Enter\noptions --seed 1\n' >"$work/late-options.replay"
refused CODEFERRET_RECORD "$work/no/such/folder/game.replay" "CODEFERRET_RECORD: cannot write record file"
refused CODEFERRET_RECORD "$work" "Is a directory"
refused CODEFERRET_REPLAY "$work/missing.replay" "No such file or directory"
refused CODEFERRET_REPLAY "$work" "Is a directory"
refused CODEFERRET_REPLAY "$work/empty.replay" "holds no input to replay"
refused CODEFERRET_REPLAY "$work/no-input.replay" "holds no input to replay"
refused CODEFERRET_REPLAY "$work/malformed.replay" "malformed.replay':2: unknown command 'jump'"
refused CODEFERRET_REPLAY "$work/absurd-wait.replay" "'wait' takes a whole number of ms, 0..86400000"
refused CODEFERRET_REPLAY "$work/absurd-seed.replay" "--seed takes a whole number 0..4294967295"
refused CODEFERRET_REPLAY "$work/late-options.replay" "'options' comes once, before the first command"
refused CODEFERRET_REPLAY /dev/zero "a device, not a plain file"
refused CODEFERRET_REPLAY /proc/self/mem "cannot read '/proc/self/mem': Input/output error"
# A pipe is refused at once, read or written, never waited on.
mkfifo "$work/fifo"
refused CODEFERRET_REPLAY "$work/fifo" "a named pipe, not a plain file"
refused CODEFERRET_RECORD "$work/fifo" "a named pipe, not a plain file"
refused CODEFERRET_RECORD /dev/full "a device, not a plain file"
# Names are quoted short, with their control bytes escaped.
refused CODEFERRET_RECORD $'/nonexist/\e[31mRED\e]0;TITLE\a' "'/nonexist/\\x1B[31mRED\\x1B]0;TITLE\\x07': No such file"
grep -q $'[\e\a]' "$work/err" && fail "a control byte of CODEFERRET_RECORD reached the terminal"
refused CODEFERRET_RECORD "$work/$(head -c 5000 /dev/zero | tr '\0' 'n')" "...nnnnnnnnnnnnnnnnnnnnnnnnnnnn': File name too long"
[ "$(wc -c <"$work/err")" -lt 300 ] || fail "a 5000-byte CODEFERRET_RECORD is echoed in $(wc -c <"$work/err") bytes"
# The window plays on this machine: a recording for another adapter or
# without a font is for the runner, and is refused with its line.
printf '# made by hand\noptions --seed 3 --adapter CGA\nkey Enter\n' >"$work/cga.replay"
refused CODEFERRET_REPLAY "$work/cga.replay" "cga.replay':2: --adapter asks for another machine"
printf 'options --missing-font Gothic\nkey Enter\n' >"$work/font.replay"
refused CODEFERRET_REPLAY "$work/font.replay" "font.replay':1: --missing-font asks for another machine"
# One file as the replay and the record, by any name, is refused and kept whole.
cp "$root/tests/replays/title_help_mouse.replay" "$work/same.replay"
ln "$work/same.replay" "$work/link.replay"
(cd "$root/data" && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CODEFERRET_REPLAY="$work/same.replay" \
  CODEFERRET_RECORD="$work/link.replay" timeout 30 "$game" >/dev/null 2>"$work/err")
code=$?
[ "$code" -eq 2 ] && grep -qF "name the same file" "$work/err" || fail "the replay as the record file: exit $code, $(head -c 300 "$work/err")"
cmp -s "$work/same.replay" "$root/tests/replays/title_help_mouse.replay" || fail "the replay named as the record file was changed"

# A record file that fills its disk (a file size limit here) is cut back to
# its last whole line, still replays, and is told once; the game plays to
# its end (exit code 0), and the run ends with exit code 4 for the record.
(cd "$root/data" && trap '' XFSZ && ulimit -f 1 && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  CODEFERRET_REPLAY="$root/tests/replays/duel_win_mouse.replay" CODEFERRET_RECORD="$work/full.replay" \
  timeout 120 "$game" >/dev/null 2>"$work/err")
code=$?
[ "$code" -eq 4 ] || fail "a record file that fills the disk: exit $code, not 4: $(head -c 300 "$work/err")"
[ "$(grep -c "cannot write '$work/full.replay': File too large" "$work/err")" -eq 1 ] ||
  fail "a record file that fills the disk is not told once: $(head -c 600 "$work/err")"
[ "$(tail -c 1 "$work/full.replay" | od -An -c | tr -d ' ')" = '\n' ] || fail "the filled record file ends inside a line"
(cd "$root/data" && "$runner" "$work/full.replay" >/dev/null 2>"$work/err")
code=$?
[ "$code" -eq 3 ] || fail "the filled record file does not replay to its end: exit $code, $(head -c 300 "$work/err")"

for tool in xvfb-run xauth xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (make test installs it); the refusals passed: $failures failed"
    [ "$failures" -eq 0 ] && exit 77
    exit 1
  fi
done

session() {
  in_x_server python3 "$root/tools/e2e/window_session.py" --game "$game" --data "$root/data" "$@"
}

# A whole recorded game watched in the window, recorded again as it plays.
replay=$root/tests/replays/duel_win_mouse.replay
session --timeout 120 --err "$work/watch.err" \
  --env "CODEFERRET_REPLAY=$replay" --env "CODEFERRET_RECORD=$work/again.replay" >"$work/watch.out"
code=$?
[ "$code" -eq 0 ] || fail "the replay in the window ended with exit $code: $(cat "$work/watch.err")"
grep -q stopped "$work/watch.err" && fail "the replay in the window stopped: $(cat "$work/watch.err")"
(cd "$root" && "$runner" --cwd tests/replays --hashes "$work/again.hashes" "$work/again.replay" >/dev/null 2>"$work/err")
code=$?
[ "$code" -eq 0 ] || fail "the game recorded while replaying in the window replays headless with exit $code: $(cat "$work/err")"
# The same screens at every wait for input; when the title's scattering was
# cut short can differ by a peg (real time against virtual), so the title's
# own wait is left out.
hash_list() { grep -v '^#' "$1" | awk 'NR > 1 { print $3 }'; }
[ "$(hash_list "$work/again.hashes" | wc -l)" -gt 20 ] || fail "the game recorded in the window has $(hash_list "$work/again.hashes" | wc -l) waits"
if ! diff <(hash_list "$root/tests/replays/duel_win_mouse.hashes") <(hash_list "$work/again.hashes") >"$work/diff"; then
  fail "the game replayed in the window and recorded there shows other screens: $(head -5 "$work/diff")"
fi

# A key stops a replay (the title left to run); the player then plays on
# from where it stopped: leaves the title, the welcome text, EXIT, a key.
printf 'sleep 1500\nkey Space\nkey Enter\nkey Enter\nclick 300 200\nclick 580 165\nkey q\n' >"$work/take-over.inputs"
session --timeout 120 --err "$work/stop.err" --inputs "$work/take-over.inputs" \
  --env "CODEFERRET_REPLAY=$root/tests/replays/title_help_mouse.replay" >"$work/stop.out"
code=$?
[ "$code" -eq 0 ] || fail "the player did not reach the end after stopping the replay: exit $code, $(cat "$work/stop.err")"
grep -q "stopped by a key; the game is yours" "$work/stop.err" || fail "no word of the stopped replay: $(cat "$work/stop.err")"

finish "window record and replay: all checks passed"
