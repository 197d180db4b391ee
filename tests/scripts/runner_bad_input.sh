#!/usr/bin/env bash
# The runner against bad input: a deleted current directory, scripts that
# cannot be read or are too large, hostile arguments and lines (quoted short,
# control bytes escaped), files that cannot be written, bad record and hash
# files; each gives its message and its exit code at once. Then the recorder:
# a recorded session replays to the same screens, and a changed screen is
# named by its wait, time and script line.
set -u
runner="$1"
root="$(pwd)"
source "$(dirname "$0")/../support/checks.sh"

# expect CODE STDERR_PART ARGS...: runs the runner from $work, at most 60 s.
expect() {
  local code="$1" part="$2" got
  shift 2
  (cd "$work" && timeout 60 "$runner" "$@" >"$work/out" 2>"$work/err")
  got=$?
  [ "$got" -eq "$code" ] || fail "$(printf '%.80s' "$*") exited $got, not $code: $(head -c 300 "$work/err")"
  [ -z "$part" ] || grep -qF -- "$part" "$work/err" || fail "$(printf '%.80s' "$*") said '$(head -c 300 "$work/err")', not '$part'"
}

# A script that plays to the closing screen and ends the run (exit 0).
to_the_end='wait 1
key Enter
key Enter
click 300 200
click 580 165
key q'
printf '%s\n' "$to_the_end" >"$work/end.txt"
printf 'wait 100\n' >"$work/waits.txt"

# The current directory deleted under the runner, with and without --cwd.
mkdir "$work/gone"
(cd "$work/gone" && rmdir "$work/gone" && timeout 60 "$runner" "$work/end.txt" >/dev/null 2>"$work/err")
[ $? -eq 2 ] && grep -q "the current directory cannot be found" "$work/err" ||
  fail "a deleted current directory: $(cat "$work/err")"
mkdir "$work/gone"
(cd "$work/gone" && rmdir "$work/gone" && timeout 60 "$runner" --cwd "$root/data" "$work/end.txt" >/dev/null 2>"$work/err")
[ $? -eq 2 ] && grep -q "the current directory cannot be found" "$work/err" ||
  fail "a deleted current directory with --cwd: $(cat "$work/err")"

# Scripts that cannot be read, or are too large.
expect 2 "cannot read script '$work': Is a directory" "$work"
(cd "$work" && timeout 60 "$runner" - <&- >/dev/null 2>"$work/err")
[ $? -eq 2 ] && grep -q "standard input is closed" "$work/err" || fail "standard input closed: $(cat "$work/err")"
(cd "$work" && timeout 60 "$runner" - <"$work" >/dev/null 2>"$work/err")
[ $? -eq 2 ] && grep -q "standard input is a directory" "$work/err" || fail "standard input a directory: $(cat "$work/err")"
expect 2 "cannot read script '/dev/zero': a device, not a plain file" /dev/zero
head -c 2000000 /dev/zero | tr '\0' 'x' | sed 's/^/type /' >"$work/long.txt"
expect 2 "long.txt:1: the line is longer than 1048576 characters" long.txt

# Hostile arguments and lines: a few dozen characters quoted, bytes escaped.
big=$(head -c 120000 /dev/zero | tr '\0' 'A')
expect 2 "... (119962 more bytes)" "--$big" end.txt
[ "$(wc -c <"$work/err")" -lt 2000 ] || fail "a 120 kB argument is echoed in $(wc -c <"$work/err") bytes"
printf 'key \033[31mred\033[0m\n' >"$work/escape.txt"
expect 2 "escape.txt:1: unknown key '\\x1B[31mred\\x1B[0m'" escape.txt
grep -q $'\033' "$work/err" && fail "an escape byte of a bad line reached the terminal"
printf '\xEF\xBB\xBFwait 100\n' >"$work/bom.txt"
expect 3 "script ended while the program waits for input" bom.txt
printf 'wait 1\nkey Enter\noptions --seed 1\n' >"$work/late.txt"
expect 2 "late.txt:3: 'options' comes once, before the first command" late.txt
printf 'options --seed 1 --fast\n' >"$work/bad-option.txt"
expect 2 "bad-option.txt:1: unknown option '--fast'" bad-option.txt
expect 3 "script ended" --adapter vga waits.txt
expect 2 "unknown adapter 'SVGA' (CGA, MCGA, EGA, EGA64, EGAMono, IBM8514, HercMono, ATT400, VGA, PC3270)" \
  --adapter SVGA waits.txt
expect 2 "--record takes a value" waits.txt --record

# Files that cannot be written say why.
: >"$work/plain"
for command in "shot plain/a.png" "text plain/a.txt" "tones plain/a.log"; do
  printf 'wait 100\n%s\n' "$command" >"$work/unwritable.txt"
  expect 4 "cannot write '$work/plain/a." unwritable.txt
  grep -q "Not a directory" "$work/err" || fail "'$command' into a file's path gives no reason: $(cat "$work/err")"
