#!/usr/bin/env bash
# Builds the Debian package: a Release build of the game with Debian's own
# hardening flags (dpkg-buildflags), the game in /usr/games as Debian keeps
# games, then CPack (cmake/Packaging.cmake).
# Usage: tools/build/make_deb.sh [BUILD_DIR]   (default build/deb; JOBS=N builds
# with N jobs). The last line printed is the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/deb}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCODEFERRET_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCODEFERRET_DESKTOP_EXEC=/usr/games/codeferret \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "${JOBS:-2}"
rm -f "$build"/codeferret_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/codeferret_*.deb
