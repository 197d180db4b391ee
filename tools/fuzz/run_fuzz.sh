#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, with JOBS worker
# processes, starting from the repository's seed corpus and growing a working
# corpus beside the build. Prints each target's executions, run time and rate;
# a crash is kept in BUILD/crashes/ and named, to be copied into
# tests/fuzz/crashes/TARGET/ as a regression file once fixed.
#   tools/fuzz/run_fuzz.sh BUILD_DIR [SECONDS] [JOBS] [TARGET...]
set -u
build=$(cd "${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS] [JOBS]}" && pwd)
seconds=${2:-60}
jobs=${3:-2}
shift $(( $# < 3 ? $# : 3 ))
only=" $* "
src=$(cd "$(dirname "$0")/../.." && pwd)
status=0
summary=()
for fuzzer in "$build"/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" _fuzz)
  [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || continue
  corpus="$build/corpus/$name"
  crashes="$build/crashes"
  mkdir -p "$corpus" "$crashes"
  log="$build/$name.fuzz.log"
  # The help pager draws a page per key: inputs of a few pages keep it fast.
  max_len=4096
  [ "$name" = help_pager ] && max_len=2048
  echo "== $name: $seconds s, $jobs jobs"
  # Absolute paths throughout: the help pager target works in a folder of its own.
  fork=()
  [ "$jobs" -gt 1 ] && fork=(-fork="$jobs")
  start=$(date +%s.%N)
  "$fuzzer" "${fork[@]}" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$crashes/$name-" "$corpus" "$src/tests/fuzz/corpus/$name" > "$log" 2>&1
  rc=$?
  end=$(date +%s.%N)
  # In fork mode the last status line counts every worker's executions.
  execs=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  [ -z "$execs" ] && execs=$(grep -a 'number_of_executed_units' "$log" | awk '{s += $2} END {print s + 0}')
  line=$(awk -v n="$name" -v x="${execs:-0}" -v s="$start" -v e="$end" \
    'BEGIN {t = e - s; printf "fuzz %s: %d executions in %.0f s, %.0f/s", n, x, t, x / t}')
  found=$(ls "$crashes" 2>/dev/null | grep -c "^$name-" || true)
  if [ "$rc" != 0 ] || [ "$found" != 0 ]; then
    status=1
    line="$line, FINDINGS: $(ls "$crashes" | grep "^$name-" | tr '\n' ' ')(see $log)"
  else
    line="$line, clean"
  fi
  echo "$line"
  summary+=("$line")
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
