#!/usr/bin/env bash
# The desktop window against the headless runner, in a virtual X server.
# Usage: window.sh CODEFERRET CODEFERRET-HEADLESS INPUTS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for tool in xvfb-run xauth xdotool xwd convert python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (make test installs it)" >&2; exit 1; }
done
# The window remembers its settings and keeps its last run; each check
# starts from none and leaves the player's own alone.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir "$home/config" "$home/state"
export XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
export PYTHONPATH="$root/tools/pylib${PYTHONPATH:+:$PYTHONPATH}"
# A display from a number of its own: two checks started at once on a shared
# machine would both look for a free one from :99.
xvfb-run -a -n "$((100 + RANDOM % 900))" -s "-screen 0 1024x768x24 -nolisten tcp" \
  python3 "$root/tools/e2e/window_check.py" --game "$1" --headless "$2" \
  --inputs "$3" --data "$root/data" ${CODEFERRET_E2E_KEEP:+--keep "$CODEFERRET_E2E_KEEP"}