done
expect 2 "cannot write record file 'plain/r.replay': Not a directory" --record plain/r.replay end.txt
expect 2 "cannot write record file '$work': Is a directory" --record "$work" end.txt
expect 2 "cannot write hashes 'plain/h': Not a directory" --hashes plain/h end.txt

# Input left when the program has ended is named.
printf '%s\nkey x\nclick 1 1\n' "$to_the_end" >"$work/left.txt"
expect 0 "warning: the program ended with 2 inputs of the script not handed over, from left.txt:7: 'key x'" \
  --cwd "$root/data" left.txt

# Bad hash files.
expect 2 "cannot read hashes 'missing.hashes': No such file or directory" --check-hashes missing.hashes end.txt
printf '1 0 0123456789abcdef 3\n3 10 0123456789abcdef 3\n' >"$work/gap.hashes"
expect 2 "line 2 is not 'WAIT TIME_MS HASH'" --check-hashes gap.hashes end.txt
printf '1 -5 0123456789abcdef\n' >"$work/absurd.hashes"
expect 2 "line 1 is not" --check-hashes absurd.hashes end.txt
printf '1 0 xyz\n' >"$work/malformed.hashes"
expect 2 "line 1 is not" --check-hashes malformed.hashes end.txt
: >"$work/empty.hashes"
expect 5 "wait 1 at " --cwd "$root/data" --check-hashes empty.hashes end.txt
grep -q "is one more than the 0 in empty.hashes" "$work/err" || fail "an empty hash file: $(cat "$work/err")"

# A session recorded with --record replays to the same screens: the title
# cut short at a poll, mouse moves, clicks of every button, typed text and
# named keys, the help pager.
cat >"$work/session.txt" <<'EOF'
wait 700
key Enter
key Enter
move 100 100
wait 30
move 120 110
click 300 200
click 59 283 right
key PgDn
type 3
key Shift+PgUp
key Esc
click 59 310 middle
click 110 339
click 59 175
type qq
click 580 107
click 59 229
click 59 175
click 580 165
key q
EOF
expect 0 "" --seed 5 --cwd "$root/data" --record session.replay --hashes session.hashes session.txt
grep -q '^options --seed 5$' "$work/session.replay" || fail "the recording's options line: $(head -3 "$work/session.replay")"
grep -q '^wait 700$' "$work/session.replay" || fail "the title's key is not recorded 700 ms in: $(head -6 "$work/session.replay")"
grep -q '^type qq$' "$work/session.replay" || fail "typed text is not one 'type' line"
expect 0 "" --cwd "$root/data" --check-hashes session.hashes --hashes again.hashes session.replay
cmp -s <(cut -d' ' -f1-3 "$work/session.hashes") <(cut -d' ' -f1-3 "$work/again.hashes") ||
  fail "the recorded session replays to other screens"
[ "$(grep -vc '^#' "$work/session.hashes")" -gt 10 ] || fail "too few waits hashed"

# Only plain files are read and written: a named pipe is refused at once,
# never waited on; standard input may be a pipe.
mkfifo "$work/fifo"
expect 2 "cannot read script 'fifo': a named pipe, not a plain file" fifo
expect 2 "cannot read hashes 'fifo': a named pipe, not a plain file" --check-hashes fifo end.txt
expect 2 "cannot write record file 'fifo': a named pipe, not a plain file" --record fifo end.txt
expect 2 "cannot write hashes 'fifo': a named pipe, not a plain file" --hashes fifo end.txt
expect 2 "cannot write record file '/dev/full': a device, not a plain file" --record /dev/full end.txt
(cd "$work" && printf '%s\n' "$to_the_end" | timeout 60 "$runner" --cwd "$root/data" - >/dev/null 2>"$work/err")
[ $? -eq 0 ] || fail "a script piped to standard input: $(cat "$work/err")"

# Names in messages are quoted short and escaped, whatever failed.
expect 2 "cannot write record file '/nonexist/\\x1B[31mRED\\x1B]0;TITLE\\x07': No such file" \
  --record $'/nonexist/\e[31mRED\e]0;TITLE\a' end.txt
grep -q $'[\e\a]' "$work/err" && fail "a control byte of --record's name reached the terminal"
printf 'wait 100\nshot plain/\033[31m.png\n' >"$work/escape-shot.txt"
expect 4 "/plain/\\x1B[31m.png': Not a directory" escape-shot.txt
grep -q $'\e' "$work/err" && fail "a control byte of a shot's name reached the terminal"
printf 'wait 100\nshot %s.png\n' "$(head -c 1000000 /dev/zero | tr '\0' 's')" >"$work/long-shot.txt"
expect 4 "...ssssssssssssssssssssssss.png': File name too long" long-shot.txt
[ "$(wc -c <"$work/err")" -lt 2000 ] || fail "a shot of a 1,000,000-byte name is reported in $(wc -c <"$work/err") bytes"

# One file cannot be read and written, by any name: refused before anything
# is written, and left whole.
cp "$work/session.hashes" "$work/kept.hashes"
cp "$work/session.txt" "$work/kept.txt"
ln "$work/kept.txt" "$work/kept-link.txt"
expect 2 "--check-hashes 'kept.hashes' and --hashes 'kept.hashes' are the same file" \
  --cwd "$root/data" --check-hashes kept.hashes --hashes kept.hashes session.replay
