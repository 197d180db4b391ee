#!/usr/bin/env python3
"""Writes places.js, the screen's places for the page's touch code, from the
game's own table (input/screen_places.h), so a tap is helped to the same
places the game takes clicks at:  make_places.py SCREEN_PLACES_H OUT_JS
The table's lines have the form its comment gives."""
import json
import os
import re
import sys
import tempfile

PLACE = re.compile(r"^constexpr\s+(ScreenRect|ScreenPoint)\s+(k\w+)\s*\{([-\d,\s]+)\}\s*;"
                   r"|^constexpr\s+int16_t\s+(k\w+)\s*=\s*(-?\d+)\s*;", re.M)


def main(header, out):
    places = {}
    with open(header, encoding="ascii") as f:
        for m in PLACE.finditer(f.read()):
            if m.group(4):
                places[m.group(4)] = int(m.group(5))
            else:
                places[m.group(2)] = [int(n) for n in m.group(3).split(",")]
    text = ("// Made by web/make_places.py from input/screen_places.h: do not edit.\n"
            "window.codeferretPlaces = " + json.dumps(places, sort_keys=True) + ";\n")
    # A new file of our own, renamed into place.
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(out)), prefix=".places-")
    with os.fdopen(fd, "w", encoding="ascii") as f:
        f.write(text)
    os.chmod(tmp, 0o644)  # served as it is
    os.replace(tmp, out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
