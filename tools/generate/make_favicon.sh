#!/usr/bin/env bash
# Makes web/favicon.png: the desktop icon at 32 x 32, as tools/make_icons
# draws it from the game's own pictures.
#   tools/generate/make_favicon.sh build/test/make_icons
set -euo pipefail
tool=${1:?usage: tools/generate/make_favicon.sh PATH/TO/make_icons}
here=$(cd "$(dirname "$0")/../../web" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$work"
cp "$work/32x32/apps/codeferret.png" "$here/favicon.png"
echo "wrote $here/favicon.png"
