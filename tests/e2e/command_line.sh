#!/usr/bin/env bash
# The desktop game's command line: --help and --version, as the first
# argument, print on standard output and end with 0 without opening a window
# (there is no display to open one here, and SDL is asked for a driver that
# does not exist); the usage agrees with the manual page's synopsis; every
# other argument still starts the game in keyboard mode.
# Usage: command_line.sh CODEFERRET
set -u
game=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/support/checks.sh"

# no_display ARGS...: the game with no display at all; its output in $work/out, $work/err.
no_display() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=bogus SDL_AUDIODRIVER=dummy \
    timeout 30 "$game" "$@" >"$work/out" 2>"$work/err")
}

no_display --help
code=$?
[ "$code" -eq 0 ] || fail "--help: exit $code, not 0: $(head -c 300 "$work/err")"
[ -s "$work/err" ] && fail "--help wrote to standard error: $(head -c 300 "$work/err")"
for part in "usage: codeferret [ANYTHING]" "keyboard mode" CODEFERRET_SCALE CODEFERRET_SEED CODEFERRET_NO_MOUSE \
  CODEFERRET_RECORD CODEFERRET_REPLAY CODEFERR.HLP share/codeferret; do
  grep -qF -- "$part" "$work/out" || fail "--help does not say '$part'"
done
cp "$work/out" "$work/usage"
# Every setting the README's table names, as the help page 8 promises.
for setting in $(grep -o '^| `CODEFERRET_[A-Z_]*' "$root/README.md" | sed 's/^| `//' | sort -u); do
  grep -qF -- "$setting" "$work/usage" || fail "--help does not list $setting, which the README does"
done

# The synopsis as the manual page shows it, against the usage's first lines.
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$root/packaging/codeferret.6" 2>/dev/null |
    awk '/^SYNOPSIS/ { on = 1; next } on && /^[A-Z]/ { exit } on && NF { $1 = $1; print }' >"$work/synopsis"
  awk 'NR == 1 { sub(/^usage: /, "") } /^$/ { exit } { $1 = $1; print }' "$work/usage" >"$work/usage-lines"
  diff "$work/synopsis" "$work/usage-lines" >"$work/diff" ||
    fail "the manual page's synopsis and --help differ: $(cat "$work/diff")"
fi

no_display --version
code=$?
want=$(sed -n 's/^\.TH CODEFERRET 6 "[^"]*" "\(codeferret [0-9.A-Z]*\)".*/\1/p' "$root/packaging/codeferret.6")
# ... and the version every screen shows (the main screen's "Version 2.1A").
screen=$(sed -n 's/.*"Version \([0-9.A-Z]*\)".*/\1/p' "$root/screens/main_screen.cpp")
[ "$want" = "codeferret $screen" ] || fail "the manual page says '$want', the screens 'Version $screen'"
[ "$code" -eq 0 ] || fail "--version: exit $code, not 0"
[ "$(cat "$work/out")" = "$want" ] || fail "--version says '$(cat "$work/out")', the manual page '$want'"
[ -s "$work/err" ] && fail "--version wrote to standard error: $(head -c 300 "$work/err")"

# Anything else is the game's argument: it starts, in keyboard mode, as its
# recording's options line says. SDL's dummy driver, asked for by name, opens
# an invisible window; once the game says its first frame is shown it is
# ended with SIGTERM, which closes the recording.
# started ARGS...: prints the options line of the run.
started() {
  rm -f "$work/run.replay" "$work/run.err"
  (cd "$root/data" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CODEFERRET_SEED=1 \
    CODEFERRET_TRACE_FIRST_FRAME=1 CODEFERRET_RECORD="$work/run.replay" "$game" "$@" >/dev/null 2>"$work/run.err") &
  local pid=$! i
  for i in $(seq 600); do
    grep -q '^first frame' "$work/run.err" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  grep '^options' "$work/run.replay" 2>/dev/null || echo "none: $(head -c 300 "$work/run.err")"
}
[ "$(started)" = "options --seed 1" ] || fail "no argument: $(started)"
for args in "k" "-h" "--Help" "--help=1" "--versions" "x --help" "-- --help" "--json" "--chart x.png"; do
  # shellcheck disable=SC2086
  got=$(started $args)
  [ "$got" = "options --seed 1 --keyboard" ] || fail "'codeferret $args' did not start in keyboard mode: $got"
done

# --challenge TOKEN is taken out of the arguments: the run records it for the
# coach and the runner, which hide the same code; a token that does not check
# out is refused on standard error and the usual game starts, with the mouse.
token=065M3F4GG13ZHXYDJ8 # 4 holes, 7 colours: light red, yellow, black, green
got=$(started --challenge "$token")
[ "$got" = "options --seed 1 --challenge $token" ] || fail "--challenge $token: $got"
got=$(started --challenge "${token%?}")
[ "$got" = "options --seed 1" ] || fail "a cut --challenge: $got"
grep -q "does not check out\|not 18 letters" "$work/run.err" || fail "a cut --challenge says: $(head -c 300 "$work/run.err")"

# Only --daily and --challenge TOKEN leave the mouse, as help page 7 says: a
# further argument, or --challenge with no token after it, asks for the keys.
day='[0-9]{4}-[0-9]{2}-[0-9]{2}'
while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  got=$(started $args)
  [[ "$got" =~ ^$want$ ]] || fail "'codeferret $args' starts with '$got', not /$want/"
done <<CASES
--daily|options --daily $day
--daily k|options --daily $day --keyboard
--challenge $token k|options --seed 1 --keyboard --challenge $token
--challenge|options --seed 1 --keyboard
CASES

# The expert as a remembered choice: the settings file's opponent = expert,
# off unless set there, and CODEFERRET_OPPONENT still wins over it.
mkdir -p "$work/config/codeferret"
export XDG_CONFIG_HOME="$work/config"
[ "$(started)" = "options --seed 1" ] || fail "no settings file: not the standard opponent: $(started)"
printf 'opponent = expert\n' >"$work/config/codeferret/window"
[ "$(started)" = "options --seed 1 --opponent expert" ] || fail "opponent = expert: $(started)"
[ "$(CODEFERRET_OPPONENT=standard started)" = "options --seed 1" ] ||
  fail "CODEFERRET_OPPONENT=standard does not win over the file: $(CODEFERRET_OPPONENT=standard started)"
printf 'opponent = standard\n' >"$work/config/codeferret/window"
[ "$(CODEFERRET_OPPONENT=expert started)" = "options --seed 1 --opponent expert" ] ||
  fail "CODEFERRET_OPPONENT=expert does not win over the file: $(CODEFERRET_OPPONENT=expert started)"

finish "command line: all checks passed"
