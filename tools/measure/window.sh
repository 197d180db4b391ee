#!/usr/bin/env bash
# Measures the desktop game while it sits waiting for a click: CPU over 10 s,
# resident memory, the time from start to the first frame shown, the CPU one
# pointer move costs (200 moves over the window), and what a frame costs.
# Usage: tools/measure/window.sh [GAME[,GAME...]] [RUNS]
#   (default build/release/codeferret, 3 runs; several games, comma-separated,
#   are measured turn about in the same runs, to compare two builds)
# Needs xdotool and an X server in DISPLAY; without one it starts its own Xvfb.
# The environment passes through, so SDL_AUDIODRIVER, SDL_RENDER_DRIVER and
# CODEFERRET_SCALE can be set to measure other set-ups.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
games_arg=${1:-$root/build/release/codeferret}
runs=${2:-3}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$games_arg" "$runs"
fi

IFS=, read -r -a games <<<"$games_arg"
for i in "${!games[@]}"; do games[i]=$(realpath "${games[i]}"); done

ticks_per_s=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU time of every thread of the process in ns, finer than the clock ticks
# ("%.0f": mawk's "%d" stops at 2^31 - 1, 2.1 s of CPU).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }

cd "$root/data"
for ((run = 1; run <= runs; run++)); do
  for game in "${games[@]}"; do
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
    before_ns=$(cpu_ns "$pid")
    sleep 10
    after=$(cpu_ticks "$pid")
    after_ns=$(cpu_ns "$pid")
    rss=$(awk '/^VmRSS/ {print $2, $3}' "/proc/$pid/status")
    threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
    idle_ns=$((after_ns - before_ns))
    # The moves: each is one motion event; what the game spends on them is
    # its CPU over the moves less what it spends idle in the same time.
    move_start=$(date +%s%N)
    move_before=$(cpu_ns "$pid")
    for ((i = 0; i < 200; i++)); do xdotool mousemove --window "$window" $((20 + i * 3)) $((40 + i * 2)); done
    sleep 0.5
    move_after=$(cpu_ns "$pid")
    move_wall=$(($(date +%s%N) - move_start))
    per_move=$(awk -v c=$((move_after - move_before)) -v w="$move_wall" -v idle="$idle_ns" \
      'BEGIN {v = (c - idle * w / 1e10) / 200 / 1e6; printf "%.3f", v < 0 ? 0 : v}')
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    first=$(grep -o 'first frame: .*' "$err" || echo "first frame: not shown")
    frames=$(grep -o 'frames: .*' "$err" || echo "frames: none")
    cpu=$(awk -v t=$((after - before)) -v hz="$ticks_per_s" -v ns="$idle_ns" \
      'BEGIN {printf "%.2f%% (%.3f%% by schedstat)", 100 * t / hz / 10, ns / 1e8}')
    echo "run $run, $game: idle CPU $cpu of one core over 10 s; VmRSS $rss; $threads threads;" \
      "pointer move ${per_move} ms CPU each; $first; $frames"
    rm -f "$err"
  done
done
