#!/usr/bin/env bash
# The committed icons in packaging/icons, the window's own icon and the web
# page's are what tools/generate/make_icons draws from the game's pictures
# now: after a change to the pegs, run
#   make_icons packaging/icons/hicolor platform/backends/sdl/window_icon.h
#   cp packaging/icons/hicolor/32x32/apps/codeferret.png web/favicon.png
# from a build folder's tool and commit the result.
set -u
tool="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tool" "$work/hicolor" "$work/window_icon.h" || { echo "FAIL: make_icons exited $?" >&2; exit 1; }
if ! diff -r "$work/hicolor" "$root/packaging/icons/hicolor"; then
  echo "FAIL: packaging/icons/hicolor differs from the icons drawn from the game's pictures" >&2
  exit 1
fi
cmp -s "$work/window_icon.h" "$root/platform/backends/sdl/window_icon.h" ||
  { echo "FAIL: platform/backends/sdl/window_icon.h differs from the icon make_icons draws" >&2; exit 1; }
cmp -s "$work/hicolor/32x32/apps/codeferret.png" "$root/web/favicon.png" ||
  { echo "FAIL: web/favicon.png is not the 32 x 32 icon" >&2; exit 1; }
# Each PNG is as large as its folder says, in RGBA (colour type 6).
for png in "$root"/packaging/icons/hicolor/*x*/apps/codeferret.png; do
  size="${png%/apps/*}"
  size="${size##*/}"
  got="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(26); print("%dx%d/%d" % (*struct.unpack(">II", d[16:24]), d[25]))' "$png")"
  [ "$got" = "$size/6" ] || { echo "FAIL: $png is $got, not $size in RGBA" >&2; exit 1; }
  # Deflated: an RGBA picture stored raw takes 4 bytes a pixel; these few colours far less.
  bytes=$(stat -c %s "$png")
  side=${size%x*}
  [ "$bytes" -lt $((side * side / 2 + 600)) ] || { echo "FAIL: $png takes $bytes bytes: not compressed" >&2; exit 1; }
done
echo "icons: all passed"
