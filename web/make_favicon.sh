#!/usr/bin/env bash
# Makes web/favicon.png from the game's own peg picture: the red peg of the
# main screen's palette (centre 28,65; 25 x 19 pixels), cropped from a
# headless shot, stretched to the screen's 4:3 shape and set on a clear
# 32 x 32 square. Needs the headless runner and ImageMagick.
#   web/make_favicon.sh build/test/codeferret-headless
set -euo pipefail
runner=${1:?usage: web/make_favicon.sh PATH/TO/codeferret-headless}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 1\nkey Enter\nkey Enter\nclick 300 200\nshot %s\n' "$work/main.png" >"$work/script"
"$runner" --seed 1 --cwd "$here/../data" "$work/script" >/dev/null 2>&1 || true
# The panel around the peg's white ring becomes clear; 19 rows drawn for 350
# lines stand 26 rows high on a 4:3 picture of 480.
convert "$work/main.png" -crop 25x19+16+56 +repage -alpha set -fill none \
  -draw 'color 0,0 floodfill' -draw 'color 24,0 floodfill' -draw 'color 0,18 floodfill' -draw 'color 24,18 floodfill' \
  -filter point -resize 25x26\! -background none -gravity center -extent 32x32 "$here/favicon.png"
echo "wrote $here/favicon.png"
