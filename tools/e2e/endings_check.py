#!/usr/bin/env python3
"""The desktop window under what a player, the desktop or the system can do
to it, in a virtual X server, against the headless runner's pictures:

- the window closed, and SIGTERM, SIGINT and SIGHUP sent, in every kind of
  wait (the title's scattering, with its delays and tones; the title waiting;
  the main screen waiting for a click; a message box; the help pager; the
  closing screen): the game ends within seconds with exit 0 for the closed
  window and 128 + the signal's number for a signal, the sanitizers clean
  (leak checking on);
- the window resized to 1 x 1, 8000 x 8000 and 32767 x 32767 and back, focus
  lost and regained, full screen (F11) and back on a server without a window
  manager: the picture and the mouse still agree with the headless run;
- no display, no sound device, SDL's OpenGL renderer, and bad values of
  CODEFERRET_SCALE and CODEFERRET_NO_MOUSE: what the player is told.

Runs inside an X server (xvfb-run) with a 1024 x 768 screen; needs xdotool,
xwd, xwininfo and ImageMagick. Every wait is bounded. The endings are here;
the game as the checks drive it is in endings_game.py, the resizes, full
screen and icon in endings_window.py, the settings and devices in
endings_settings.py.
"""

import argparse
import os
import re
import shutil
import signal
import tempfile
import time

from cftools.screen import fail, need_tools, run
from cftools.xwindow import press, wait_for_display
from endings_game import EXIT, HELP, SCORE, Game, Xlib, check_clean, click_at, references, to_main, wait_for_any_size
from endings_settings import check_devices, check_settings
from endings_window import check_full_screen, check_icon, check_resizes

WAITS = ("title scattering", "title waiting", "main screen", "message box", "help pager", "closing screen")
ENDINGS = (("window closed", None, 0), ("SIGTERM", signal.SIGTERM, 143), ("SIGINT", signal.SIGINT, 130),
           ("SIGHUP", signal.SIGHUP, 129))


def reach(game, wait, shots, work, name):
    if wait == "title scattering":
        window = game.find()
        time.sleep(0.4)
        return window
    if wait == "title waiting":
        window = game.find()
        press(window, "Return")  # cuts the scattering short
        game.taken += 1
        game.ready_for_input(name)
        return window
    window = to_main(game, shots, work, name)
    clicks = {"message box": (SCORE, "score"), "help pager": (HELP, "help"), "closing screen": (EXIT, "closing")}
    if wait in clicks:
        point, shot = clicks[wait]
        game.give(click_at(point), name)
        wait_for_any_size(game, window, shots[shot], work, name, 30)
    return window


def check_endings(opts, work, shots, xlib):
    for wait in WAITS:
        for ending, sig, want in ENDINGS:
            name = f"{wait} / {ending}"
            tag = re.sub(r"\W+", "_", name)
            game = Game(opts, work, tag)
            try:
                window = reach(game, wait, shots, work, tag)
                if sig is None:
                    xlib.close_window(window)
                else:
                    game.proc.send_signal(sig)
                code = game.end(name)
            finally:
                game.kill()
            if code != want:
                fail(f"{name}: exit {code}, expected {want}; stderr: {game.stderr()[-2000:]}")
            check_clean(game, name)
            print(f"ok   {name}: exit {code}")
    # The report of a missing help file stands in a message box with a loop
    # of its own: a signal there ends the game at once, with its status.
    empty = os.path.join(work, "no_help_file")
    os.makedirs(empty, exist_ok=True)
    game = Game(opts, work, "report_box", cwd=empty)
    try:
        to_main(game, shots, work, "report_main")
        game.give(click_at(HELP), "report box")
        deadline = time.monotonic() + 30
        while "cannot open its help file" not in game.stderr() and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.5)
        game.proc.send_signal(signal.SIGTERM)
        code = game.end("report box")
    finally:
        game.kill()
    if code != 143 or "cannot open its help file" not in game.stderr():
        fail(f"SIGTERM in the help file's report box: exit {code}; {game.stderr()[-2000:]}")
    # The box's own process (SDL shows it from a child) goes with the game.
    deadline = time.monotonic() + 5
    while run(["xdotool", "search", "--name", "Codeferret"]).stdout.split():
        if time.monotonic() > deadline:
            fail("SIGTERM in the help file's report box: the game ended, its box stays on the screen")
        time.sleep(0.1)
    print("ok   the missing help file's report box / SIGTERM: exit 143, the box gone with the game")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--keep", help="folder for the pictures and reports")
    opts = parser.parse_args()
    opts.data, opts.game, opts.headless = map(os.path.abspath, (opts.data, opts.game, opts.headless))
    need_tools("xdotool", "xwd", "xwininfo", "convert")
    work = opts.keep or tempfile.mkdtemp(prefix="codeferret-endings-")
    os.makedirs(work, exist_ok=True)
    wait_for_display()
    shots = references(opts, work)
    xlib = Xlib()
    check_devices(opts, work, shots, xlib)
    check_settings(opts, work)
    check_icon(opts, work)
    check_resizes(opts, work, shots, xlib)
    check_full_screen(opts, work, shots, xlib)
    check_endings(opts, work, shots, xlib)
    if not opts.keep:
        shutil.rmtree(work)
    print("endings check passed")


if __name__ == "__main__":
    main()
