#!/usr/bin/env bash
# The window's last run, its settings file and CODEFERRET_RECORD against
# links, kills, a failed start and a second game, in a virtual X server.
# Usage: files.sh CODEFERRET CODEFERRET-HEADLESS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/tests/support/checks.sh"
source "$root/tests/support/window_checks.sh"
need_tools xvfb-run xauth xdotool python3
in_x_server python3 "$root/tools/e2e/files_check.py" --game "$1" --headless "$2" --data "$root/data"
