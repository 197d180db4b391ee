"""The window resized, unfocused, made full screen and back, and its icon:
the picture and the mouse still agree with the headless run. Part of
endings_check.py.
"""

import os
import re
import signal
import subprocess
import time

from cftools import screen_places
from cftools.screen import fail, picture_rect, run, screen_to_window
from cftools.xwindow import move_pointer
from endings_game import HELP, MAX_H, MAX_W, SCORE, Game, check_clean, click_at, to_main, wait_for_any_size, xwininfo

def check_resizes(opts, work, shots, xlib):
    game = Game(opts, work, "resize")
    try:
        window = to_main(game, shots, work, "resize_main")
        for w, h in ((1, 1), (8000, 8000), (32767, 32767)):
            subprocess.run(["xdotool", "windowsize", window, str(w), str(h)], check=True)
            time.sleep(1.5)
            if game.proc.poll() is not None:
                fail(f"resized to {w} x {h}: the game ended (exit {game.proc.returncode}): {game.stderr()[-2000:]}")
            _, _, got_w, got_h = xwininfo(window)
            print(f"ok   resized to {w} x {h}: the game goes on, its window {got_w} x {got_h}")
            if got_w > MAX_W or got_h > MAX_H:
                fail(f"resized to {w} x {h}: the window stays {got_w} x {got_h}, beyond {MAX_W} x {MAX_H}")
        subprocess.run(["xdotool", "windowsize", window, "640", "480"], check=True)
        game.give(click_at(SCORE), "resized back")
        wait_for_any_size(game, window, shots["score"], work, "resize_click", 30)
        print("ok   back at 640 x 480: a click on Score opens its box, the picture as headless")
        # Focus lost to another program's window and regained.
        other = xlib.take_focus()
        time.sleep(0.5)
        xlib.drop(other)
        game.give(click_at(screen_places.ANYWHERE), "focus regained")  # dismisses the Score box
        game.give(click_at(HELP), "focus regained")
        wait_for_any_size(game, window, shots["help"], work, "focus_help", 30)
        print("ok   focus lost and regained: the clicks after it dismiss the box and open the help")
        xlib.close_window(window)
        code = game.end("resize")
    finally:
        game.kill()
    if code != 0:
        fail(f"after the resizes: exit {code}; {game.stderr()[-2000:]}")
    check_clean(game, "resizes")


def remembered_settings():
    path = os.path.join(os.environ["XDG_CONFIG_HOME"], "codeferret", "window")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        return str(e)


def check_full_screen(opts, work, shots, xlib):
    game = Game(opts, work, "fullscreen")
    try:
        window = to_main(game, shots, work, "full_main")
        before = xwininfo(window)
        screen = run(["xdotool", "getdisplaygeometry"]).stdout.decode().split()
        sw, sh = int(screen[0]), int(screen[1])
        game.give(("key", "F11"), "full screen")
        time.sleep(1)
        remembered = remembered_settings()
        if "full_screen = 1" not in remembered:
            fail(f"F11: the window's settings file does not keep full screen: {remembered!r}")
        now = xwininfo(window)
        if now != (0, 0, sw, sh):
            fail(f"F11 without a window manager: the window is at {now}, not the whole {sw} x {sh} screen")
        rect = picture_rect(sw, sh)
        wx, wy = screen_to_window(rect, *HELP)
        game.ready_for_input("full screen")
        subprocess.run(["xdotool", "mousemove", "--window", window, str(wx), str(wy), "click", "1"], check=True)
        wait_for_any_size(game, window, shots["help"], work, "full_help")
        print(f"ok   full screen: {sw} x {sh} at (0, 0), the same picture as headless, a click on Help opens it")
        game.give(("key", "F11"), "full screen")
        time.sleep(1)
        if "full_screen = 0" not in remembered_settings():
            fail(f"a second F11: the window's settings file still says full screen: {remembered_settings()!r}")
        after = xwininfo(window)
        if after != before:
            fail(f"a second F11: the window is at {after}, not back at {before}")
        move_pointer(window, *HELP)
        wait_for_any_size(game, window, shots["help"], work, "full_back", 30)
        print(f"ok   a second F11: back at {after}, the same picture")
        xlib.close_window(window)
        code = game.end("full screen")
    finally:
        game.kill()
    if code != 0:
        fail(f"after full screen: exit {code}; {game.stderr()[-2000:]}")
    check_clean(game, "full screen")


def check_icon(opts, work):
    """The window carries the game's icon for the window manager and the
    task bar: 64 x 64, the board's grey, black, red, yellow and blue in it."""
    game = Game(opts, work, "icon")
    try:
        window = game.find()
        out = run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"]).stdout.decode()
        game.proc.send_signal(signal.SIGTERM)
        game.end("icon")
    finally:
        game.kill()
    values = [int(v) for v in re.findall(r"-?\d+", out.split("=", 1)[-1])] if "=" in out else []
    if values[:2] != [64, 64] or len(values) != 2 + 64 * 64:
        fail(f"the window's _NET_WM_ICON is not a 64 x 64 icon: {out[:200]!r}")
    colours = {v & 0xFFFFFF for v in values[2:]}
    for name, rgb in (("grey", 0xAAAAAA), ("black", 0x000000), ("red", 0xAA0000), ("yellow", 0xFFFF55),
                      ("blue", 0x0000AA)):
        if rgb not in colours:
            fail(f"the window's icon has no {name} (#{rgb:06x}) in it")
    print("ok   the window's icon: 64 x 64, _NET_WM_ICON set, the board's colours in it")
