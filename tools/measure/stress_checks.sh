#!/usr/bin/env bash
# Runs CTest's window, browser and window-replay checks (or other tests)
# several times with every core busy (stress-ng, one CPU hog a core) or
# pinned to a few cores, and prints each run's result and wall time with the
# machine's load. The test build must be there (make test, or
# cmake --build --preset test).
# Usage: stress_checks.sh [--cores LIST] [--no-stress] [--runs N] [--regex R] [--make]
#   --cores 0,1   run the tests under taskset on those cores
#   --no-stress   no busy loops (with --cores: a two-core machine at rest)
#   --make        one whole `make test` a run instead of the ctest regex
set -u
cores="" stress=1 runs=3 regex='e2e|web|replay.window' make_test=0
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --no-stress) stress=0; shift ;;
    --runs) runs=$2; shift 2 ;;
    --regex) regex=$2; shift 2 ;;
    --make) make_test=1; shift ;;
    *) echo "usage: $0 [--cores LIST] [--no-stress] [--runs N] [--regex R] [--make]" >&2; exit 2 ;;
  esac
done
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 2
if [ "$stress" -eq 1 ] && ! command -v stress-ng >/dev/null; then
  tools/build/install-deps.sh stress-ng || exit 2
fi
hog=""
if [ "$stress" -eq 1 ]; then
  stress-ng --cpu "$(nproc)" --timeout 4h --quiet &
  hog=$!
  trap '[ -n "$hog" ] && kill "$hog" 2>/dev/null; wait 2>/dev/null' EXIT
  sleep 5
fi
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
what="no busy loops"
[ "$stress" -eq 1 ] && what="stress-ng --cpu $(nproc)"
echo "load: $what${cores:+, the tests pinned to cores $cores}; $(uptime)"
passed=0
for run in $(seq 1 "$runs"); do
  start=$(date +%s)
  if [ "$make_test" -eq 1 ]; then
    "${pin[@]}" make test >"/tmp/measure_stress.$$.$run.log" 2>&1
  else
    "${pin[@]}" ctest --preset test -R "$regex" --output-on-failure >"/tmp/measure_stress.$$.$run.log" 2>&1
  fi
  code=$?
  secs=$(( $(date +%s) - start ))
  summary=$(grep -E "tests passed|tests failed" "/tmp/measure_stress.$$.$run.log" | tail -1)
  failed=$(grep -E "^\s+[0-9]+ - " "/tmp/measure_stress.$$.$run.log" | sed 's/^ *//' | tr '\n' ';')
  echo "run $run: exit $code in ${secs} s: ${summary:-no ctest summary} ${failed:+failed: $failed} (log /tmp/measure_stress.$$.$run.log); $(uptime | sed 's/.*load/load/')"
  [ "$code" -eq 0 ] && passed=$((passed + 1))
done
echo "$passed of $runs runs passed"
[ "$passed" -eq "$runs" ]
