"""The screen's places, read from the game's own table (input/screen_places.h),
so the Python checks click where the game takes clicks.

    from cftools import screen_places
    places = screen_places.load()          # or load(path_of_the_header)
    places["kOkButton"]                    # (8, 141, 110, 209): x1, y1, x2, y2
    screen_places.centre(places["kOkButton"])   # (59, 175)
    screen_places.hole_centre(places, places["kComputerBoardOrigin"], 11, 1, 4, 33)  # (350, 300)

A rectangle is (x1, y1, x2, y2), both corners inside; a point (x, y); a
number an int. A few clicks the tools make that the table does not name
stand below (ANYWHERE, the Setup bar's). `python3 screen_places.py` checks
the reader.
"""
import os
import re
import sys

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "input", "screen_places.h")

_PLACE = re.compile(
    r"^constexpr\s+(ScreenRect|ScreenPoint)\s+(k\w+)\s*\{([-\d,\s]+)\}\s*;"
    r"|^constexpr\s+int16_t\s+(k\w+)\s*=\s*(-?\d+)\s*;",
    re.M,
)


def parse(text):
    """Every place the header text declares, by name."""
    places = {}
    for m in _PLACE.finditer(text):
        if m.group(4):
            places[m.group(4)] = int(m.group(5))
            continue
        kind, name, numbers = m.group(1), m.group(2), [int(n) for n in m.group(3).split(",")]
        if len(numbers) != (4 if kind == "ScreenRect" else 2):
            raise ValueError(f"{name}: a {kind} takes {4 if kind == 'ScreenRect' else 2} numbers, not {numbers}")
        places[name] = tuple(numbers)
    return places


def load(path=HEADER):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    places = parse(text)
    # A place written any other way would be missed without a word.
    declared = len(re.findall(r"^constexpr\s+(?:ScreenRect|ScreenPoint|int16_t)\s+k", text, re.M))
    if declared != len(places):
        raise ValueError(f"{path}: {declared} places declared, {len(places)} read")
    return places


# Where the tools click that the game's table does not name.
# Any click leaves the title and the welcome text and dismisses a message
# box; this one, on the boards, is on no button.
ANYWHERE = (300, 200)
# The Setup dialog's bar (draw/setup_bar.cpp draws its buttons,
# dialogs/setup_dialog.cpp tells them apart by the x of a click): the row of
# its labels, and inside the buttons 5 (holes) and 8 (colours).
SETUP_BAR_Y = 339
SETUP_FIVE_HOLES_X = 110
SETUP_EIGHT_COLOURS_X = 345


def centre(rect):
    """The middle of a rectangle, as the game's CentreOf rounds it."""
    x1, y1, x2, y2 = rect
    return ((x1 + x2) // 2, (y1 + y2) // 2)


def hole_centre(places, origin, row, hole, holes, spacing):
    """The centre of a hole of a board at origin, as the game's HoleCentre places it."""
    shift = places["kFourHolesShiftX"] if holes == 4 else 0
    return (origin[0] + hole * spacing - places["kHoleOffset"] + shift,
            origin[1] + places["kRowPitch"] * row - places["kHoleOffset"])


def inside(rect, x, y):
    x1, y1, x2, y2 = rect
    return x1 <= x <= x2 and y1 <= y <= y2


def _self_test():
    sample = (
        "constexpr ScreenRect kA{8, 141, 110, 209};\n"
        "// constexpr ScreenRect kCommented{1, 2, 3, 4};\n"
        "constexpr ScreenPoint kB{59, 195};\n"
        "constexpr int16_t kC = 580;\n"
        "constexpr ScreenPoint CentreOf(const ScreenRect& r) {\n"
    )
    assert parse(sample) == {"kA": (8, 141, 110, 209), "kB": (59, 195), "kC": 580}, parse(sample)
    try:
        parse("constexpr ScreenRect kBad{1, 2, 3};")
        raise AssertionError("a rectangle of three numbers was read")
    except ValueError:
        pass
    places = load()
    # The game's stated places: the O K button's click area and the pointer's rest on it.
    assert places["kOkButton"] == (8, 141, 110, 209) and places["kOnOk"] == (59, 195), places
    assert centre(places["kStartButton"]) == (580, 107)
    # Where the game's own clicks go: hole 1 of the hidden-code row, four holes
    # (the code entry's 350, 300), and hole 5 of row 1 of the Solo board, five holes.
    assert hole_centre(places, places["kComputerBoardOrigin"], 11, 1, 4, 33) == (350, 300)
    assert hole_centre(places, places["kPlayerBoardOriginSolo"], 1, 5, 5, 29) == (357, 50)
    assert all(isinstance(v, int) or len(v) in (2, 4) for v in places.values())
    print(f"screen_places: {len(places)} places read from {os.path.normpath(HEADER)}")


if __name__ == "__main__":
    _self_test()
    sys.exit(0)
