#!/usr/bin/env bash
# The desktop window closed, signalled, resized, unfocused and full screen,
# and started without a display or sound device or with bad settings, in a
# virtual X server.  Usage: endings.sh CODEFERRET CODEFERRET-HEADLESS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/tests/support/checks.sh"
source "$root/tests/support/window_checks.sh"
need_tools xvfb-run xauth xdotool xwd xwininfo convert python3
in_x_server python3 "$root/tools/e2e/endings_check.py" --game "$1" --headless "$2" \
  --data "$root/data" ${CODEFERRET_E2E_KEEP:+--keep "$CODEFERRET_E2E_KEEP"}
