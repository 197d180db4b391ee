#!/usr/bin/env bash
# Renews the pictures the README shows, with the headless runner:
#   tools/generate/make_doc_shots.sh build/test/codeferret-headless
set -euo pipefail
runner="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
docs="$(cd "$(dirname "$0")/../../docs" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

past_title() {
  echo "wait 1"         # cut the title's scattering short,
  echo "key Enter"      # ...
  echo "key Enter"      # leave the title
  echo "click 300 200"  # and the welcome text
}

# The title screen once its pegs are scattered.
{
  echo "wait 30000"
  echo "shot title-screen.png"
} >"$work/title.txt"

# A Duel game in its fourth row: both boards with their scores, and the Score
# button's explanation with its lines on the computer's board.
{
  past_title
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

# A message: STOP Game in the third row gives up, shows the hidden code and
# says that no tally changes.
{
  past_title
  echo "click 580 107"  # START Game
  echo "click 59 229"   # Random hidden code
  echo "click 59 175"   # O K
  for _ in 1 2; do
    echo "click 59 229"  # Random row
    echo "click 59 175"  # O K
  done
  echo "click 580 136"  # STOP Game
  echo "shot game-stopped.png"
} >"$work/stopped.txt"

for script in title duel stopped; do
  (cd "$work" && "$runner" --seed 3 "$script.txt" >/dev/null 2>&1 || [ $? -eq 3 ])
done
for name in title-screen duel-game game-stopped; do
  # As a player sees them: the 640 x 350 screen on a 4:3 monitor, at twice
  # 640 x 480, each screen pixel repeated as the window repeats it.
  convert "$work/$name.png" -filter point -resize 1280x960\! -define png:compression-level=9 -define png:exclude-chunks=date,time "PNG24:$docs/$name.png"
  echo "wrote $docs/$name.png"
done
