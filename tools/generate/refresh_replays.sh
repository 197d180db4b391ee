#!/usr/bin/env bash
# Rewrites the hash files of the recorded games in tests/replays/ after a
# deliberate change of what the screens show, and prints, game by game,
# which waits for input changed (their number, time and script line).
#
#   tools/generate/refresh_replays.sh [--record] [RUNNER]
#
# RUNNER is codeferret-headless (default: build/test/codeferret-headless).
# --record first records every game again from its script in
# tests/replays/sources/ (the games recorded through the window have none and
# are kept as they are).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
record=0
if [ "${1:-}" = "--record" ]; then
  record=1
  shift
fi
runner=${1:-$root/build/test/codeferret-headless}
[ -x "$runner" ] || { echo "no runner at $runner: build it, or name it" >&2; exit 2; }
replays=$root/tests/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$record" = 1 ]; then
  for source in "$replays"/sources/*.txt; do
    name=$(basename "$source" .txt)
    if ! "$runner" --cwd "$replays" --record "$replays/$name.replay" "$source" >/dev/null 2>"$work/err"; then
      echo "$name: recording failed: $(cat "$work/err")" >&2
      exit 1
    fi
  done
fi

changed_games=0
for replay in "$replays"/*.replay; do
  name=$(basename "$replay" .replay)
  hashes=$replays/$name.hashes
  code=0
  "$runner" --cwd "$replays" --hashes "$work/$name.hashes" "$replay" >/dev/null 2>"$work/err" || code=$?
  if [ "$code" -ne 0 ]; then
    echo "$name: the replay ends with exit code $code, not 0: $(cat "$work/err")" >&2
    exit 1
  fi
  if [ -f "$hashes" ] && cmp -s "$hashes" "$work/$name.hashes"; then
    continue
  fi
  changed_games=$((changed_games + 1))
  if [ ! -f "$hashes" ]; then
    echo "$name: new, $(grep -vc '^#' "$work/$name.hashes") waits"
  else
    # Wait by wait: "WAIT TIME_MS HASH LINE" in the old and the new file.
    join -a1 -a2 -e - -o 0,1.2,1.3,2.2,2.3,2.4 <(grep -v '^#' "$hashes" | sort -k1,1) \
      <(grep -v '^#' "$work/$name.hashes" | sort -k1,1) | sort -n |
      awk -v name="$name" '$2 != $4 || $3 != $5 {
        printf "%s: wait %s changed: %s ms %s -> %s ms %s (next input on line %s)\n", name, $1, $2, $3, $4, $5, $6
      }'
  fi
  cp "$work/$name.hashes" "$hashes"
done
echo "replays: $changed_games hash file(s) rewritten"
