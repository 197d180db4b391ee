# What the check scripts share (sourced): a throw-away folder $work, removed
# when the script ends; fail MESSAGE, which reports and counts; and
# finish MESSAGE, which ends the script with exit 1 after any failure, or
# says MESSAGE.
work="$(mktemp -d)"
trap 'cd /; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failed" >&2
    exit 1
  fi
  echo "$1"
}
