#!/usr/bin/env bash
# The committed icons in packaging/icons are what tools/generate/make_icons draws from
# the game's peg picture now: after a change to the peg, run
#   make_icons packaging/icons/hicolor
# from a build folder's tool and commit the result.
set -u
tool="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tool" "$work" || { echo "FAIL: make_icons exited $?" >&2; exit 1; }
if ! diff -r "$work" "$root/packaging/icons/hicolor"; then
  echo "FAIL: packaging/icons/hicolor differs from the icons drawn from the game's peg picture" >&2
  exit 1
fi
# Each PNG is as large as its folder says, in RGBA (colour type 6).
for png in "$root"/packaging/icons/hicolor/*x*/apps/codeferret.png; do
  size="${png%/apps/*}"
  size="${size##*/}"
  got="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(26); print("%dx%d/%d" % (*struct.unpack(">II", d[16:24]), d[25]))' "$png")"
  [ "$got" = "$size/6" ] || { echo "FAIL: $png is $got, not $size in RGBA" >&2; exit 1; }
done
echo "icons: all passed"
