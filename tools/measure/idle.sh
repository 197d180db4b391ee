#!/usr/bin/env bash
# The game's CPU while it waits in each of its screens, 10 s each:
#   tools/measure/idle.sh [GAME[,GAME...]]   (default build/release/codeferret;
#   several games, comma-separated, are measured one after the other)
# The title screen once its scattering is cut short, the main screen waiting
# for a click, a help page, and the closing screen. Needs xdotool; starts its
# own Xvfb when DISPLAY is not set. Set SDL_AUDIODRIVER to choose the sound
# device (for instance disk with SDL_DISKAUDIOFILE=/dev/null, or none).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
games_arg=${1:-$root/build/release/codeferret}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$games_arg"
fi
IFS=, read -r -a games <<<"$games_arg"
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {
  sleep 1
  local before after
  before=$(cpu_ticks "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  awk -v t=$((after - before)) -v hz="$hz" -v what="$1" 'BEGIN {printf "%-28s %.2f %% of one core\n", what, 100 * t / hz / 10}'
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.6; }

cd "$root/data"
for game in "${games[@]}"; do
game=$(realpath "$game")
echo "$game:"
CODEFERRET_SCALE=1 "$game" >/dev/null 2>&1 &
pid=$!
sleep 1.5
window=$(xdotool search --name '^Codeferret$' | head -1)
click 300 230  # cuts the scattering short
measure "title screen"
click 300 230  # leaves the title
click 300 230  # leaves the welcome text
measure "main screen, click awaited"
click 59 388   # Help (59, 283 on the screen; the window stretches 350 rows to 480)
measure "help page"
xdotool windowfocus --sync "$window" key Escape
sleep 0.6
click 580 226  # EXIT to DOS (580, 165 on the screen)
measure "closing screen"
xdotool windowfocus --sync "$window" key q
wait "$pid" || true
done