expect 2 "the script 'kept.txt' and --record 'kept-link.txt' are the same file" --record kept-link.txt kept.txt
expect 2 "are the same file" --hashes kept.txt --record kept.txt end.txt
cmp -s "$work/kept.hashes" "$work/session.hashes" && cmp -s "$work/kept.txt" "$work/session.txt" ||
  fail "a file named as both input and output was changed"

# A record file that fills its disk (a file size limit of 1 KiB here) is cut
# back to its last whole line and still replays; the run says so, exit 4.
{
  printf 'wait 1\nkey Enter\nkey Enter\nclick 300 200\n'
  for i in $(seq 1 150); do printf 'move %d %d\n' "$i" "$i"; done
  printf 'click 580 165\nkey q\n'
} >"$work/many-moves.txt"
(cd "$work" && trap '' XFSZ && ulimit -f 1 && exec timeout 60 "$runner" --cwd "$root/data" --record full.replay \
  many-moves.txt >/dev/null 2>"$work/err")
code=$?
[ "$code" -eq 4 ] && grep -qF "cannot write 'full.replay': File too large" "$work/err" ||
  fail "a record file that fills the disk: exit $code, $(head -c 300 "$work/err")"
[ "$(tail -c 1 "$work/full.replay" | od -An -c | tr -d ' ')" = '\n' ] || fail "the filled record file ends inside a line"
expect 3 "script ended while the program waits for input" --cwd "$root/data" full.replay

# A recording whose last line was cut short (the recorder killed mid-write)
# replays every whole line and says where it stopped.
[ "$(tail -n 1 "$work/session.replay")" = "click 580 165" ] || fail "the session's recording ends in $(tail -n 1 "$work/session.replay")"
head -c -7 "$work/session.replay" >"$work/cut.replay"
lines=$(wc -l <"$work/cut.replay")
expect 3 "cut.replay:$((lines + 1)): 'click' takes X Y and an optional left, right or middle; the line is cut short, the replay stops before it" \
  --cwd "$root/data" cut.replay
# A script by hand is not a recording: its bad last line is refused.
printf 'wait 1\nkey Ent' >"$work/by-hand.txt"
expect 2 "by-hand.txt:2: unknown key 'Ent'" by-hand.txt

# The hash reader takes plain decimal numbers only.
for line in '+1 0 0123456789abcdef 3' '1abc 0 0123456789abcdef 3' '1 +0 0123456789abcdef 3' \
  '1 0 0123456789abcdef 3x' '1 0 0123456789abcdef 3 4'; do
  printf '%s\n' "$line" >"$work/sign.hashes"
  expect 2 "line 1 is not 'WAIT TIME_MS HASH'" --check-hashes sign.hashes end.txt
done

# The options line stands for the command line's options, which win over it.
# In keyboard mode Enter clicks; EXIT to DOS is six small steps below START Game.
keyboard_end='wait 1
key Enter
key Enter
key Enter
key Down
key Down
key Down
key Down
key Down
key Down
key Enter
key q'
printf 'options --seed 9 --keyboard\n%s\n' "$keyboard_end" >"$work/with-options.txt"
printf '%s\n' "$keyboard_end" >"$work/keyboard-end.txt"
expect 0 "" --cwd "$root/data" --hashes a.hashes with-options.txt
expect 0 "" --cwd "$root/data" --seed 9 --keyboard --hashes b.hashes keyboard-end.txt
expect 0 "" --cwd "$root/data" --seed 8 --record c.replay with-options.txt
grep -q '^options --seed 8 --keyboard$' "$work/c.replay" ||
  fail "the command line's --seed does not win over the options line's: $(grep options "$work/c.replay")"
cmp -s <(cut -d' ' -f1-3 "$work/a.hashes") <(cut -d' ' -f1-3 "$work/b.hashes") ||
  fail "an options line is not the same as the command line's options"

# A screen that differs is named: its wait, its time, the line handed over next.
awk '!/^#/ && $1 == 6 { $3 = "0000000000000000" } { print }' "$work/session.hashes" >"$work/changed.hashes"
expect 5 "wait 6 at " --cwd "$root/data" --check-hashes changed.hashes session.replay
grep -q "not 0000000000000000 at" "$work/err" && grep -q "; next input session.replay:" "$work/err" ||
  fail "the differing wait is not named: $(cat "$work/err")"
head -n 5 "$work/session.hashes" >"$work/short.hashes"
expect 5 "wait 5 at " --cwd "$root/data" --check-hashes short.hashes session.replay
waits=$(grep -vc '^#' "$work/session.hashes")
printf '%s\n%d 0 0000000000000000 0\n' "$(cat "$work/session.hashes")" $((waits + 1)) >"$work/long.hashes"
expect 5 "the run ended after" --cwd "$root/data" --check-hashes long.hashes session.replay

finish "runner bad input and recorder: all checks passed"
