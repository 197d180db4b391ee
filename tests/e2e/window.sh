#!/usr/bin/env bash
# The desktop window against the headless runner, in a virtual X server.
# Usage: window.sh CODEFERRET CODEFERRET-HEADLESS INPUTS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/tests/support/checks.sh"
source "$root/tests/support/window_checks.sh"
need_tools xvfb-run xauth xdotool xwd convert python3
in_x_server python3 "$root/tools/e2e/window_check.py" --game "$1" --headless "$2" \
  --inputs "$3" --data "$root/data" ${CODEFERRET_E2E_KEEP:+--keep "$CODEFERRET_E2E_KEEP"}
