#!/usr/bin/env bash
# How long the title screen's 199 ticks (660 Hz, 5 ms each) last in the
# window's sound: runs the mouse visit's window check RUNS times (the first
# step is the title left to run), keeps its sound file and trace, and counts
# the ticks that came out longer than 5 ms and the slips of the clock the
# window reported. Run it beside a load (stress-ng --cpu $(nproc)) to see a
# busy machine. Usage: tools/measure/title_ticks.sh [RUNS] [BUILD_DIR]
set -u
runs=${1:-3}
build=${2:-build/test}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 2
export PYTHONPATH="$root/tools/pylib"
for run in $(seq 1 "$runs"); do
  keep=$(mktemp -d)
  CODEFERRET_E2E_KEEP=$keep bash tests/e2e/window.sh "$build/codeferret" "$build/codeferret-headless" \
    tests/e2e/mouse_visit.inputs >"$keep/check.log" 2>&1
  code=$?
  # The title's step: every stretch of sound before the first wait for input.
  python3 - "$keep" "$code" "$run" <<'PY'
import sys
from cftools import sound
keep, code, run = sys.argv[1], sys.argv[2], sys.argv[3]
trace = [line.split() for line in open(f"{keep}/waits.trace")]
first_wait = next(w for w in trace if w[0] == "wait")
end = int(first_wait[3])
ticks = [t for start, samples in sound.stretches(f"{keep}/sound.raw") if start < end for t in sound.tones_of(samples)]
longer = sorted(t.length / sound.SAMPLES_PER_MS for t in ticks if t.length != 5 * sound.SAMPLES_PER_MS)
slips = [int(w[2]) for w in trace if w[0] == "slip" and int(w[1]) <= int(first_wait[1])]
print(f"run {run}: check exit {code}; {len(ticks)} ticks, {len(longer)} longer than 5 ms {longer}; "
      f"{len(slips)} slips before the first wait {slips}")
PY
  rm -rf "$keep"
done
