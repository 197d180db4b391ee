#!/usr/bin/env bash
# Measures the desktop game while it sits waiting for a click: CPU over 10 s,
# resident memory, the time from start to the first frame shown, and then
# what a frame costs while the pointer is moved over the window 200 times.
# Usage: tools/measure_window.sh [GAME] [RUNS]   (default build/release/codeferret, 3)
# Needs xdotool and an X server in DISPLAY; without one it starts its own Xvfb.
# The environment passes through, so SDL_AUDIODRIVER, SDL_RENDER_DRIVER and
# CODEFERRET_SCALE can be set to measure other set-ups.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$root/build/release/codeferret}")
runs=${2:-3}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$game" "$runs"
fi

ticks_per_s=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cd "$root/data"
for ((run = 1; run <= runs; run++)); do
  err=$(mktemp)
  CODEFERRET_SCALE=${CODEFERRET_SCALE:-1} CODEFERRET_TRACE_FIRST_FRAME=1 "$game" >/dev/null 2>"$err" &
  pid=$!
  sleep 1.5
  window=$(xdotool search --name '^Codeferret$' | head -1)
  # A click cuts the title's scattering short, one leaves the title, one the
  # welcome text; then the program waits for a click on the main screen.
  for ((i = 0; i < 3; i++)); do xdotool mousemove --window "$window" 300 230 click 1; sleep 0.6; done
  sleep 1
  before=$(cpu_ticks "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  rss=$(awk '/^VmRSS/ {print $2, $3}' "/proc/$pid/status")
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
  for ((i = 0; i < 200; i++)); do xdotool mousemove --window "$window" $((20 + i * 3)) $((40 + i * 2)); done
  sleep 0.5
  kill -TERM "$pid"  # SDL turns it into a close of the window
  wait "$pid" 2>/dev/null || true
  first=$(grep -o 'first frame: .*' "$err" || echo "first frame: not shown")
  frames=$(grep -o 'frames: .*' "$err" || echo "frames: none")
  cpu=$(awk -v t=$((after - before)) -v hz="$ticks_per_s" 'BEGIN {printf "%.2f", 100 * t / hz / 10}')
  echo "run $run: idle CPU ${cpu}% of one core over 10 s; VmRSS $rss; $threads threads; $first; $frames"
  rm -f "$err"
done
