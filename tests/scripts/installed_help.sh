#!/usr/bin/env bash
# The help file of an installed game: the program, copied into PREFIX/bin,
# finds CODEFERR.HLP in PREFIX/share/codeferret when started from a folder
# that holds none; one in the folder it is started in comes first; missing
# from both, the run ends with error 2 and a report naming both folders; a
# folder in the way in the current folder ends it with error 21, and the
# report names only the folder that was tried.
set -u
runner="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/../support/checks.sh"

prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/codeferret" "$work/empty" "$work/own" "$work/other"
cp "$runner" "$prefix/bin/codeferret-headless"
cp "$root/data/CODEFERR.HLP" "$prefix/share/codeferret/"
cp "$root/data/CODEFERR.HLP" "$work/own/"
# A help file of its own: every line reads "other".
for i in $(seq 288); do printf 'other\r\n'; done >"$work/other/CODEFERR.HLP"

# Past the title and the welcome, Help, a shot of its index, back, EXIT to
# DOS and a key on the closing screen.
cat >"$work/visit.txt" <<'SCRIPT'
wait 1
key Enter
key Enter
click 300 200
click 59 283
shot help.png
key Esc
click 580 165
key Enter
SCRIPT

# run DIR: the installed runner started in DIR; the shot lands in DIR.png.
run() {
  (cd "$work" && "$prefix/bin/codeferret-headless" --seed 7 --cwd "$1" visit.txt >/dev/null 2>"$work/$1.err")
  local code=$?
  [ -f "$work/help.png" ] && mv "$work/help.png" "$work/$1.png"
  return $code
}

run empty || fail "from a folder without a help file: exit $?, $(cat "$work/empty.err")"
run own || fail "from a folder with the game's help file: exit $?, $(cat "$work/own.err")"
run other || fail "from a folder with another help file: exit $?, $(cat "$work/other.err")"
[ -f "$work/empty.png" ] || fail "no shot of the help page from the data folder"
cmp -s "$work/empty.png" "$work/own.png" ||
  fail "the help file in the data folder shows otherwise than the same file in the current folder"
cmp -s "$work/empty.png" "$work/other.png" &&
  fail "the data folder's help file was shown although the current folder holds one"

# A folder named CODEFERR.HLP where the game starts: the data folder's good
# file is not looked for, and the report names only the folder tried.
mkdir -p "$work/blocked/CODEFERR.HLP"
run blocked
code=$?
[ "$code" -eq 21 ] || fail "a folder in the way: exit $code, not 21"
for part in "CODEFERR.HLP" "In $work/blocked:" "Is a directory (error 21)."; do
  grep -qF -- "$part" "$work/blocked.err" || fail "the report does not say '$part': $(cat "$work/blocked.err")"
done
grep -qF "share/codeferret" "$work/blocked.err" &&
  fail "the report names the data folder, which was not tried: $(cat "$work/blocked.err")"

# Missing from both: exit code 2, and the player is told where it was looked
# for and why each failed.
rm "$prefix/share/codeferret/CODEFERR.HLP"
run empty
code=$?
[ "$code" -eq 2 ] || fail "missing from both folders: exit $code, not 2"
for part in "CODEFERR.HLP" "In $work/empty:" "In $prefix/share/codeferret:" "No such file or directory (error 2)."; do
  grep -qF -- "$part" "$work/empty.err" || fail "the report does not say '$part': $(cat "$work/empty.err")"
done
[ "$(grep -c "(error 2)" "$work/empty.err")" -eq 2 ] || fail "the report gives no reason for each folder: $(cat "$work/empty.err")"

finish "installed help: all passed"
