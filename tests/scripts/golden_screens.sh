#!/usr/bin/env bash
# The screens a player sees, pixel for pixel against the committed pictures in
# tests/golden/. A change that moves a pixel on purpose renews the picture:
#   CODEFERRET_RENEW_GOLDEN=1 ctest -R golden
set -u
runner="$1"
golden="$(pwd)/tests/golden"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME SCRIPT [RUNNER OPTIONS...]: the script ends with "shot NAME.png".
check() {
  local name="$1" script="$2"
  shift 2
  printf '%s\nshot %s.png\n' "$script" "$name" >"$work/$name.txt"
  (cd "$work" && "$runner" "$@" "$name.txt" >/dev/null 2>&1)
  if [ ! -f "$work/$name.png" ]; then
    echo "FAIL: $name: no shot taken" >&2
    failures=$((failures + 1))
    return
  fi
  if [ "${CODEFERRET_RENEW_GOLDEN:-}" = 1 ]; then
    convert "$work/$name.png" -define png:compression-level=9 "PNG24:$golden/$name.png"
    return
  fi
  local differ
  differ=$(compare -metric AE "$golden/$name.png" "$work/$name.png" null: 2>&1)
  if [ "$differ" != "0" ]; then
    echo "FAIL: $name: $differ pixels differ from tests/golden/$name.png" >&2
    compare "$golden/$name.png" "$work/$name.png" "$work/$name-diff.png" 2>/dev/null
    failures=$((failures + 1))
  fi
}

check main-screen "# the main screen once the title and the welcome text are gone
wait 1
key Enter
key Enter
click 300 200"

[ "$failures" -eq 0 ] && echo "golden screens: all match"
exit "$failures"
