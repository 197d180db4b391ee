#!/usr/bin/env bash
# The coach (codeferret-coach, beside the runner) against recordings and
# arguments a stranger could hand it: a recording is data, so its lines that
# write files are never carried out; the chart never lands on the recording;
# only plain files are read, at once; --json prints JSON alone; messages are
# quoted short and escaped, and say nothing of scripts to a player.
set -u
coach="$(cd "$(dirname "$1")" && pwd)/codeferret-coach"
root="$(pwd)"
source "$(dirname "$0")/../support/checks.sh"
fixture="$root/tests/coach/solo_5x8_stopped.replay"

# expect CODE STDERR_PART ARGS...: runs the coach from data/, at most 60 s.
expect() {
  local code="$1" part="$2" got
  shift 2
  (cd "$root/data" && timeout 60 "$coach" "$@" >"$work/out" 2>"$work/err")
  got=$?
  [ "$got" -eq "$code" ] || fail "$(printf '%.80s' "$*") exited $got, not $code: $(head -c 300 "$work/err")"
  [ -z "$part" ] || grep -qF -- "$part" "$work/err" || fail "$(printf '%.80s' "$*") said '$(head -c 300 "$work/err")', not '$part'"
}

# A recording with lines that would write a file, overwrite one and make a
# folder, put among its inputs (line 21 on): the review is the same, and
# nothing is written.
echo "the player's notes" >"$work/notes.txt"
{
  head -20 "$fixture"
  echo "shot $work/shot.png"
  echo "tones $work/notes.txt"
  echo "text $work/made/screen.txt"
  tail -n +21 "$fixture"
} >"$work/hostile.replay"
expect 0 "hostile.replay':21: 3 lines that write files (shot, text, tones) left out" "$work/hostile.replay"
[ -e "$work/shot.png" ] || [ -e "$work/made" ] && fail "a recording's shot or text line was carried out"
[ "$(cat "$work/notes.txt")" = "the player's notes" ] || fail "a recording's tones line overwrote a file"
grep -q "Rows used: 4. The expert would have found this code in" "$work/out" || fail "the hostile recording's review: $(cat "$work/out")"
# The same as the window's last run.
mkdir -p "$work/state/codeferret"
cp "$work/hostile.replay" "$work/state/codeferret/last-run"
XDG_STATE_HOME="$work/state" expect 0 "last-run':21: 3 lines" --json
[ -e "$work/shot.png" ] || [ -e "$work/made" ] && fail "the last run's shot or text line was carried out"

# The chart never lands on the recording, by its name or another (a hard
# link), and needs a name of its own.
cp "$fixture" "$work/mine.replay"
ln "$work/mine.replay" "$work/other-name.replay"
expect 2 "are the same file; writing the chart would destroy the recording" --chart "$work/mine.replay" "$work/mine.replay"
expect 2 "are the same file" --chart "$work/other-name.replay" "$work/mine.replay"
cmp -s "$fixture" "$work/mine.replay" || fail "--chart onto the recording changed it"
expect 2 "--chart takes the name of the chart's file" --chart --json "$work/mine.replay"
grep -q "^usage: codeferret --coach" "$work/err" || fail "--chart --json gives no usage line"
[ -e "$root/data/--json" ] && { rm -f -- "$root/data/--json"; fail "--chart --json wrote a file called --json"; }
expect 2 "--chart takes the name" "$work/mine.replay" --chart

# Only plain files, refused at once: a pipe with no writer (as the
# recording, the last run and the chart), a device, a folder, a socket.
mkfifo "$work/pipe"
expect 2 "cannot read the recording '$work/pipe': a named pipe, not a plain file" "$work/pipe"
rm "$work/state/codeferret/last-run" && mkfifo "$work/state/codeferret/last-run"
XDG_STATE_HOME="$work/state" expect 2 "last-run': a named pipe, not a plain file"
expect 2 "cannot write the chart '$work/pipe': a named pipe, not a plain file" --chart "$work/pipe" "$work/mine.replay"
expect 2 "cannot read the recording '/dev/zero': a device, not a plain file" /dev/zero
expect 2 "cannot read the recording '$work': Is a directory" "$work"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/sock"
expect 2 "a socket, not a plain file" "$work/sock"

# --json prints JSON and nothing else, whatever the recorded machine says to
# its console; that goes to standard error.
heading='# A recorded session: replay it with codeferret-headless FILE'
for option in '--adapter CGA' '--missing-font Gothic'; do
  printf '%s\noptions %s\nwait 1\nkey Enter\n' "$heading" "$option" >"$work/machine.replay"
  expect 0 "" --json "$work/machine.replay"
  python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/out" 2>/dev/null ||
    fail "--json with options $option printed: $(head -c 200 "$work/out")"
  [ -s "$work/err" ] || fail "the console text of options $option is lost"
done

# Messages quote 40 bytes, control bytes escaped; a long path keeps its end.
expect 2 "cannot read the recording '/nonexist/\\x1B[31mRED\\x07': No such file" "/nonexist/$(printf '\033[31mRED\a')"
grep -q $'[\033\a]' "$work/err" && fail "a control byte of a file name reached the terminal"
long="$work/$(head -c 10000 /dev/zero | tr '\0' 'a')/last-run"
expect 2 "...aaaaaaaaaaaaaaaaaaa/last-run': File name too long" "$long"
[ "$(wc -c <"$work/err")" -lt 500 ] || fail "a 10 kB path is echoed in $(wc -c <"$work/err") bytes"
expect 2 "bad argument for --coach: '--\\x1B'" "--$(printf '\033')"

# A player's words: no game recorded yet; a run closed the usual way (the
# window closed while the game waits for a click) says nothing of scripts.
XDG_STATE_HOME="$work/nothing-yet" expect 2 "No game recorded yet: play one first"
head -60 "$fixture" >"$work/closed.replay"
expect 0 "" "$work/closed.replay"
grep -qi "script" "$work/err" && fail "a run closed the usual way says: $(cat "$work/err")"

finish "coach: recordings are data, plain files only, JSON alone, messages quoted"
