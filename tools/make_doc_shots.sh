#!/usr/bin/env bash
# Renews the picture the README shows, with the headless runner:
#   tools/make_doc_shots.sh build/test/codeferret-headless
set -euo pipefail
runner="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
docs="$(cd "$(dirname "$0")/../docs" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A Duel game in its fourth row: both boards with their scores, and the Score
# button's explanation with its lines on the computer's board.
{
  echo "wait 1"         # cut the title's scattering short,
  echo "key Enter"      # ...
  echo "key Enter"      # leave the title
  echo "click 300 200"  # and the welcome text
  echo "click 580 107"  # START Game
  echo "click 59 229"   # Random hidden code
  echo "click 59 175"   # O K
  for _ in 1 2 3; do
    echo "click 59 229"  # Random row
    echo "click 59 175"  # O K
  done
  echo "click 59 256"  # Score
  echo "shot duel-game.png"
} >"$work/duel.txt"

(cd "$work" && "$runner" --seed 3 duel.txt >/dev/null 2>&1 || [ $? -eq 3 ])
for name in duel-game; do
  convert "$work/$name.png" -define png:compression-level=9 "PNG24:$docs/$name.png"
done
echo "wrote $docs/duel-game.png"
