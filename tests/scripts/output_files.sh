#!/usr/bin/env bash
# Every file the runner and the coach write for the player (--hashes,
# --record, the script's shot, text and tones, the coach's --chart), at a
# place a stranger or a failing disk has prepared: a link to a victim file
# is refused and the victim left alone; an old file is replaced whole by
# what a fresh run writes, and a write that fails (a file size limit of 0)
# leaves the old one; a folder or a named pipe is refused at once. Nothing
# is ever left beside the file.
set -u
runner="$1"
coach="$(cd "$(dirname "$1")" && pwd)/codeferret-coach"
root="$(pwd)"
source "$(dirname "$0")/../support/checks.sh"
fixture="$root/tests/coach/solo_5x8_stopped.replay"
old="the player's old file"

# A shot's name ends in .png.
declare -A ext=([shot]=.png)

# write KIND PATH [LIMIT]: writes PATH as KIND does, from $work, at most 60 s,
# with a file size limit of LIMIT blocks; its exit code, what it said in $work/err.
write() {
  local kind="$1" path="$2" limit="${3:-unlimited}"
  local -a command
  case "$kind" in
    hashes) command=("$runner" --seed 1 --cwd "$root/data" --hashes "$path" end.txt) ;;
    record) command=("$runner" --seed 1 --cwd "$root/data" --record "$path" end.txt) ;;
    chart) command=("$coach" --chart "$path" "$fixture") ;;
    *)
      printf 'wait 1\n%s %s\nkey Enter\nkey Enter\nclick 300 200\nclick 580 165\nkey q\n' "$kind" "$path" \
        >"$work/$kind.txt"
      command=("$runner" --seed 1 --cwd "$root/data" "$kind.txt")
      ;;
  esac
  # Standard error through a pipe, which no file size limit holds.
  (cd "$work" && trap '' XFSZ && ulimit -f "$limit" && exec timeout 60 "${command[@]}" 2>&1 >/dev/null) |
    head -c 4000 >"$work/err"
  return "${PIPESTATUS[0]}"
}

# Each kind's exit code when it refuses what is at its place, or when a write fails.
declare -A refused=([hashes]=2 [record]=2 [chart]=2 [shot]=4 [text]=4 [tones]=4)
declare -A failed=([hashes]=4 [record]=4 [chart]=1 [shot]=4 [text]=4 [tones]=4)

printf 'wait 1\nkey Enter\nkey Enter\nclick 300 200\nclick 580 165\nkey q\n' >"$work/end.txt"
mkdir "$work/fresh"
for kind in hashes record shot text tones chart; do
  x="${ext[$kind]:-}"
  # What a fresh run writes: what every later run must leave, whole.
  write "$kind" "fresh/$kind$x"
  code=$?
  [ "$code" -eq 0 ] && [ -s "$work/fresh/$kind$x" ] ||
    fail "$kind into a fresh place: exit $code, $(cat "$work/err")"

  dir="$work/$kind"
  mkdir "$dir"
  # A link to a victim: refused, the link and the victim as they were.
  echo "$old" >"$dir/victim"
  ln -s victim "$dir/link$x"
  write "$kind" "$kind/link$x"
  code=$?
  [ "$code" -eq "${refused[$kind]}" ] && grep -qF "$kind/link$x': a link, which is never written through" "$work/err" ||
    fail "$kind onto a link: exit $code, $(cat "$work/err")"
  [ "$(cat "$dir/victim")" = "$old" ] || fail "$kind wrote through a link into the file it names"
  [ -L "$dir/link$x" ] || fail "$kind replaced the link"

  # An old file: replaced whole by what the fresh run wrote.
  echo "$old" >"$dir/old$x"
  write "$kind" "$kind/old$x"
  code=$?
  [ "$code" -eq 0 ] && cmp -s "$dir/old$x" "$work/fresh/$kind$x" ||
    fail "$kind over an old file: exit $code, $(head -c 40 "$dir/old$x" | od -An -c | head -2) $(cat "$work/err")"

  # A write that fails: the old file stays, whole.
  echo "$old" >"$dir/kept$x"
  write "$kind" "$kind/kept$x" 0
  code=$?
  [ "$code" -eq "${failed[$kind]}" ] ||
    fail "$kind with no room to write: exit $code, not ${failed[$kind]}: $(cat "$work/err")"
  [ "$(cat "$dir/kept$x")" = "$old" ] ||
    fail "$kind with no room to write lost the old file: $(head -c 40 "$dir/kept$x" | od -An -c | head -2)"

  # A folder and a named pipe: refused at once, left as they were.
  mkdir "$dir/folder$x"
  write "$kind" "$kind/folder$x"
  code=$?
  [ "$code" -eq "${refused[$kind]}" ] && grep -qF "$kind/folder$x': Is a directory" "$work/err" ||
    fail "$kind onto a folder: exit $code, $(cat "$work/err")"
  [ -d "$dir/folder$x" ] && [ -z "$(ls -A "$dir/folder$x")" ] || fail "$kind changed the folder at its place"
  mkfifo "$dir/pipe$x"
  write "$kind" "$kind/pipe$x"
  code=$?
  [ "$code" -eq "${refused[$kind]}" ] && grep -qF "$kind/pipe$x': a named pipe, not a plain file" "$work/err" ||
    fail "$kind onto a named pipe: exit $code, $(cat "$work/err")"
  [ -p "$dir/pipe$x" ] || fail "$kind replaced the named pipe"

  left=$(find "$dir" "$work/fresh" -name '*.new')
  [ -z "$left" ] || fail "$kind left files beside its place: $left"
done

finish "output files: links refused, old files replaced whole or kept, folders and pipes refused"
