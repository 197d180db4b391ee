#!/usr/bin/env bash
# Plays GAMES monkey games in JOBS processes with disjoint seed ranges (job j
# starts at seed 1 + j * 10,000,000), then prints every finding, the games
# per second over all jobs and the total.
#   tools/soak/run_soak.sh SOAK_BINARY [GAMES] [JOBS]
set -u
soak=${1:?usage: run_soak.sh SOAK_BINARY [GAMES] [JOBS]}
games=${2:-100000}
jobs=${3:-2}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
start=$(date +%s.%N)
for ((j = 0; j < jobs; ++j)); do
  share=$(( games / jobs + (j < games % jobs ? 1 : 0) ))
  "$soak" --games "$share" --first-seed $(( 1 + j * 10000000 )) > "$logs/$j.log" 2>&1 &
done
failed=0
for ((j = 0; j < jobs; ++j)); do wait -n || failed=1; done
end=$(date +%s.%N)
for ((j = 0; j < jobs; ++j)); do
  echo "== job $j"
  cat "$logs/$j.log"
done
total=$(cat "$logs"/*.log | awk '/^soak: /{g += $2} END {print g + 0}')
findings=$(cat "$logs"/*.log | awk '/^soak: /{f += $(NF-1)} END {print f + 0}')
awk -v g="$total" -v f="$findings" -v s="$start" -v e="$end" -v j="$jobs" \
  'BEGIN {t = e - s; printf "soak total: %d games in %.0f s over %d jobs, %.1f games/s, %d findings\n", g, t, j, g / t, f}'
[ "$failed" = 0 ] && [ "$findings" = 0 ]
