"""The game's window in an X server, through xdotool and xwd: finding it,
reading its picture back, and giving it keys and clicks."""

import os
import subprocess
import time

from cftools.screen import (SCREEN_H, SCREEN_W, WINDOW_H, WINDOW_W, describe_difference, fail, picture_rect,
                            png_to_rgb, ppm_pixels, rgb_to_png, run, screen_to_window, window_row_of)

# Key names of the input list (the headless runner's) to X key names.
X_KEYS = {
    "enter": "Return", "esc": "Escape", "escape": "Escape", "up": "Up", "down": "Down",
    "left": "Left", "right": "Right", "home": "Home", "end": "End", "pgup": "Prior",
    "pageup": "Prior", "pgdn": "Next", "pagedown": "Next", "ins": "Insert", "insert": "Insert",
    "del": "Delete", "delete": "Delete", "backspace": "BackSpace", "tab": "Tab", "space": "space",
    "keypadenter": "KP_Enter",
    **{f"f{i}": f"F{i}" for i in range(1, 11)},
    # With Num Lock off the keypad's keys are its arrows and paging keys.
    **{f"keypad{d}": f"KP_{name}" for d, name in enumerate(
        ["Insert", "End", "Down", "Next", "Left", "Begin", "Right", "Home", "Up", "Prior"])},
}



def x_key(name):
    """The xdotool key for a key name of the input list, or None."""
    lower = name.lower()
    if lower.startswith("shift+"):
        rest = x_key(name[6:])
        return rest and f"shift+{rest}"
    if lower.startswith("numlock+keypad") and lower[-1].isdigit():
        # Num Lock on for this one key, which is named by what it does with Num
        # Lock off: xdotool would toggle the lock itself to reach the digit.
        return f"Num_Lock {X_KEYS['keypad' + lower[-1]]} Num_Lock"
    return X_KEYS.get(lower, name if len(name) == 1 else None)


class EndedEarly(Exception):
    pass


def find_window(game=None, timeout_s=60):
    """The id of the window titled Codeferret; EndedEarly if the game (a
    Popen, when given) ends first."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if game is not None and game.poll() is not None:
            raise EndedEarly(game.returncode)
        found = run(["xdotool", "search", "--name", "^Codeferret$"]).stdout.split()
        if found:
            return found[0].decode()
        time.sleep(0.05)
    fail(f"no window titled Codeferret within {timeout_s} s")


# How often a check starts the game when the virtual X server refuses its
# connection at once: on a machine with every core busy it was seen to refuse
# two starts in a row, though it took xdotool's connection just before.
STARTS = 4


def wait_for_display():
    """xvfb-run starts the client once the server says it is ready, but a
    fresh machine's first connection can still be refused for a moment."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if run(["xdotool", "getdisplaygeometry"]).returncode == 0:
            return
        time.sleep(0.2)
    fail(f"the X server on {os.environ.get('DISPLAY')} accepts no connection within 30 s")


def read_window(window_id):
    """(width, height, RGB bytes) of the window's picture, or None when the
    X server or ImageMagick gives none (the window gone)."""
    xwd = run(["xwd", "-silent", "-id", window_id])
    if xwd.returncode != 0:
        return None
    ppm = run(["convert", "xwd:-", "-depth", "8", "ppm:-"], input=xwd.stdout)
    if ppm.returncode != 0:
        return None
    return ppm_pixels(ppm.stdout)


def screen_of(width, height, data):
    """The 640 x 350 screen a window picture of any size shows, read at the
    middle of each screen pixel's band."""
    rect = picture_rect(width, height)
    cols = [screen_to_window(rect, sx, 0)[0] for sx in range(SCREEN_W)]
    rows = [data[wy * width * 3:(wy + 1) * width * 3] for wy in (screen_to_window(rect, 0, sy)[1]
                                                                for sy in range(SCREEN_H))]
    if width == SCREEN_W and cols == list(range(SCREEN_W)):
        return b"".join(rows)  # scale 1: whole rows
    out = bytearray()
    for row in rows:
        for wx in cols:
            out += row[wx * 3:wx * 3 + 3]
    return bytes(out)


def window_screen(window_id):
    """The window's picture at scale 1 scaled back to the 640 x 350 screen,
    or None."""
    picture = read_window(window_id)
    if picture is None:
        return None
    width, height, data = picture
    if (width, height) != (WINDOW_W, WINDOW_H):
        fail(f"the window is {width} x {height}, not {WINDOW_W} x {WINDOW_H} (CODEFERRET_SCALE=1)")
    return screen_of(width, height, data)


def window_screen_any(window_id):
    """The window's picture, whatever its size, as the 640 x 350 screen it
    shows, or None."""
    picture = read_window(window_id)
    return None if picture is None else screen_of(*picture)


def wait_for_screen(game, read, want_path, timeout_s, poll_s, what, got_path, diff_path):
    """Reads the window (read(): its screen, or None) every poll_s until it
    shows the picture in want_path; when the game (a Popen) ends or timeout_s
    passes first, fails with the last picture read (got_path) and where it
    differs (diff_path)."""
    _, _, want = png_to_rgb(want_path)
    deadline = time.monotonic() + timeout_s
    got = None
    while time.monotonic() < deadline and game.poll() is None:
        got = read()
        if got == want:
            return
        time.sleep(poll_s)
    if got is None:
        fail(f"{what}: no picture of the window (game exit {game.poll()})")
    rgb_to_png(SCREEN_W, SCREEN_H, got, got_path)
    where = describe_difference(got, want, diff_path)
    fail(f"{what}: the window never showed {want_path}: {where}; see {got_path}")


BUTTONS = {"left": "1", "middle": "2", "right": "3"}


def move_pointer(window_id, x, y):
    """The pointer onto screen pixel (x, y) of the window at scale 1."""
    wx, wy = x * WINDOW_W // SCREEN_W, window_row_of(y)
    subprocess.run(["xdotool", "mousemove", "--window", window_id, str(wx), str(wy)], check=True)


def click(window_id, x, y, button="left"):
    move_pointer(window_id, x, y)
    subprocess.run(["xdotool", "click", BUTTONS[button]], check=True)


def press(window_id, key, focus_must_take=True):
    """An X key (or several, space-separated) into the window, given the
    focus first; focus_must_take=False goes on when the window cannot take
    it (it may be closing)."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=focus_must_take)
    subprocess.run(["xdotool", "key", *key.split()], check=True)


def send(window_id, step):
    """A step of an input list: ("click", x, y, button) or ("key", name)."""
    if step[0] == "click":
        click(window_id, step[1], step[2], step[3])
    else:
        key = x_key(step[1])
        if key is None:
            fail(f"no X key for '{step[1]}'")
        press(window_id, key)
