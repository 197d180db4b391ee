# What the checks that run the desktop window share (sourced after
# checks.sh): the window's settings and last run kept under $work, so that
# each check starts from none and leaves the player's own alone; the Python
# tools (tools/pylib) on PYTHONPATH; need_tools TOOL..., which ends the check
# when one is missing; and in_x_server COMMAND..., which runs it in a virtual
# X server with a 1024 x 768 screen.
mkdir -p "$work/config" "$work/state"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/pylib${PYTHONPATH:+:$PYTHONPATH}"

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (make test installs it)" >&2; exit 1; }
  done
}

# A display from a number of its own: two checks started at once on a shared
# machine would both look for a free one from :99.
in_x_server() {
  xvfb-run -a -n "$((100 + RANDOM % 900))" -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
}
