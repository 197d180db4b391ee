#!/usr/bin/env bash
# The Debian package as a player gets it: built with tools/build/make_deb.sh, its
# control fields and files, lintian (errors fail, warnings are listed), then
# unpacked into a throw-away root where the desktop entry and the AppStream
# file are validated and the installed game is played in a virtual X server
# from /: it opens its help there and ends with exit code 0.
# Usage: package_test.sh BUILD_DIR CODEFERRET-HEADLESS
set -u
build="$1"
headless="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/window_checks.sh"
need_tools dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli xvfb-run xdotool python3

if ! JOBS="${JOBS:-2}" bash "$root/tools/build/make_deb.sh" "$build" >"$work/build.log" 2>&1; then
  tail -30 "$work/build.log" >&2
  echo "FAIL: the package does not build" >&2
  exit 1
fi
deb="$(tail -1 "$work/build.log")"
echo "package: $deb"

# Control fields: section games, and the libraries the game links as
# dependencies found by dpkg-shlibdeps.
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is '$(dpkg-deb -f "$deb" Section)', not games"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "depends: $depends"
for lib in libc6 libsdl2-2.0-0 libstdc++6; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends lacks $lib: '$depends'"
done

# The files a desktop expects.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for path in /usr/games/codeferret /usr/share/codeferret/CODEFERR.HLP /usr/share/applications/codeferret.desktop \
  /usr/share/metainfo/org.example.codeferret.metainfo.xml /usr/share/man/man6/codeferret.6.gz \
  /usr/share/doc/codeferret/copyright /usr/share/doc/codeferret/LICENSE /usr/share/doc/codeferret/changelog.gz \
  /usr/share/icons/hicolor/scalable/apps/codeferret.svg; do
  grep -qx "$path" "$work/files" || fail "the package lacks $path"
done
for size in 16 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/codeferret.png" "$work/files" ||
    fail "the package lacks the ${size} px icon"
done

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
  if grep -q '^E:' "$work/lintian"; then
    fail "lintian found errors:"
    grep '^E:' "$work/lintian" >&2
  fi
  echo "lintian warnings:"
  grep '^W:' "$work/lintian" || echo "  none"
else
  echo "lintian is not installed: not run"
fi

dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/codeferret.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.example.codeferret.metainfo.xml" ||
  fail "appstreamcli validate"
# The menu entry and each of its actions (the day's code, a Duel against the
# expert) start the installed game.
desktop="$work/root/usr/share/applications/codeferret.desktop"
[ "$(grep -c '^Exec=' "$desktop")" -eq 3 ] || fail "the desktop entry has not its three Exec lines"
grep -qx "Exec=/usr/games/codeferret --daily" "$desktop" || fail "no action plays the day's code"
grep -qx "Exec=env CODEFERRET_OPPONENT=expert /usr/games/codeferret" "$desktop" || fail "no action plays the expert"
while read -r program; do
  [ -x "$work/root$program" ] || fail "the desktop entry starts '$program', which the package does not hold"
done < <(sed -n 's/^Exec=\(env [A-Z_]*=[a-z]* \)\{0,1\}\([^ ]*\).*/\2/p' "$desktop")
# The installed game answers --help without a display.
env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/games/codeferret" --help >"$work/usage" 2>&1 ||
  fail "the installed codeferret --help: exit $?, $(head -c 300 "$work/usage")"
grep -q "^usage: codeferret" "$work/usage" || fail "the installed codeferret --help printed $(head -c 300 "$work/usage")"
if command -v man >/dev/null; then
  man --warnings -l "$work/root/usr/share/man/man6/codeferret.6.gz" >/dev/null 2>"$work/man.err"
  [ -s "$work/man.err" ] && fail "the manual page: $(cat "$work/man.err")"
fi

# The installed game from /, against the headless runner installed beside it
# (so that it, too, finds the help file only in the data folder): the
# pictures at each input and the exit code; the sounds are the e2e checks'.
cp "$headless" "$work/root/usr/games/codeferret-headless"
in_x_server python3 "$root/tools/e2e/window_check.py" --game "$work/root/usr/games/codeferret" \
  --headless "$work/root/usr/games/codeferret-headless" --inputs "$root/tests/package/installed.inputs" --data / --pictures-only
code=$?
[ "$code" -eq 0 ] || fail "the installed game, started from /, did not play its help through (exit $code)"

finish "package: all passed"
